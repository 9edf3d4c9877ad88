/*
 * Presents an installment schedule for editing through two view models over one shared wizard
 * state: one holds the row editors, the other reports how the rows compare with the total. The
 * step model reads most values straight from state() on each call, while the bar answers from a
 * stored copy. Both keep a comparable Shown struct, so a real change can be told from an edit that
 * alters nothing on screen. Row editors belong to a generation of the schedule, and their keys
 * carry its number.
 */
#pragma once
// The schedule step of an installment debt: the parameters of an even schedule, the server's generation, the
// row editors with the single schedule problem, and the bar that says whether the rows add up.
#include "app/core/money/money.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/date_field.h"
#include "app/features/debt_wizard/presentation/wizard_steps.h"

#include <QColor>
#include <QQmlListProperty>

// The three outcomes of comparing the rows with the total: equal, above it, or with some of it
// still left to place.
enum class AllocationState { exact, tooMuch, toAllocate };
AllocationState allocationBar(const WizardState& state);

struct AllocationLines {
    QString allocated;
    QString status;
    QString server;  // empty when none
    // AllocationBarModel::Shown has a defaulted comparison, which the language deletes if a member
    // cannot be compared, so this operator is needed there.
    bool operator==(const AllocationLines&) const = default;
};
AllocationLines allocationLines(const AppLocalizations& l10n, AppLanguage language, const WizardState& state);

// The rounding steps offered for dinars, in minor units.
inline const QList<qint64> kRoundingSteps = {1000, 5000, 10000, 25000, 50000};

struct RoundChip {
    Q_GADGET
    QML_VALUE_TYPE(roundChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString label;
    bool selected = false;
    // Needed so that the chip list inside ScheduleStepModel::Shown can be compared; choosing
    // another chip flips a flag and makes the lists differ.
    bool operator==(const RoundChip&) const = default;
};

// One installment's editor: its date field and its amount text, made once from the row.
class ScheduleRowModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the schedule step")
    Q_PROPERTY(QString key READ key CONSTANT FINAL)
    Q_PROPERTY(QString number READ number CONSTANT FINAL)
    Q_PROPERTY(DateFieldModel* date READ date CONSTANT FINAL)
    Q_PROPERTY(AmountFieldModel* amount READ amount CONSTANT FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed FINAL)
public:
    ScheduleRowModel(QString key, int index, const ScheduleItem& row, Currency currency, QObject* parent);
    // Key, number and both field models are declared CONSTANT, so QML does not read them again.
    // Their values must hold for the life of the object, and a new position needs a new editor.
    QString key() const { return key_; }
    // Index 0 is shown as 1. QString::number ignores the locale, so the digits stay Western.
    QString number() const { return QString::number(index_ + 1); }
    int index() const { return index_; }
    DateFieldModel* date() const { return date_; }
    AmountFieldModel* amount() const { return amount_; }
    // One flag for the row: an error in either field is enough. The date field signals its error
    // by a non-empty text, the amount field through its FieldState.
    bool hasError() const { return !date_->errorText().isEmpty() || amount_->field()->hasError(); }
    void update(const ScheduleItem& row, QDate earliest, QDate today, const QString& dateError,
                const QString& amountError);
    // An empty std::function throws when called, so both callbacks must be set or tested before
    // use.
    std::function<void(int, QDate)> onDate;
    std::function<void(int, qint64)> onAmount;

signals:
    void changed();

private:
    void checkError();

    QString key_;
    int index_;
    Currency currency_;
    DateFieldModel* date_;
    AmountFieldModel* amount_;
    bool errorShown_ = false;
};

class ScheduleStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool showDown READ showDown NOTIFY shownChanged FINAL)
    Q_PROPERTY(AmountFieldModel* down READ down CONSTANT FINAL)
    Q_PROPERTY(int count READ count NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString frequency READ frequency NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool showSalaryChip READ showSalaryChip NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool salarySelected READ salarySelected NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString salaryLabel READ salaryLabel NOTIFY shownChanged FINAL)
    Q_PROPERTY(DateFieldModel* firstDate READ firstDate CONSTANT FINAL)
    Q_PROPERTY(bool showRounding READ showRounding NOTIFY shownChanged FINAL)
    Q_PROPERTY(QList<RoundChip> roundChips READ roundChips NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString generateLabel READ generateLabel NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString generateError READ generateError NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool stale READ stale NOTIFY shownChanged FINAL)
    // The row editors' models, made whole before the list is told: a delegate gets its row as it is made.
    Q_PROPERTY(QQmlListProperty<ScheduleRowModel> rows READ rowsList NOTIFY rowsChanged FINAL)
