#pragma once
// One change request in full at "/requests/:id": who asks for what and when, its status, what it would change
// (before and after, a deletion's or closing's effect, both schedules, the photos), how it ended, and the answers
// the server allows the viewer.
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "framework/async/completer.h"
#include "framework/providers/providers.h"

#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;
struct ThemeData;

// The name the screen speaks of: the debt's other party, else the requester.
QString counterpartName(const ChangeRequest& request);
// "title · reference" in the reader's direction whatever the title's script.
QString debtChipText(AppLanguage reader, const QString& title, const QString& reference);

// The panel of a decided request; none while it waits.
struct ChangeOutcome {
    QString glyph;
    QString text;
    ChipTone tone = ChipTone::neutral;
    bool operator==(const ChangeOutcome&) const = default;
};
std::optional<ChangeOutcome> changeOutcome(const AppLocalizations& l10n, const ChangeRequest& request);

// One side of a changed field: the text and whether it is the "Empty" placeholder (drawn in italics).
struct DiffValue {
    QString text;
    bool empty = false;
    bool operator==(const DiffValue&) const = default;
};
DiffValue diffValue(const AppLocalizations& l10n, AppLanguage language, const ChangeValue& value, const QString& name);

// The entry a request concerns: its sentence, day and amount (the discount of a forgive-only entry).
struct EntryTargetView {
    bool outgoing = false;
    QString sentence;
    QString day;  // empty without a date
    std::optional<Money> amount;
    QString discountLine;  // empty: none
    bool operator==(const EntryTargetView&) const = default;
};
EntryTargetView entryTargetView(const AppLocalizations& l10n, AppLanguage language, const ChangeTarget& target,
                                const QString& name);

// The two schedule columns stand side by side from 340 (or an unbounded width), else one above the other.
bool scheduleSideBySide(double width);

// The action bar's buttons: only while pending, each by its permission.
struct ReviewButtons {
    bool cancel = false;
    bool reject = false;
    bool accept = false;
    bool any() const { return cancel || reject || accept; }
    bool operator==(const ReviewButtons&) const = default;
};
ReviewButtons reviewButtons(const ChangeRequest& request);

// What the screen's QML reads; `shown` is false while the request (or the part it describes) is absent.
struct ChangeHeaderView {
    Q_GADGET
    QML_VALUE_TYPE(changeHeaderView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString avatarName MEMBER avatarName FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool business MEMBER business FINAL)
    Q_PROPERTY(QString sentence MEMBER sentence FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString day MEMBER day FINAL)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel FINAL)
    Q_PROPERTY(QColor statusForeground MEMBER statusForeground FINAL)
    Q_PROPERTY(QColor statusBackground MEMBER statusBackground FINAL)
    Q_PROPERTY(bool hasDebt MEMBER hasDebt FINAL)
    Q_PROPERTY(QString debtChip MEMBER debtChip FINAL)
public:
    bool shown = false;
    QString avatarName, avatarUrl;
    bool business = false;
    QString sentence;
    QString name;  // empty when the viewer asked
    QString day, statusLabel;
    QColor statusForeground, statusBackground;
    bool hasDebt = false;
    QString debtChip;
    bool operator==(const ChangeHeaderView&) const = default;
};

