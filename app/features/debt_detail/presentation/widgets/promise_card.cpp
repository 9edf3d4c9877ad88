/*
 * Shows the promise made on a debt and lets the one who made it change or withdraw it.
 * PromiseCardModel works out the card's texts again on each setDebt() or change of language, and
 * its change() and remove() lead to the two free coroutines at the end. showPromiseSheet() makes a
 * PromiseSheetModel, keeps it while the sheet is open and then deletes it; in the sheet, save()
 * goes through FormSubmit to run(), which sends the promise. Objects may vanish while a coroutine
 * waits, so a QPointer is checked before they are used again.
 */
#include "app/features/debt_detail/presentation/widgets/promise_card.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_input.h"
#include "app/core/money/amount_words.h"
#include "app/core/routing/gate_session.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"

#include <QPointer>

namespace {

// A task that finishes at once, for calls that must return something to await even when there is
// nothing to do.
QCoro::Task<void> nothing() { co_return; }

}  // namespace

QUrl promiseSheetUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/PromiseSheet.qml")); }

PromiseCardTexts promiseCardTexts(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    PromiseCardTexts t;
    // Without a promise all texts stay empty and the buttons stay at their default.
    if (!debt.promise) return t;
    const DebtPromise& p = *debt.promise;
    t.header =
        p.byMe ? l10n.detailTexts().promiseYours() : l10n.frameTexts().promiseTheirs(isolate(debt.otherParty.name));
    const QString date = DateL10n::fullDate(p.date);
    // The amount is optional in a promise, so there is a sentence with it and one with the date
    // alone.
    t.main = p.amount ? l10n.frameTexts().promisedOnAmount(date, spokenMoney(l10n, *p.amount, language))
                      : l10n.detailTexts().promisedOn(date);
    switch (p.state) {
    case PromiseState::passed:
        t.state = p.byMe ? l10n.detailTexts().promisePassedMine() : l10n.detailTexts().promisePassed();
        break;
    case PromiseState::today: t.state = l10n.detailTexts().promiseIsToday(); break;
    // The date in the main text is enough here; the empty state is skipped by spoken().
    case PromiseState::upcoming: break;
    }
    if (p.note && !p.note->isEmpty()) t.note = QStringLiteral("«") + isolate(*p.note) + QStringLiteral("»");
    // Missing permissions count as not allowed. change() and remove() test this same flag.
    t.buttons = p.byMe && debt.permissions && debt.permissions->canPromise;
    return t;
}

PromiseCardModel::PromiseCardModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &PromiseCardModel::update);
}

void PromiseCardModel::setDebt(std::optional<Debt> debt) {
    debt_ = std::move(debt);
    update();
}

void PromiseCardModel::update() {
    // Everything is built afresh from the stored debt, so a cleared debt also clears the old texts
    // and buttons.
    texts_ = debt_ ? promiseCardTexts(l10n(), appLanguageFromCode(l10n().localeName()), *debt_) : PromiseCardTexts();
    emit changed();
}

QString PromiseCardModel::spoken() const {
    QStringList parts;
    // Empty parts are dropped before joining, so a promise without state or note reads as "header.
    // main" with no stray full stops.
    for (const QString& part : {texts_.header, texts_.main, texts_.state, texts_.note})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(". "));
}

QCoro::QmlTask PromiseCardModel::change() {
    // Tested again because the call can come whatever the card shows at that moment.
    if (!debt_ || !texts_.buttons) return nothing();
    // The debt is copied into the coroutine, so a setDebt() while the sheet is open does not
    // change what the sheet works on.
    return showPromiseSheet(this, *debt_);
}

QCoro::QmlTask PromiseCardModel::remove() {
    if (!debt_ || !texts_.buttons) return nothing();
    return removePromise(this, *debt_);
}

PromiseSheetModel::PromiseSheetModel(Debt debt, QDate today, int salaryDay, QObject* parent)
    : L10nViewModel(parent), debt_(std::move(debt)) {
    // The choices are worked out once from the day passed in, and chip indexes refer to this list,
    // so it must stay unchanged while the sheet is open.
    choices_ = promiseChoices(today, nextSalaryDay(today, salaryDay));
    date_ = new DateFieldModel(this);
    amount_ = new AmountFieldModel(debt_.currency, this);
    note_ = new FieldState({}, this);
    // Filled before submit_ takes its address, and kept as a member so that the pointer stays
    // valid after the constructor.
    form_ = FormValidation{amount_->field(), note_};
    submit_ = new FormSubmit(this, &form_);
    submit_->setParent(this);  // FormSubmit starts without a parent
    // Only your own promise is loaded into the form. One made by the other party leaves the fields
    // blank.
    const std::optional<DebtPromise> current =
        debt_.promise && debt_.promise->byMe ? debt_.promise : std::optional<DebtPromise>();
    if (current) {
        date_->setDate(current->date);
        if (current->amount) amount_->field()->setText(AmountInput::textFor(current->amount->amount, debt_.currency));
        note_->setText(current->note.value_or(QString()));
    }
    date_->setRange(today, lastPromiseDate(today));
    // The limit is what remained on the debt copy when the sheet was made; rebuild() shows the
    // same figure as help text.
    amount_->validateAsAmount(debt_.balance.remaining.amount, false);
    connect(date_, &DateFieldModel::changed, this, &PromiseSheetModel::changed);
    connect(submit_, &FormSubmit::changed, this, &PromiseSheetModel::rebuild);
    connect(this, &L10nViewModel::textsChanged, this, &PromiseSheetModel::rebuild);
    rebuild();
}

