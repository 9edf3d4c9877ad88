/*
 * Carries out the user's commands on debts, entries, change requests and transfers, and brings the
 * local data in line with the answer. Commands that go straight to the server run through then(),
 * which sends, stores the answer and announces a debt change; those that write to the outbox run
 * through guard() alone, which reacts only to refusals. Errors reach the caller on both paths. The
 * object must outlive its running tasks, since code after an await uses container_ again.
 */
#include "app/core/debts/application/debt_actions.h"

#include "app/core/data/data_refresher.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/outbox/application/outbox_providers.h"

using Json = nlohmann::ordered_json;

// Looked up for each command, whose own copy of the pointer keeps the repository alive until the
// request has ended.
std::shared_ptr<DebtsRepository> DebtActions::repo() const { return container_->read(debtsRepositoryProvider); }
std::shared_ptr<ChangeRequestsRepository> DebtActions::changes() const {
    return container_->read(changeRequestsRepositoryProvider);
}
std::shared_ptr<EntityStore> DebtActions::entities() const { return container_->read(entityStoreProvider); }

void DebtActions::refreshAll(std::optional<QString> debtId, std::optional<QString> changeId) {
    container_->read(dataRefresherProvider)->on(DebtChanged{std::move(debtId), std::move(changeId)});
}

void DebtActions::refreshOnRefusal(const ApiException& error, const std::optional<QString>& debtId,
                                   const std::optional<QString>& changeId) {
    // Refusals of these kinds can mean that the command was based on an outdated copy, so the data
    // is reloaded: amountTooHigh, for one, may follow a payment not loaded here yet. Other kinds
    // reload nothing.
    switch (classifyDebtError(error)) {
    case DebtErrorKind::changed:
    case DebtErrorKind::readOnly:
    case DebtErrorKind::notFound:
    case DebtErrorKind::amountTooHigh:
    case DebtErrorKind::changeFailed: refreshAll(debtId, changeId); break;
    default: break;
    }
}

// Awaits the action once, with no retry. When an ApiException refuses it, the reloads that the
// refusal calls for are started before the same exception goes on to the caller; other exceptions
// pass straight through without a reload.
template <typename R>
QCoro::Task<R> DebtActions::guard(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId) {
    std::optional<ApiException> refused;
    std::exception_ptr failure;
    try {
        // Awaited inside the try because the task's exception surfaces at co_await; handing the
        // task back unawaited would carry it past the catch.
        co_return co_await action();
    } catch (const ApiException& e) {
        // The copy is what gets classified, while the pointer keeps the original exception, with
        // its actual type, for the rethrow.
        refused = e;
        failure = std::current_exception();
    }
    refreshOnRefusal(*refused, debtId, changeId);
    std::rethrow_exception(failure);
}

// A refused action leaves guard() by exception, so nothing is stored and no success reload is
// announced. After a success the store is filled before the reloads are announced, so its readers
// can already show the answer while those run.
template <typename R>
QCoro::Task<R> DebtActions::then(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId) {
    // The ids are passed as copies because refreshAll needs them again; the action is used up here
    // and can be moved.
    R result = co_await guard<R>(debtId, std::move(action), changeId);
    store(result);
    refreshAll(debtId, changeId);
    co_return result;
}

void DebtActions::store(const Debt& debt) { entities()->debts.put(std::make_shared<const Debt>(debt)); }
void DebtActions::store(const Entry& entry) { entities()->entries.put(std::make_shared<const Entry>(entry)); }
void DebtActions::store(const ChangeRequest& request) {
    entities()->changeRequests.put(std::make_shared<const ChangeRequest>(request));
}
// The answer holds two records, and each goes to its own cache; storing just one would leave the
// other as it was before the payment.
void DebtActions::store(const PaidByQr& paid) {
    store(paid.entry);
    store(paid.debt);
}
void DebtActions::store(const InviteClaim& claim) {
    // Any other outcome of the claim puts nothing in the store.
    if (const auto* debt = std::get_if<ClaimedDebt>(&claim)) store(debt->debt);
}

// Hands the debt to the outbox and not to the repository. Because it uses guard() without then(),
// a success stores nothing here and announces no change; the debt has no id yet, so a reload after
// a refusal names none.
QCoro::Task<Outboxed> DebtActions::create(NewDebt debt, QString otherPartyName, QList<OutboxPhotoInput> photos) {
    Json body = debt.toJson();
    // Photos travel beside the body as their own argument, so the body goes without attachment
    // ids.
    body.erase("attachment_ids");
    OutboxDisplay display;
    display.name = otherPartyName;
    display.currency = debt.currency;
    display.title = debt.title.trimmed();
    // An installment debt is displayed by its total, any other type by its amount.
    display.amount = debt.type == DebtType::installment ? debt.total : debt.amount;
    display.discount = 0;
    display.debtType = debt.type;
    auto outbox = container_->read(outboxActionsProvider);
    // A debt with an invitee label is passed on as not queueable, whereas record() passes true for
    // every entry.
    const bool queueable = !debt.inviteeLabel.has_value();
    co_return co_await guard<Outboxed>(std::nullopt, [outbox, display, body, photos, queueable] {
        return outbox->write(display, OutboxKind::createDebt, body, photos, std::nullopt, queueable);
    });
}