public:
    explicit ScheduleStepModel(QObject* parent = nullptr);

    bool reschedule() const { return state().mode == WizardMode::reschedule; }
    QString heading() const;
    QString hint() const;
    bool showDown() const { return !reschedule(); }
    AmountFieldModel* down() const { return down_; }
    int count() const { return int(state().count); }
    // The count stops at both ends: at 1 there is nothing to take away, at kMaxInstallments
    // nothing to add. From kMaxInstallments - 1 one more step is still allowed.
    bool canDecrease() const { return state().count > 1; }
    bool canIncrease() const { return state().count < kMaxInstallments; }
    QString countText() const { return shaped(QString::number(state().count)); }
    QString frequency() const;
    bool showSalaryChip() const { return state().frequency == Frequency::monthly; }
    // The optional itself is the selection: no stored day means the chip is off.
    bool salarySelected() const { return state().salaryDay.has_value(); }
    QString salaryLabel() const;
    DateFieldModel* firstDate() const { return firstDate_; }
    bool showRounding() const { return state().currency == Currency::iqd; }
    QList<RoundChip> roundChips() const;
    QString generateLabel() const;
    bool canGenerate() const { return state().canGenerate(); }
    bool busy() const { return busy_; }
    QString generateError() const;
    bool hasSchedule() const { return state().schedule.has_value(); }
    bool stale() const { return state().scheduleStale; }
    QList<ScheduleRowModel*> rows() const { return rows_; }
    // Hands QML the address of rows_, not a copy as rows() does. The view therefore reads the live
    // list, and rowsChanged must follow when its content is replaced.
    QQmlListProperty<ScheduleRowModel> rowsList() { return {this, &rows_}; }
    int rowCount() const { return int(rows_.size()); }
    int generation() const { return generation_; }

    Q_INVOKABLE void decrease();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void setFrequency(const QString& name);
    Q_INVOKABLE void toggleSalaryDay();
    Q_INVOKABLE void chooseRounding(int index);  // -1: none
    Q_INVOKABLE QCoro::QmlTask generate();
    std::function<void()> dropFocus;

signals:
    void rowsChanged();
    // A property above differs (the wizard's own change signal fires for every edit of any row).
    void shownChanged();

protected:
    // The base class calls this once, when its wizard is first ready. Attaching another wizard
    // later does not call it again.
    void onWizardReady() override;

private:
    // A copy of the values that notify through shownChanged. A new property of that kind needs a
    // field here too, or two copies that differ only in it would compare equal.
    struct Shown {
        QString heading, hint;
        bool showDown = false;
        int count = 0;
        bool canDecrease = false, canIncrease = false;
        QString countText, frequency;
        bool showSalaryChip = false, salarySelected = false;
        QString salaryLabel;
        bool showRounding = false;
        QList<RoundChip> roundChips;
        QString generateLabel;
        bool canGenerate = false, busy = false;
        QString generateError;
        bool hasSchedule = false, stale = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;
    QCoro::Task<void> generateTask();
    void follow();
    void rebuildRows(const QList<ScheduleItem>& items, Currency currency);
    // Generation 3 and index 0 give "3-0". A new generation changes the key of every row, even
    // where the index stays the same.
    QString keyOf(int index) const { return QString::number(generation_) + u'-' + QString::number(index); }

    AmountFieldModel* down_;
    DateFieldModel* firstDate_;
    QList<ScheduleRowModel*> rows_;
    // Replaced editors live until the next rebuild: the view drops their delegates later than it hears of the new.
    QList<ScheduleRowModel*> retired_;
    bool busy_ = false;
    std::optional<ApiException> error_;
    // Starts equal to rowsGeneration_, which fits the empty row list. A difference between the two
    // means that the editors belong to another schedule.
    int generation_ = 0;
    int rowsGeneration_ = 0;  // the generation the editors were made for
    Shown shown_;
};

class AllocationBarModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tone READ tone NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString allocated READ allocatedLine NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString status READ statusLine NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString server READ serverLine NOTIFY shownChanged FINAL)
    // What screen readers hear after the first line; it follows every change.
    Q_PROPERTY(QString description READ description NOTIFY shownChanged FINAL)
public:
    explicit AllocationBarModel(QObject* parent = nullptr);
    // The getters read shown_ and not the wizard, so the tone and the lines come from the same
    // moment and cannot disagree.
    QString tone() const { return shown_.tone; }  // "success", "danger", "warning"
    QString allocatedLine() const { return shown_.lines.allocated; }
    QString statusLine() const { return shown_.lines.status; }
    QString serverLine() const { return shown_.lines.server; }
    QString description() const;

signals:
    void shownChanged();

private:
    struct Shown {
        QString tone;
        AllocationLines lines;
        bool operator==(const Shown&) const = default;
    };
    void refresh();
    Shown shown_;
};
