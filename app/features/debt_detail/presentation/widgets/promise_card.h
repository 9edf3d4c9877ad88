/*
 * Declares two QML-facing models around a debt's promise, plus free functions to build the card's
 * texts, open the sheet, remove the promise and name the sheet's url. The card model keeps the
 * debt and one ready-made set of texts, and its inline getters only read those two, so changed()
 * has to follow each update of them. The sheet model holds its own copy of the debt and ties a
 * date, an amount and a note field to one submit object, whose busy state it passes on. QML can
 * use either model but cannot create one.
 */
#pragma once
// The debt's promise to pay: the card the page shows while the debt carries one, and the sheet that sets or
// changes the user's own promise; removing it asks first.
#include "app/core/debts/domain/promise_logic.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/date_field.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// The card's wording built as one value. The defaulted comparison goes member by member, so a
// field added here takes part in it by itself.
struct PromiseCardTexts {
    QString header;
    QString main;
    QString state;  // empty: none
    QString note;   // «note», isolated; empty: none
    bool buttons = false;
    bool operator==(const PromiseCardTexts&) const = default;
};
PromiseCardTexts promiseCardTexts(const AppLocalizations& l10n, AppLanguage language, const Debt& debt);

class PromiseCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString header READ header NOTIFY changed FINAL)
    Q_PROPERTY(QString main READ main NOTIFY changed FINAL)
    Q_PROPERTY(QString stateLine READ stateLine NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
    Q_PROPERTY(bool buttons READ buttons NOTIFY changed FINAL)
    Q_PROPERTY(QString spoken READ spoken NOTIFY changed FINAL)
public:
    explicit PromiseCardModel(QObject* parent = nullptr);
    // The shown debt with the loaded one's permissions.
    void setDebt(std::optional<Debt> debt);
    // Depends on the debt and not on the texts: no debt, or a debt without a promise, both give
    // false.
    bool shown() const { return debt_ && debt_->promise; }
    QString header() const { return texts_.header; }
    QString main() const { return texts_.main; }
    QString stateLine() const { return texts_.state; }
    QString note() const { return texts_.note; }
    // The card's texts in reading order, as one fact for screen readers.
    QString spoken() const;
    bool buttons() const { return texts_.buttons; }
    Q_INVOKABLE QCoro::QmlTask change();
    Q_INVOKABLE QCoro::QmlTask remove();

signals:
    void changed();

private:
    void update();
    // Empty while there is no debt to show, so test it before reaching inside, as shown() does.
    std::optional<Debt> debt_;
    PromiseCardTexts texts_;
};

class PromiseSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showPromiseSheet")
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY changed FINAL)
    Q_PROPERTY(int selectedChip READ selectedChip NOTIFY changed FINAL)
    Q_PROPERTY(DateFieldModel* date READ date CONSTANT FINAL)
    Q_PROPERTY(AmountFieldModel* amount READ amount CONSTANT FINAL)
    Q_PROPERTY(FieldState* note READ note CONSTANT FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    // today: the Baghdad today; salaryDay: the signed-in user's, 1 when none.
    PromiseSheetModel(Debt debt, QDate today, int salaryDay, QObject* parent = nullptr);

    QString title() const;
    QString message() const;
    QList<PromiseDate> choices() const { return choices_; }
    QStringList chipLabels() const;
    // The chip whose date is the chosen one, -1 for none.
    int selectedChip() const;
    // Published as CONSTANT, like amount and note, so QML does not expect the pointer to change:
    // the same field object has to serve for the model's whole life.
    DateFieldModel* date() const { return date_; }
    AmountFieldModel* amount() const { return amount_; }
    FieldState* note() const { return note_; }
    // Only the date counts here; an empty amount or note does not hold saving back. QML reads this
    // again on changed(), so picking or clearing the date must lead to that signal.
    bool canSave() const { return date_->date().has_value(); }
    bool busy() const { return submit_->busy(); }
    QString generalError() const;

    Q_INVOKABLE void chooseChip(int index);
    Q_INVOKABLE QCoro::QmlTask save();

signals:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> saveTask();
    QCoro::Task<void> run();
    void rebuild();

    Debt debt_;
    QList<PromiseDate> choices_;
    DateFieldModel* date_;
    AmountFieldModel* amount_;
    FieldState* note_;
    FormValidation form_;
    FormSubmit* submit_;
};

// The debt is taken by value so that the coroutine owns its copy across suspensions, whatever
// happens to the caller's. The context is a plain pointer and is not kept alive this way.
QCoro::Task<void> showPromiseSheet(QObject* context, Debt debt);
QCoro::Task<void> removePromise(QObject* context, Debt debt);
QUrl promiseSheetUrl();