// Takes the same path as create() for a debt that exists: its id goes to the outbox and also to
// guard(), so a refusal reloads that debt. The displayed name, currency and title come from the
// debt, the amounts from the entry.
QCoro::Task<Outboxed> DebtActions::record(Debt debt, NewEntry entry, QList<OutboxPhotoInput> photos) {
    Json body = entry.toJson();
    body.erase("attachment_ids");
    OutboxDisplay display;
    display.name = debt.otherParty.name;
    display.currency = debt.currency;
    display.title = debt.title;
    display.amount = entry.amount.amount;
    display.discount = entry.discount ? entry.discount->amount : 0;
    display.entryKind = entry.kind;
    if (entry.direction) display.chargeDirection = QString::fromLatin1(wireWordOf(*entry.direction));
    // The entry has a day but no time, so it is placed at midnight UTC+3: the 10th becomes 21:00
    // UTC on the 9th. An invalid date leaves the display's occurredAt untouched.
    if (entry.occurredAt.isValid())
        display.occurredAt = fw::Instant::parseIso(isoDate(entry.occurredAt) + QStringLiteral("T00:00:00+03:00"));
    auto outbox = container_->read(outboxActionsProvider);
    const QString debtId = debt.id;
    co_return co_await guard<Outboxed>(debtId, [outbox, display, body, photos, debtId] {
        return outbox->write(display, OutboxKind::recordEntry, body, photos, debtId, true);
    });
}

QCoro::Task<Debt> DebtActions::editDebt(Debt debt, NewDebt newDebt) {
    auto r = repo();
    // The record is unwrapped after then() has finished, so it is already stored and the reload
    // announced when the caller resumes.
    co_return (co_await then<ApiResponse<Debt>>(debt.id, [r, debt, newDebt] {
        return r->editDebt(debt, newDebt);
    })).data;
}

QCoro::Task<Entry> DebtActions::editEntry(Entry entry, NewEntry newEntry, QString debtId) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry, newEntry] {
        return r->editEntry(entry, newEntry);
    })).data;
}

// Gives back the whole envelope, so the caller also gets the message that came with the entry.
QCoro::Task<ApiResponse<Entry>> DebtActions::confirm(Entry entry, QString debtId) {
    auto r = repo();
    co_return co_await then<ApiResponse<Entry>>(debtId, [r, entry] { return r->confirmEntry(entry); });
}

QCoro::Task<Entry> DebtActions::rejectEntry(Entry entry, QString debtId, QString reason) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry, reason] {
        return r->rejectEntry(entry, reason);
    })).data;
}

QCoro::Task<Entry> DebtActions::withdraw(Entry entry, QString debtId) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry] { return r->withdrawEntry(entry); })).data;
}

// No change id is passed, as the request has none until the server creates it.
QCoro::Task<ChangeRequest> DebtActions::requestChange(QString debtId, Json changeBody) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(debtId, [c, debtId, changeBody] {
        return c->create(debtId, changeBody);
    })).data;
}

namespace {
// A request may come without its debt; the reload is then announced with the change id alone.
std::optional<QString> debtOf(const ChangeRequest& request) {
    return request.debt ? std::optional<QString>(request.debt->id) : std::nullopt;
}
}  // namespace

// The request's id goes along as the last argument, so a success and a reloading refusal both name
// this change beside its debt. Rejecting and cancelling work the same way.
QCoro::Task<ChangeRequest> DebtActions::acceptChange(ChangeRequest request) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(
                   debtOf(request), [c, request] { return c->accept(request); }, request.id))
        .data;
}

QCoro::Task<ChangeRequest> DebtActions::rejectChange(ChangeRequest request, QString reason) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(
                   debtOf(request), [c, request, reason] { return c->reject(request, reason); }, request.id))
        .data;
}

QCoro::Task<ChangeRequest> DebtActions::cancelChange(ChangeRequest request) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(
                   debtOf(request), [c, request] { return c->cancel(request); }, request.id))
        .data;
}

// Commands on a debt that send the debt and give its data back.
#define KV_DEBT_COMMAND(call) \
    auto r = repo();          \
    co_return (co_await then<ApiResponse<Debt>>(debt.id, [=] { return call; })).data;

