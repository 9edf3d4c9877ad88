/*
 * Keeps the wizard's state as one value that is replaced whole: a setter copies it, changes the
 * copy and passes it to apply, which publishes it. Inputs sent to the server for a schedule also
 * pass through staleInputs, whose counter lets generateSchedule tell whether its answer still
 * fits. The rules for steps and validity live in WizardState; submit and requestReschedule turn
 * the state into calls on the debt actions. The coroutines that write state after a wait hold the
 * controller weakly, since it may be gone by then.
 */
#include "app/features/debt_wizard/application/wizard_controller.h"

#include "app/core/debts/application/photo_queue.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/money/amount_input.h"
#include "app/core/session/session.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <stdexcept>

namespace {

std::optional<User> signedInUser(const SessionState& state) {
    if (const auto* in = std::get_if<SignedIn>(&state)) return in->user;
    return std::nullopt;
}

// An unset schedule and an empty one both count as no rows, so neither can become stale.
bool hasRows(const WizardState& s) { return s.schedule && !s.schedule->isEmpty(); }

}  // namespace

// The base is built before the members, so initialState still reads args and user intact before
// they are moved; it is static because no member exists yet.
WizardController::WizardController(fw::ProviderContainer& container, WizardArgs args, std::optional<User> user)
    : Notifier(initialState(args, user)), container_(&container), args_(std::move(args)), user_(std::move(user)) {}

// Fields not set here keep the defaults of WizardState, touched among them, so a wizard that was
// just opened has no changes to lose. Throws when an edit or a reschedule comes without its debt.
WizardState WizardController::initialState(const WizardArgs& args, const std::optional<User>& user) {
    WizardState s;
    s.mode = args.mode;
    switch (args.mode) {
    case WizardMode::create:
        s.step = WizardStep::type;
        s.friend_ = args.friend_;
        s.friendPreset = args.friend_.has_value();
        s.currency = user ? user->displayCurrency : Currency(Currency::iqd);
        break;
    case WizardMode::edit: {
        if (!args.debt) throw std::logic_error("an edit wizard needs its debt");
        const Debt& d = *args.debt;
        s.step = WizardStep::amount;
        s.type = d.type;
        s.currency = d.currency;
        s.friend_ = d.otherParty;
        s.friendPreset = true;
        if (d.principal) s.amountText = AmountInput::textFor(d.principal->amount, d.currency);
        s.title = d.title;
        s.note = d.note.value_or(QString());
        if (d.type == DebtType::oneTime) s.dueDate = d.dueDate;
        // A zero down payment stays as empty text, which downMinor reads back as 0.
        if (d.downPayment && d.downPayment->amount >= 1)
            s.downText = AmountInput::textFor(d.downPayment->amount, d.currency);
        break;
    }
    case WizardMode::reschedule: {
        if (!args.debt) throw std::logic_error("a reschedule wizard needs its debt");
        const Debt& d = *args.debt;
        s.step = WizardStep::dates;
        // Set to installment whatever the debt's own type, so that the dates step checks the new
        // rows through scheduleIssue.
        s.type = DebtType::installment;
        s.friend_ = d.otherParty;
        s.friendPreset = true;
        s.currency = d.currency;
        // The new rows share out what is still owed, not the principal. The down payment text
        // stays empty, so financed() equals this remaining amount.
        s.amountText = AmountInput::textFor(d.balance.remaining.amount, d.currency);
        s.title = d.title;
        const qint64 left =
            d.installmentsSummary ? d.installmentsSummary->totalCount - d.installmentsSummary->paidCount : 0;
        // Starts from the unpaid installments: 12 in total with 5 paid gives 7, and 150 left is
        // cut to 120. With none left, or no summary, it falls back to 6.
        s.count = left < 1 ? 6 : std::min(left, kMaxInstallments);
        break;
    }
    }
    return s;
}