void PromiseSheetModel::rebuild() {
    // Sets the labels and errors again as a whole, since a new language and a change in submit_
    // both end here. The strings "date", "amount" and "note" are the keys by which errors find
    // their field.
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    date_->setLabel(l10n().entriesTexts().promiseDateField());
    date_->setErrorText(submit_->fieldError(QStringLiteral("date")).value_or(QString()));
    amount_->field()->setLabel(l10n().entriesTexts().promiseAmountOptional());
    amount_->setHelpText(l10n().entriesTexts().amountUpTo(debt_.balance.remaining.display(language)));
    amount_->field()->setServerError(submit_->fieldError(QStringLiteral("amount")));
    note_->setLabel(l10n().wizardTexts().fieldNoteOptional());
    note_->setServerError(submit_->fieldError(QStringLiteral("note")));
    emit changed();
}

QString PromiseSheetModel::title() const { return l10n().entriesTexts().promiseSheetTitle(); }
QString PromiseSheetModel::message() const {
    return l10n().entriesTexts().promiseSheetHint(isolate(debt_.otherParty.name));
}

QStringList PromiseSheetModel::chipLabels() const {
    QStringList out;
    for (const PromiseDate& c : choices_) {
        switch (c.choice) {
        case PromiseChoice::tomorrow: out.append(l10n().entriesTexts().promiseTomorrow()); break;
        case PromiseChoice::inAWeek: out.append(l10n().entriesTexts().promiseInAWeek()); break;
        case PromiseChoice::salaryDay: out.append(l10n().entriesTexts().salaryDayChip()); break;
        }
    }
    return out;
}

int PromiseSheetModel::selectedChip() const {
    const auto d = date_->date();
    // When two choices fall on the same date, the first one is shown as selected. With no date, or
    // one that no chip offers, the result is -1.
    for (int i = 0; i < choices_.size(); ++i)
        if (d && choices_[i].date == *d) return i;
    return -1;
}

QString PromiseSheetModel::generalError() const {
    // Names the three fields whose errors rebuild() already puts beside them.
    return submit_->generalError({QStringLiteral("date"), QStringLiteral("amount"), QStringLiteral("note")}, l10n())
        .value_or(QString());
}

void PromiseSheetModel::chooseChip(int index) {
    // A chip only fills the date field; whether it looks selected follows from comparing dates in
    // selectedChip(). An index outside the list is ignored.
    if (index >= 0 && index < choices_.size()) date_->setDate(choices_[index].date);
}

QCoro::QmlTask PromiseSheetModel::save() { return saveTask(); }

QCoro::Task<void> PromiseSheetModel::saveTask() {
    if (!canSave()) co_return;
    // run() catches nothing, so an exception from sending the promise passes out of it to
    // FormSubmit.
    co_await submit_->submit([this]() { return run(); });
}

QCoro::Task<void> PromiseSheetModel::run() {
    fw::ProviderContainer* c = container();
    if (!c || !date_->date()) co_return;
    QPointer<PromiseSheetModel> alive = this;
    const auto minor = amount_->parsed();
    // An amount that gives no parsed value is sent as no amount, which leaves a promise with just
    // a date.
    const std::optional<Money> amount = minor ? std::optional(Money(*minor, debt_.currency)) : std::nullopt;
    const auto answer = co_await c->read(debtActionsProvider)->setPromise(debt_, amount, *date_->date(), note_->text());
    // The sheet's model may have been deleted during the wait, and then there is nothing left to
    // close.
    if (!alive) co_return;
    // Closing can let showPromiseSheet() go on while this function is still running. The toast
    // below needs the model, which is why it is removed there with deleteLater() and not with a
    // direct delete.
    emit alive->closeRequested();
    if (answer.message && !answer.message->isEmpty()) Toast::success(alive, *answer.message);
}

QCoro::Task<void> showPromiseSheet(QObject* context, Debt debt) {
    if (!context) co_return;
    fw::ProviderContainer* c = containerFor(context);
    // Used for the salary day choice when there is no container or nobody is signed in.
    int salaryDay = 1;
    if (c) {
        const GateSession session = c->read(gateSessionProvider);
        if (session.isSignedIn()) salaryDay = int(session.user->salaryDay);
    }
    // The context owns the model as its parent. If the context goes away while the sheet is open,
    // the model goes with it, the guard turns null and the deletion below is skipped.
    auto* model = new PromiseSheetModel(std::move(debt), baghdadToday(), salaryDay, context);
    if (c) model->setContainer(c);
    QPointer<PromiseSheetModel> guard = model;
    co_await showAppSheet<bool>(context, promiseSheetUrl(), {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (guard) guard->deleteLater();
}

QCoro::Task<void> removePromise(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(context, l10n->entriesTexts().promiseRemoveConfirm(),
                                                 l10n->entriesTexts().promiseRemoveBody(isolate(debt.otherParty.name)),
                                                 l10n->entriesTexts().promiseRemoveAction(), true);
    // The context can disappear while the question is open, so even a yes counts only if it is
    // still there.
    if (!confirmed || !alive) co_return;
    fw::ProviderContainer* c = containerFor(alive);
    if (!c) co_return;
    try {
        const auto answer = co_await c->read(debtActionsProvider)->withdrawPromise(debt);
        if (alive && answer.message && !answer.message->isEmpty()) Toast::success(alive, *answer.message);
    } catch (...) {
        // No form is open here to carry an error, so a failure ends as a toast and does not leave
        // the coroutine.
        if (alive) Toast::failure(alive, std::current_exception());
    }
}