struct ChangeOutcomeView {
    Q_GADGET
    QML_VALUE_TYPE(changeOutcomeView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor foreground MEMBER foreground FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
public:
    bool shown = false;
    QString glyph, text;
    QColor foreground, background;
    bool operator==(const ChangeOutcomeView&) const = default;
};

struct ChangeEntryView {
    Q_GADGET
    QML_VALUE_TYPE(changeEntryView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(bool outgoing MEMBER outgoing FINAL)
    Q_PROPERTY(QString sentence MEMBER sentence FINAL)
    Q_PROPERTY(QString day MEMBER day FINAL)
    Q_PROPERTY(bool hasAmount MEMBER hasAmount FINAL)
    Q_PROPERTY(double amount MEMBER amount FINAL)
    Q_PROPERTY(QString currency MEMBER currency FINAL)
    Q_PROPERTY(QString discountLine MEMBER discountLine FINAL)
public:
    bool shown = false;
    bool outgoing = false;
    QString sentence, day;
    bool hasAmount = false;
    double amount = 0;
    QString currency, discountLine;
    bool operator==(const ChangeEntryView&) const = default;
};

struct ChangeDiffRow {
    Q_GADGET
    QML_VALUE_TYPE(changeDiffRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString before MEMBER before FINAL)
    Q_PROPERTY(bool beforeEmpty MEMBER beforeEmpty FINAL)
    Q_PROPERTY(QString after MEMBER after FINAL)
    Q_PROPERTY(bool afterEmpty MEMBER afterEmpty FINAL)
public:
    QString label, before;
    bool beforeEmpty = false;
    QString after;
    bool afterEmpty = false;
    bool operator==(const ChangeDiffRow&) const = default;
};

// A deletion's or closing's effect.
struct ChangeSentenceView {
    Q_GADGET
    QML_VALUE_TYPE(changeSentenceView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
public:
    bool shown = false;
    QString glyph, text;
    bool operator==(const ChangeSentenceView&) const = default;
};

struct ChangeScheduleRow {
    Q_GADGET
    QML_VALUE_TYPE(changeScheduleRow)
    Q_PROPERTY(QString seq MEMBER seq FINAL)
    Q_PROPERTY(QString date MEMBER date FINAL)
    Q_PROPERTY(double amount MEMBER amount FINAL)
    Q_PROPERTY(QString currency MEMBER currency FINAL)
public:
    QString seq, date;
    double amount = 0;
    QString currency;
    bool operator==(const ChangeScheduleRow&) const = default;
};

struct ChangeScheduleView {
    Q_GADGET
    QML_VALUE_TYPE(changeScheduleView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString remaining MEMBER remaining FINAL)
    Q_PROPERTY(QString currentTitle MEMBER currentTitle FINAL)
    Q_PROPERTY(QString proposedTitle MEMBER proposedTitle FINAL)
    Q_PROPERTY(QList<ChangeScheduleRow> current MEMBER current FINAL)
    Q_PROPERTY(QList<ChangeScheduleRow> proposed MEMBER proposed FINAL)
public:
    bool shown = false;
    QString remaining, currentTitle, proposedTitle;
    QList<ChangeScheduleRow> current, proposed;
    bool operator==(const ChangeScheduleView&) const = default;
};

// Shown only when photos are added or removed.
struct ChangePhotoDiffView {
    Q_GADGET
    QML_VALUE_TYPE(changePhotoDiffView)
    Q_PROPERTY(bool shown MEMBER shown FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool removing MEMBER removing FINAL)
public:
    bool shown = false;
    QString title;
    bool removing = false;
    bool operator==(const ChangePhotoDiffView&) const = default;
};

class ChangeReviewScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requestId READ requestId WRITE setRequestId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(PageState pageState READ pageState NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(ChangeHeaderView header READ header NOTIFY changed FINAL)
    Q_PROPERTY(ChangeOutcomeView outcome READ outcome NOTIFY changed FINAL)
    Q_PROPERTY(ChangeEntryView entryTarget READ entryTarget NOTIFY changed FINAL)
    Q_PROPERTY(QList<ChangeDiffRow> diffRows READ diffRows NOTIFY changed FINAL)
    Q_PROPERTY(ChangeSentenceView sentence READ sentence NOTIFY changed FINAL)
    Q_PROPERTY(ChangeScheduleView schedule READ schedule NOTIFY changed FINAL)
    Q_PROPERTY(ChangePhotoDiffView photoDiff READ photoDiff NOTIFY changed FINAL)
    Q_PROPERTY(AttachmentList photos READ photos NOTIFY changed FINAL)
    Q_PROPERTY(QString reasonLine READ reasonLine NOTIFY changed FINAL)
    Q_PROPERTY(QString acceptHint READ acceptHint NOTIFY changed FINAL)
    Q_PROPERTY(QString waitingLine READ waitingLine NOTIFY changed FINAL)
    Q_PROPERTY(bool showCancel READ showCancel NOTIFY changed FINAL)
    Q_PROPERTY(bool showReject READ showReject NOTIFY changed FINAL)
    Q_PROPERTY(bool showAccept READ showAccept NOTIFY changed FINAL)
    Q_PROPERTY(bool hasActionBar READ hasActionBar NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    enum class PageState { Skeleton, Error, Shown };
    Q_ENUM(PageState)

    explicit ChangeReviewScreenModel(QObject* parent = nullptr);
    ~ChangeReviewScreenModel() override;

    QString requestId() const { return id_; }
    void setRequestId(const QString& id);
    void setRequestAtHand(std::optional<ChangeRequest> request);

    // The provider's request (also the last one kept while it reloads), else the one handed in.
    std::optional<ChangeRequest> shown() const;

    PageState pageState() const;
    QString title() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    ChangeHeaderView header() const;
    ChangeOutcomeView outcome() const;
    ChangeEntryView entryTarget() const;
    QList<ChangeDiffRow> diffRows() const;
    ChangeSentenceView sentence() const;
    ChangeScheduleView schedule() const;
    ChangePhotoDiffView photoDiff() const;
    AttachmentList photos() const;
    QString reasonLine() const;
    QString acceptHint() const;
    QString waitingLine() const;
    bool showCancel() const { return buttons().cancel; }
    bool showReject() const { return buttons().reject; }
    bool showAccept() const { return buttons().accept; }
    bool hasActionBar() const { return buttons().any(); }
    bool busy() const { return busy_; }

    Q_INVOKABLE QCoro::QmlTask accept();
    Q_INVOKABLE QCoro::QmlTask reject();
    Q_INVOKABLE QCoro::QmlTask cancel();
    Q_INVOKABLE void retry();
    // Pull to refresh: ends when the reload settles with data or an error, at most 30 s later.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void openDebt();
    Q_INVOKABLE bool sideBySide(double width) const { return scheduleSideBySide(width); }

    static constexpr int kSettleLimitMs = 30000;

signals:
    void inputsChanged();
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void start();
    void take(const fw::AsyncValue<ChangeRequest>& value);
    ReviewButtons buttons() const;
    void setBusy(bool busy);
    // Ends with the next settled value (data or error) of the request, or at the limit: false then.
    QCoro::Task<bool> nextSettled();
    QCoro::Task<void> runAccept();
    QCoro::Task<void> runReject();
    QCoro::Task<void> runRefresh();

    QString id_;
    QString startedFor_;
    std::optional<ChangeRequest> atHand_;
    fw::AsyncValue<ChangeRequest> value_;
    fw::Subscription subscription_;
    bool busy_ = false;
    std::vector<fw::Completer<bool>> settled_;
};