// Every change made through here counts as user input, which isDirty relies on for edits and
// reschedules. Moving between steps and loading the installments call setState directly, so they
// do not mark the form as touched.
WizardState WizardController::apply(WizardState next) {
    next.touched = true;
    setState(std::move(next));
    return state();
}

// The counter rises even when there are no rows yet, because a request may be under way. The stale
// mark is sticky: once set, only a new answer in generateSchedule can clear it.
void WizardController::staleInputs(WizardState& s) {
    ++inputsGeneration_;
    s.scheduleStale = s.scheduleStale || hasRows(s);
}

WizardState WizardController::setType(DebtType type) {
    WizardState s = state();
    s.type = type;
    // Marks the rows without raising the counter: the preview request carries no type, so an
    // answer on its way still matches the inputs it was asked with.
    s.scheduleStale = s.scheduleStale || hasRows(s);
    return apply(std::move(s));
}

WizardState WizardController::setFriend(PublicUser friend_) {
    WizardState s = state();
    s.friend_ = std::move(friend_);
    return apply(std::move(s));
}

void WizardController::setCurrency(Currency currency) {
    // Choosing the same currency again must not touch the form, drop the salary day or make the
    // rows stale.
    if (currency == state().currency) return;
    WizardState s = state();
    s.currency = currency;
    s.amountText = AmountInput::format(s.amountText, currency);
    s.downText = AmountInput::format(s.downText, currency);
    if (currency != Currency::iqd) s.roundTo.reset();
    s.salaryDay.reset();
    s.serverDifference.reset();
    staleInputs(s);
    apply(std::move(s));
}