// The macro relies on a parameter named debt, whose id it gives to then(). Its [=] copies the debt
// and the other arguments into the action, so they stay valid while the call is suspended. It also
// brings its own closing semicolon, so the uses have none.
QCoro::Task<Debt> DebtActions::accept(Debt debt, std::optional<bool> autoAccept){
    KV_DEBT_COMMAND(r->accept(debt, autoAccept))} QCoro::Task<Debt> DebtActions::reject(Debt debt){
    KV_DEBT_COMMAND(r->reject(debt))} QCoro::Task<Debt> DebtActions::cancel(Debt debt){
    KV_DEBT_COMMAND(r->cancel(debt))} QCoro::Task<Debt> DebtActions::archive(Debt debt){
    KV_DEBT_COMMAND(r->archive(debt.id))} QCoro::Task<Debt> DebtActions::unarchive(Debt debt){
    KV_DEBT_COMMAND(r->unarchive(debt.id))} QCoro::Task<Debt> DebtActions::setAutoAccept(Debt debt, bool enabled){
    KV_DEBT_COMMAND(r->setAutoAccept(debt.id, enabled))} QCoro::Task<Debt> DebtActions::deleteNotJoined(Debt debt){
    KV_DEBT_COMMAND(r->deleteNotJoined(debt))} QCoro::Task<Debt> DebtActions::renameInvitation(Debt debt,
                                                                                               QString label){
    KV_DEBT_COMMAND(r->renameInvitation(debt, label))} QCoro::Task<Debt> DebtActions::renewInvitation(Debt debt){
    KV_DEBT_COMMAND(r->renewInvitation(
        debt))} QCoro::Task<Debt> DebtActions::requestTransfer(Debt debt, std::optional<qint64> friendId,
                                                               std::optional<QString> inviteeName){
    KV_DEBT_COMMAND(r->requestTransfer(debt.id, friendId,
                                       inviteeName))} QCoro::Task<Debt> DebtActions::cancelTransfer(Debt debt) {
    KV_DEBT_COMMAND(r->cancelTransfer(debt.id))
}
#undef KV_DEBT_COMMAND

// The same, giving the whole envelope (its message is the caller's toast).
#define KV_DEBT_ENVELOPE(call) \
    auto r = repo();           \
    co_return co_await then<ApiResponse<Debt>>(debt.id, [=] { return call; });

// These need a parameter named debt as well; the answer is still stored and announced before the
// envelope is returned.
QCoro::Task<ApiResponse<Debt>> DebtActions::remind(Debt debt){
    KV_DEBT_ENVELOPE(r->remind(debt))} QCoro::Task<ApiResponse<Debt>> DebtActions::linkInvitation(Debt debt,
                                                                                                  qint64 friendId){
    KV_DEBT_ENVELOPE(r->linkInvitation(
        debt, friendId))} QCoro::Task<ApiResponse<Debt>> DebtActions::rejectInvitationClaim(Debt debt){
    KV_DEBT_ENVELOPE(r->rejectInvitationClaim(
        debt))} QCoro::Task<ApiResponse<Debt>> DebtActions::setPromise(Debt debt, std::optional<Money> amount,
                                                                       QDate date, QString note){
    KV_DEBT_ENVELOPE(r->setPromise(debt.id, amount, date,
                                   note))} QCoro::Task<ApiResponse<Debt>> DebtActions::withdrawPromise(Debt debt){
    KV_DEBT_ENVELOPE(r->withdrawPromise(debt.id))}
#undef KV_DEBT_ENVELOPE

// The caller supplies the request itself. Which debt it concerns is not known beforehand, so the
// reload names none.
QCoro::Task<ApiResponse<InviteClaim>> DebtActions::claim(
    std::function<QCoro::Task<ApiResponse<InviteClaim>>()> request) {
    co_return co_await then<ApiResponse<InviteClaim>>(std::nullopt, std::move(request));
}

QCoro::Task<ApiResponse<Debt>> DebtActions::acceptTransfer(DebtTransfer transfer) {
    auto r = repo();
    const QString id = transfer.id;
    // The transfer's id is no debt id, so the debt change is announced without one and the
    // transfer's own provider is invalidated separately below.
    auto answer = co_await then<ApiResponse<Debt>>(std::nullopt, [r, id] { return r->acceptTransfer(id); });
    // Only after the server took it: a refusal leaves the transfer as it was.
    if (const auto* member = debtTransferProvider.find(id)) container_->invalidate(*member);
    co_return answer;
}

QCoro::Task<DebtTransfer> DebtActions::rejectTransfer(DebtTransfer transfer) {
    auto r = repo();
    const QString id = transfer.id;
    auto answer = co_await then<ApiResponse<DebtTransfer>>(std::nullopt, [r, id] { return r->rejectTransfer(id); });
    // Looked up after the await, because the member may have come or gone while the request ran;
    // without one there is nothing to invalidate.
    if (const auto* member = debtTransferProvider.find(id)) container_->invalidate(*member);
    co_return answer.data;
}

QCoro::Task<PaymentQrCode> DebtActions::createPaymentQr(Debt debt, Money amount, std::optional<Money> discount) {
    auto r = repo();
    const QString id = debt.id;
    co_return co_await then<PaymentQrCode>(
        id, [r, id, amount, discount] { return r->createPaymentQr(id, amount, discount); });
}

// The token is all that is known before the answer, so the reload carries no debt id, while the
// entry and the debt reach the store from the answer.
QCoro::Task<PaidByQr> DebtActions::payByQr(QString token) {
    auto r = repo();
    co_return co_await then<PaidByQr>(std::nullopt, [r, token] { return r->payByQr(token); });
}

// The actions get the container itself, not the repositories, which lets each command read the
// current ones without this provider being rebuilt.
const fw::Provider<std::shared_ptr<DebtActions>> debtActionsProvider("debtActionsProvider", [](fw::Ref& ref) {
    return std::make_shared<DebtActions>(ref.container());
});