WizardState WizardController::setAmountText(QString text) {
    WizardState s = state();
    s.amountText = std::move(text);
    // The difference the server reported was for the old amount.
    s.serverDifference.reset();
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setTitle(QString text) {
    WizardState s = state();
    s.title = std::move(text);
    return apply(std::move(s));
}

WizardState WizardController::setNote(QString text) {
    WizardState s = state();
    s.note = std::move(text);
    return apply(std::move(s));
}

WizardState WizardController::setDueDate(QDate date) {
    WizardState s = state();
    s.dueDate = date;
    return apply(std::move(s));
}

WizardState WizardController::setDownText(QString text) {
    WizardState s = state();
    s.downText = std::move(text);
    s.serverDifference.reset();
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setCount(qint64 count) {
    WizardState s = state();
    // Keeps the count in 1 to 120: 0 becomes 1 and 500 becomes 120.
    s.count = std::clamp<qint64>(count, 1, kMaxInstallments);
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setFrequency(Frequency frequency) {
    WizardState s = state();
    s.frequency = frequency;
    // The salary day is sent as the day of the month, so it goes with a monthly frequency only.
    if (frequency != Frequency::monthly) s.salaryDay.reset();
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setFirstDueDate(QDate date) {
    WizardState s = state();
    s.firstDueDate = date;
    // A date picked by hand replaces the salary day; keeping both could ask for a first date and a
    // day of the month that disagree.
    s.salaryDay.reset();
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setEverySalaryDay(std::optional<qint64> day, QDate from) {
    WizardState s = state();
    if (day) {
        s.frequency = Frequency::monthly;
        s.salaryDay = *day;
        s.firstDueDate = nextSalaryDay(from, int(*day));
    } else {
        // Only the day is cleared; the frequency and first due date it brought along stay.
        s.salaryDay.reset();
    }
    staleInputs(s);
    return apply(std::move(s));
}

WizardState WizardController::setRoundTo(std::optional<qint64> step) {
    WizardState s = state();
    s.roundTo = step;
    staleInputs(s);
    return apply(std::move(s));
}

QCoro::Task<void> WizardController::generateSchedule() {
    const WizardState s = state();
    const auto amount = s.amountMinor();
    if (!amount || !s.firstDueDate) throw std::logic_error("a schedule needs an amount and a first due date");
    SchedulePreviewRequest request;
    request.reschedule = s.mode == WizardMode::reschedule;
    request.count = int(s.count);
    request.currency = s.currency;
    if (s.salaryDay) request.dayOfMonth = int(*s.salaryDay);
    // Unreadable down payment text would go out as 0 here. canGenerate is false for such text, so
    // it has to be asked before this call.
    request.downPayment = s.downMinor().value_or(0);
    request.amount = *amount;
    request.firstDueDate = *s.firstDueDate;
    request.frequency = s.frequency;
    if (s.currency == Currency::iqd && s.roundTo) request.roundTo = int(*s.roundTo);

    // The weak pointer and the counter are taken before the wait; after it, members are reached
    // only through the locked pointer, because the wizard may have been closed.
    std::weak_ptr<WizardController> self = weak_from_this();
    const quint64 generation = inputsGeneration_;
    auto repo = container_->read(debtsRepositoryProvider);
    const QList<ScheduleItem> rows = co_await repo->previewSchedule(request);
    auto me = self.lock();
    if (!me) co_return;
    // Read again after the wait, so that inputs changed meanwhile are kept; writing back the
    // earlier copy would undo them.
    WizardState next = me->state();
    next.schedule = rows;
    // Asked at counter 3 and followed by a setCount, the counter is 4 when the rows arrive, so
    // they are stored as stale and scheduleIssue keeps blocking the step.
    next.scheduleStale = generation != me->inputsGeneration_;
    next.serverDifference.reset();
    me->apply(std::move(next));
}

// Changes one row and leaves the rest alone, so the sum may stop matching; scheduleIssue reports
// that. It does not mark the rows stale, as no input of the server's schedule changed. Throws when
// the row does not exist, also when there is no schedule.
void WizardController::updateRow(qsizetype index, std::optional<qint64> amount, std::optional<QDate> dueDate) {
    WizardState s = state();
    QList<ScheduleItem> rows = s.schedule.value_or(QList<ScheduleItem>());
    if (index < 0 || index >= rows.size()) throw std::out_of_range("updateRow: no such row");
    ScheduleItem row = rows[index];
    if (amount) row.amount = *amount;
    if (dueDate) row.dueDate = *dueDate;
    rows[index] = row;
    s.schedule = rows;
    s.serverDifference.reset();
    apply(std::move(s));
}

// Takes the user back to the rows with the difference set. A new amount, down payment, currency,
// schedule or row edit clears it again.
WizardState WizardController::showServerDifference(Money difference) {
    WizardState s = state();
    s.serverDifference = std::move(difference);
    s.step = WizardStep::dates;
    setState(std::move(s));
    return state();
}

// Ignores a step the current mode and type do not have, but unlike next() does not ask whether the
// steps before it are complete.
void WizardController::goTo(WizardStep step) {
    if (!state().steps().contains(step)) return;
    WizardState s = state();
    s.step = step;
    setState(std::move(s));
}

bool WizardController::next() {
    const WizardState& s = state();
    const QList<WizardStep> steps = s.steps();
    const qsizetype at = steps.indexOf(s.step);
    // The index is -1 when the current step is no longer in the list, such as dates after the type
    // became open.
    if (at < 0 || at + 1 >= steps.size()) return false;
    if (!s.canContinue(s.step, baghdadToday())) return false;
    WizardState moved = s;
    moved.step = steps[at + 1];
    setState(std::move(moved));
    return true;
}

bool WizardController::back() {
    const WizardState& s = state();
    const QList<WizardStep> steps = s.steps();
    const qsizetype at = steps.indexOf(s.step);
    // Covers the first step and a step not in the list; going back needs no valid input.
    if (at < 1) return false;
    WizardState moved = s;
    moved.step = steps[at - 1];
    setState(std::move(moved));
    return true;
}

QString WizardController::photoQueueKey() const {
    return args_.mode == WizardMode::edit && args_.debt ? QStringLiteral("debt-edit:") + args_.debt->id
                                                        : QStringLiteral("debt-new");
}

// What is needed after the wait is copied into locals first, because the controller may be dropped
// while the request runs. An exception from either action leaves before markSent, so the photo
// queue is then not marked. The queue is marked only if it already exists, so none is created for
// it.
QCoro::Task<Outboxed> WizardController::submit(std::optional<QStringList> attachmentIds,
                                               QList<OutboxPhotoInput> photos) {
    const WizardState s = state();
    const WizardArgs args = args_;
    const QString queueKey = photoQueueKey();
    fw::ProviderContainer* container = container_;
    auto actions = container->read(debtActionsProvider);
    Outboxed result = Queued{};
    if (s.mode == WizardMode::edit) {
        const Debt edited = co_await actions->editDebt(*args.debt, s.toRequest(attachmentIds));
        // Wrapped so that an edit and a creation give the caller the same result type.
        result = SentNow{OutboxResult{OutboxKind::createDebt, edited.toJson(), std::nullopt, std::nullopt}};
    } else {
        const QString name = s.friend_ ? s.friend_->name : QString();
        result = co_await actions->create(s.toRequest(), name, std::move(photos));
    }
    // Queued counts as sent: the outbox owns the uploads from now on.
    if (const auto* queue = photoQueueProvider.find(queueKey); queue && container->exists(*queue))
        container->read(queue->notifier())->markSent();
    co_return result;
}

QCoro::Task<ChangeRequest> WizardController::requestReschedule() {
    const WizardState s = state();
    // Checks only that rows exist. Whether they are stale, in order and add up is for canContinue
    // on the dates step, which has to be asked first.
    if (!hasRows(s) || !args_.debt) throw std::logic_error("a reschedule request needs rows");
    auto actions = container_->read(debtActionsProvider);
    co_return co_await actions->requestChange(args_.debt->id, ChangeBodies::reschedule(s.currency, *s.schedule));
}

qint64 WizardController::userSalaryDay() const { return user_ ? user_->salaryDay : 1; }

QCoro::Task<void> WizardController::loadInstallments(std::weak_ptr<WizardController> self,
                                                     fw::ProviderContainer* container, QString debtId) {
    QList<Installment> installments;
    try {
        installments = co_await container->future(installmentsProvider(debtId));
    } catch (...) {
        qDebug().noquote() << "[kivora.debts] installments of the changed debt not read:"
                           << fw::describe(std::current_exception());
        co_return;  // the form stays without rows
    }
    auto me = self.lock();
    // The wizard was closed meanwhile, or there is nothing to show.
    if (!me || installments.isEmpty()) co_return;
    WizardState s = me->state();
    QList<ScheduleItem> rows;
    for (const Installment& i : installments) rows.append(ScheduleItem{i.dueDate, i.amount.amount});
    s.schedule = rows;
    // Count and first date are taken from the rows so that the inputs describe them: three
    // installments give a count of 3. The first list entry supplies the date, so the list's order
    // matters.
    s.count = rows.size();
    s.firstDueDate = installments.first().dueDate;
    // Not through apply: loading is no user input, and an untouched edit must not count as
    // changed.
    me->setState(std::move(s));
}

const fw::NotifierFamily<WizardArgs, WizardController> wizardProvider(
    "wizardProvider",
    [](fw::Ref& ref, const WizardArgs& args) {
        // The user at the moment the wizard opens; a later change of the user does not rebuild it.
        auto controller =
            std::make_shared<WizardController>(ref.container(), args, signedInUser(ref.read(sessionProvider)));
        if (args.mode == WizardMode::edit && args.debt && args.debt->type == DebtType::installment) {
            // Held weakly so that the detached load does not keep a closed wizard alive.
            std::weak_ptr<WizardController> weak = controller;
            fw::ProviderContainer* container = &ref.container();
            // Copied, because args is a reference that the deferred call may outlive.
            const QString id = args.debt->id;
            ref.defer([weak, container, id] {
                fw::detach(WizardController::loadInstallments(weak, container, id),
                           "[kivora.debts] wizard installments");
            });
        }
        return controller;
    },
    fw::Lifetime::WhileWatched);
