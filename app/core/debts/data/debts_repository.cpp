/*
 * Turns calls about debts, entries, invitations, transfers and payment codes into REST requests
 * and decodes the replies into typed records. A method builds its path from segments, gathers
 * query parameters or a JSON body with the helpers at the top, and hands them to the client
 * together with a decoder. Paged lists and most writes return the whole ApiResponse, while the
 * other reads keep just its data. No results are stored between calls, so versions and idempotency
 * keys have to come from the caller.
 */
#include "app/core/debts/data/debts_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"
#include "app/core/utils/baghdad_calendar.h"

namespace {

using Json = nlohmann::ordered_json;

// nlohmann strings must hold UTF-8, which is what toStdString produces, so text in any script
// survives the trip into the body.
std::string s(const QString& text) { return text.toStdString(); }

// Shared by the paged reads so that their parameters come out in one order. Page 2 with perPage 50
// appends page=2 and then per_page=50 to whatever the query produced.
QueryParams listParams(const ListQuery& query, int page, std::optional<int> perPage = std::nullopt) {
    QueryParams params = query.toQueryParameters();
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    // Without a value the parameter is absent, which leaves the page size to the server.
    if (perPage) params.emplace_back(QStringLiteral("per_page"), QString::number(*perPage));
    return params;
}

PostOptions body(Json j) { return PostOptions{std::move(j), {}}; }
// Like body(), with the caller's key added as a header. The key is not generated here, so a caller
// that repeats a write can send the same key again.
PostOptions withKey(Json j, const QString& key) {
    PostOptions o{std::move(j), {}};
    o.headers.set("Idempotency-Key", key.toUtf8());
    return o;
}

// Used wherever a reply holds one debt, so a change to Debt::fromJson affects reads and writes
// alike.
auto debtDecoder() { return Decode::object(&Debt::fromJson); }
auto entryDecoder() { return Decode::object(&Entry::fromJson); }

// The trimmed note, or null when blank: how an edit clears it.
Json noteOrNull(const QString& note) {
    // "  paid cash " becomes "paid cash", and "   " becomes null. The null matters: leaving the
    // key out would not tell the server to clear the note.
    const QString trimmed = note.trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : Json(s(trimmed));
}

// Amounts leave as decimal text rather than JSON numbers, so no floating-point rounding can creep
// in on the way.
QString minorToDecimal(qint64 minor, Currency currency) { return Money(minor, currency).toDecimalString(); }

// Picks the single field "debt_id" out of the reply object; both link lookups use it.
Decoder<QString> debtIdDecoder() {
    return Decode::object([](const JsonReader& r) { return r.text("debt_id"); });
}

// Decodes the preview reply, whose list sits under "schedule" inside the data object, so
// Decode::list does not fit. One bad row throws and discards the whole result, while an empty list
// is valid and gives an empty schedule.
QList<ScheduleItem> readSchedule(const std::optional<Json>& data) {
    // The missing case is tested first because is_object() would otherwise dereference an empty
    // optional.
    if (!data || !data->is_object()) throw DecodeError(QStringLiteral("$.data"), QStringLiteral("expected an object"));
    const auto it = data->find("schedule");
    // The end() test has to come before the dereference for the same reason.
    if (it == data->end() || !it->is_array())
        throw DecodeError(QStringLiteral("$.data.schedule"), QStringLiteral("expected a list"));
    QList<ScheduleItem> out;
    int i = 0;
    for (const auto& row : *it) {
        // Counts from zero and advances once per row, so a fault in the third row is reported at
        // "$.data.schedule[2]".
        const QString path = QStringLiteral("$.data.schedule[%1]").arg(i++);
        if (!row.is_object()) throw DecodeError(path, QStringLiteral("expected an object"));
        // The reader gets the row's path along with the row, so it knows its place in the reply.
        const JsonReader r(row, path);
        ScheduleItem item;
        item.dueDate = DateOnlyJson::fromJson(r, "due_date");
        // The amount is nested: a row with "amount": {"amount": 250000} yields 250000.
        item.amount = r.object("amount").whole("amount");
        out.append(item);
    }
    return out;
}

}  // namespace

// The body has two shapes, chosen by the reschedule flag, followed by a common tail. A new
// schedule with count 3, day 15 and no rounding gives currency, total, down_payment, count,
// first_due_date, frequency, day_of_month, in that order, because ordered_json keeps insertion
// order.
Json SchedulePreviewRequest::toJson() const {
    Json j = Json::object();
    j["currency"] = s(currency.code());
    // The same amount field goes out under a different key in each branch. When rescheduling,
    // downPayment is ignored, whatever it holds.
    if (reschedule) {
        j["amount_override"] = s(minorToDecimal(amount, currency));
    } else {
        j["total"] = s(minorToDecimal(amount, currency));
        j["down_payment"] = s(minorToDecimal(downPayment, currency));
    }
    j["count"] = count;
    j["first_due_date"] = s(isoDate(firstDueDate));
    j["frequency"] = wireWordOf(frequency);
    // Unset options are left out of the body rather than sent as null.
    if (dayOfMonth) j["day_of_month"] = *dayOfMonth;
    if (roundTo) j["round_to"] = *roundTo;
    return j;
}

// Reads.

QCoro::Task<ApiResponse<QList<Debt>>> DebtsRepository::debts(int page, ListQuery query, fw::CancelToken token,
                                                             std::optional<int> perPage) {
    co_return co_await api_->get<QList<Debt>>(QStringLiteral("/debts"), Decode::list(&Debt::fromJson),
                                              GetOptions{listParams(query, page, perPage), std::move(token)});
}

QCoro::Task<Debt> DebtsRepository::debt(QString id) {
    // The co_await is in parentheses so that .data is taken from the finished response and not
    // from the task.
    co_return (co_await api_->get<Debt>(apiPath({QStringLiteral("debts"), id}), debtDecoder())).data;
}

QCoro::Task<ApiResponse<QList<Entry>>> DebtsRepository::entries(QString debtId, int page, ListQuery query,
                                                                fw::CancelToken token, std::optional<int> perPage) {
    co_return co_await api_->get<QList<Entry>>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("entries")}),
                                               Decode::list(&Entry::fromJson),
                                               GetOptions{listParams(query, page, perPage), std::move(token)});
}

QCoro::Task<QList<Installment>> DebtsRepository::installments(QString debtId) {
    // Sends no page parameters and returns just the rows, so no paging details reach the caller.
    co_return (co_await api_->get<QList<Installment>>(
                   apiPath({QStringLiteral("debts"), debtId, QStringLiteral("installments")}),
                   Decode::list(&Installment::fromJson)))
        .data;
}

QCoro::Task<ApiResponse<QList<Attachment>>> DebtsRepository::attachments(QString debtId, fw::CancelToken token,
                                                                         int page, ListQuery query) {
    co_return co_await api_->get<QList<Attachment>>(
        apiPath({QStringLiteral("debts"), debtId, QStringLiteral("attachments")}), Decode::list(&Attachment::fromJson),
        GetOptions{listParams(query, page, 50), std::move(token)});
}

QCoro::Task<ApiResponse<QList<Activity>>> DebtsRepository::activity(QString debtId, fw::CancelToken token, int page,
                                                                    ListQuery query) {
    // Passes no page size, unlike the attachments above, so per_page is never sent for activity.
    co_return co_await api_->get<QList<Activity>>(
        apiPath({QStringLiteral("debts"), debtId, QStringLiteral("activity")}), Decode::list(&Activity::fromJson),
        GetOptions{listParams(query, page), std::move(token)});
}

QCoro::Task<ApiResponse<QList<GlobalActivity>>> DebtsRepository::allActivity(fw::CancelToken token, int page,
                                                                             ListQuery query) {
    // The feed across debts has its own path and record type, and pages in the same way as the
    // activity of one debt.
    co_return co_await api_->get<QList<GlobalActivity>>(QStringLiteral("/activity"),
                                                        Decode::list(&GlobalActivity::fromJson),
                                                        GetOptions{listParams(query, page), std::move(token)});
}

QCoro::Task<Dashboard> DebtsRepository::dashboard() {
    co_return (co_await api_->get<Dashboard>(QStringLiteral("/dashboard"), Decode::object(&Dashboard::fromJson))).data;
}

QCoro::Task<DashboardAnalytics> DebtsRepository::analytics() {
    co_return (co_await api_->get<DashboardAnalytics>(QStringLiteral("/dashboard/analytics"),
                                                      Decode::object(&DashboardAnalytics::fromJson)))
        .data;
}

QCoro::Task<PendingActions> DebtsRepository::pendingActions() {
    co_return (co_await api_->get<PendingActions>(QStringLiteral("/me/pending-actions"),
                                                  Decode::object(&PendingActions::fromJson)))
        .data;
}

QCoro::Task<FriendSummary> DebtsRepository::friendSummary(qint64 userId) {
    // User ids are numbers in the app, unlike the string ids of debts and entries, and become text
    // for the path.
    co_return (co_await api_->get<FriendSummary>(
                   apiPath({QStringLiteral("friends"), QString::number(userId), QStringLiteral("summary")}),
                   Decode::object(&FriendSummary::fromJson)))
        .data;
}

QCoro::Task<DebtTransfer> DebtsRepository::transfer(QString transferId) {
    co_return (co_await api_->get<DebtTransfer>(apiPath({QStringLiteral("debt-transfers"), transferId}),
                                                Decode::object(&DebtTransfer::fromJson)))
        .data;
}

QCoro::Task<PaymentQrCode> DebtsRepository::paymentQr(QString codeId) {
    co_return (co_await api_->get<PaymentQrCode>(apiPath({QStringLiteral("payment-qr"), codeId}),
                                                 Decode::object(&PaymentQrCode::fromJson)))
        .data;
}

QCoro::Task<QString> DebtsRepository::debtIdForLink(QString code) {
    // The reply yields an id only; the debt itself takes a second call to debt().
    co_return (co_await api_->get<QString>(apiPath({QStringLiteral("debt-links"), code}), debtIdDecoder())).data;
}

QCoro::Task<QString> DebtsRepository::debtIdForReference(QString reference) {
    // Has the extra segment "reference" before the value, which keeps references apart from the
    // link codes looked up above.
    co_return (co_await api_->get<QString>(
                   apiPath({QStringLiteral("debt-links"), QStringLiteral("reference"), reference}), debtIdDecoder()))
        .data;
}

QCoro::Task<QList<ScheduleItem>> DebtsRepository::previewSchedule(SchedulePreviewRequest request) {
    // A read sent as POST, because its inputs travel in a JSON body. It needs no idempotency key,
    // and readSchedule is passed directly as the decoder.
    co_return (co_await api_->post<QList<ScheduleItem>>(QStringLiteral("/debts/installments/preview"), &readSchedule,
                                                        body(request.toJson())))
        .data;
}

// Writes on a debt.

QCoro::Task<ApiResponse<Debt>> DebtsRepository::create(Json body, QString idempotencyKey) {
    // The parameter named body hides the helper of that name in this method; withKey builds the
    // options instead.
    co_return co_await api_->post<Debt>(QStringLiteral("/debts"), debtDecoder(),
                                        withKey(std::move(body), idempotencyKey));
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::editDebt(Debt debt, NewDebt newDebt) {
    // Starts from the body of a new debt and reshapes it into an edit, so a field added to
    // NewDebt::toJson is also sent here unless it is erased.
    Json j = newDebt.toJson();
    // An edit does not send the debt's type or its other party. Erasing a key that is absent does
    // nothing.
    j.erase("type");
    j.erase("counterparty_id");
    // Set after toJson so that it replaces whatever was written there; a blank note becomes an
    // explicit null.
    j["note"] = noteOrNull(newDebt.note);
    // The version comes from the debt the caller holds, not from the form, so an old copy sends an
    // old version.
    j["version"] = debt.version;
    co_return co_await api_->patch<Debt>(apiPath({QStringLiteral("debts"), debt.id}), std::move(j), debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::accept(Debt debt, std::optional<bool> autoAccept) {
    Json j{{"version", debt.version}};
    // Three states: true and false are both sent, and an unset value leaves the key out, so the
    // server can tell "off" from "not said".
    if (autoAccept) j["auto_accept"] = *autoAccept;
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("accept")}),
                                        debtDecoder(), body(std::move(j)));
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::reject(Debt debt) {
    // Uses only the debt's id; no version and no body are sent, and the same holds for cancel and
    // remind below.
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("reject")}),
                                        debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::cancel(Debt debt) {
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("cancel")}),
                                        debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::remind(Debt debt) {
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("remind")}),
                                        debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::deleteNotJoined(Debt debt) {
    // The reply to this DELETE is still decoded as a debt, as it is for the other DELETE calls
    // here.
    co_return co_await api_->del<Debt>(apiPath({QStringLiteral("debts"), debt.id}), debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::archive(QString debtId) {
    // Archiving and unarchiving share one path and differ only in the verb: POST sets the state
    // and DELETE lifts it.
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("archive")}),
                                        debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::unarchive(QString debtId) {
    co_return co_await api_->del<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("archive")}),
                                       debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::setAutoAccept(QString debtId, bool enabled) {
    // Sends the wanted state rather than a toggle, so repeating the call asks for the same result.
    co_return co_await api_->put<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("auto-accept")}),
                                       Json{{"enabled", enabled}}, debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::setPromise(QString debtId, std::optional<Money> amount, QDate date,
                                                           QString note) {
    // The date is always sent, while the amount and the note are optional. A blank note is left
    // out here, where editDebt would send null.
    Json j{{"date", s(isoDate(date))}};
    if (amount) j["amount"] = s(amount->toDecimalString());
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) j["note"] = s(trimmed);
    co_return co_await api_->put<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("promise")}),
                                       std::move(j), debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::withdrawPromise(QString debtId) {
    co_return co_await api_->del<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("promise")}),
                                       debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::requestTransfer(QString debtId, std::optional<qint64> friendId,
                                                                std::optional<QString> inviteeName) {
    // Sends whichever of the two the caller filled in, and an empty object when neither is set.
    // The choice between a friend and a named invitee is made by the caller.
    Json j = Json::object();
    if (friendId) j["friend_id"] = *friendId;
    if (inviteeName) j["invitee_name"] = s(*inviteeName);
    co_return co_await api_->post<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("transfer")}),
                                        debtDecoder(), body(std::move(j)));
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::cancelTransfer(QString debtId) {
    co_return co_await api_->del<Debt>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("transfer")}),
                                       debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::acceptTransfer(QString transferId) {
    // Addressed by the transfer's id, not the debt's, yet the reply is a debt.
    co_return co_await api_->post<Debt>(
        apiPath({QStringLiteral("debt-transfers"), transferId, QStringLiteral("accept")}), debtDecoder());
}

QCoro::Task<ApiResponse<DebtTransfer>> DebtsRepository::rejectTransfer(QString transferId) {
    // Replies with the transfer itself, so it needs a different decoder from acceptTransfer.
    co_return co_await api_->post<DebtTransfer>(
        apiPath({QStringLiteral("debt-transfers"), transferId, QStringLiteral("reject")}),
        Decode::object(&DebtTransfer::fromJson));
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::renameInvitation(Debt debt, QString label) {
    // The label goes out exactly as given, so any trimming or check for blanks belongs to the
    // caller.
    co_return co_await api_->patch<Debt>(apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("invitation")}),
                                         Json{{"label", s(label)}}, debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::renewInvitation(Debt debt) {
    co_return co_await api_->post<Debt>(
        apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("invitation"), QStringLiteral("renew")}),
        debtDecoder());
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::linkInvitation(Debt debt, qint64 friendId) {
    // The friend's id is sent as a JSON number, as in requestTransfer, though friendSummary puts
    // it in the path as text.
    co_return co_await api_->post<Debt>(
        apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("invitation"), QStringLiteral("link")}),
        debtDecoder(), body(Json{{"friend_id", friendId}}));
}

QCoro::Task<ApiResponse<Debt>> DebtsRepository::rejectInvitationClaim(Debt debt) {
    // Turns down the claim on the invitation; the debt's own reject goes to another path.
    co_return co_await api_->post<Debt>(
        apiPath({QStringLiteral("debts"), debt.id, QStringLiteral("invitation"), QStringLiteral("reject-claim")}),
        debtDecoder());
}

QCoro::Task<PaymentQrCode> DebtsRepository::createPaymentQr(QString debtId, Money amount,
                                                            std::optional<Money> discount) {
    // The body has no currency field, only decimal text; the discount key is absent when none is
    // given.
    Json j{{"amount", s(amount.toDecimalString())}};
    if (discount) j["discount"] = s(discount->toDecimalString());
    co_return (
        co_await api_->post<PaymentQrCode>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("payment-qr")}),
                                           Decode::object(&PaymentQrCode::fromJson), body(std::move(j))))
        .data;
}

QCoro::Task<PaidByQr> DebtsRepository::payByQr(QString token) {
    // The token travels in the body, so it does not appear in the request path.
    co_return (co_await api_->post<PaidByQr>(QStringLiteral("/payment-qr/pay"), Decode::object(&PaidByQr::fromJson),
                                             body(Json{{"token", s(token)}})))
        .data;
}

// Writes on an entry.

QCoro::Task<ApiResponse<Entry>> DebtsRepository::recordEntry(QString debtId, Json body, QString idempotencyKey) {
    // As in create, the parameter hides the body() helper, and the caller's key goes out as a
    // header.
    co_return co_await api_->post<Entry>(apiPath({QStringLiteral("debts"), debtId, QStringLiteral("entries")}),
                                         entryDecoder(), withKey(std::move(body), idempotencyKey));
}

QCoro::Task<ApiResponse<Entry>> DebtsRepository::editEntry(Entry entry, NewEntry newEntry) {
    // Follows the same steps as editDebt: take the body of a new entry, drop what an edit may not
    // carry, then set the note and the version.
    Json j = newEntry.toJson();
    // The kind of an entry is not part of an edit.
    j.erase("kind");
    j["note"] = noteOrNull(newEntry.note);
    j["version"] = entry.version;
    co_return co_await api_->patch<Entry>(apiPath({QStringLiteral("entries"), entry.id}), std::move(j), entryDecoder());
}

QCoro::Task<ApiResponse<Entry>> DebtsRepository::confirmEntry(Entry entry) {
    // Confirming sends the version of the entry the caller holds; rejecting and withdrawing send
    // none.
    co_return co_await api_->post<Entry>(apiPath({QStringLiteral("entries"), entry.id, QStringLiteral("confirm")}),
                                         entryDecoder(), body(Json{{"version", entry.version}}));
}

QCoro::Task<ApiResponse<Entry>> DebtsRepository::rejectEntry(Entry entry, QString reason) {
    Json j = Json::object();
    // The blank test works on a trimmed copy, but the text itself is sent as typed. With a blank
    // reason the body is {}.
    if (!reason.trimmed().isEmpty()) j["reason"] = s(reason);
    co_return co_await api_->post<Entry>(apiPath({QStringLiteral("entries"), entry.id, QStringLiteral("reject")}),
                                         entryDecoder(), body(std::move(j)));
}

QCoro::Task<ApiResponse<Entry>> DebtsRepository::withdrawEntry(Entry entry) {
    co_return co_await api_->post<Entry>(apiPath({QStringLiteral("entries"), entry.id, QStringLiteral("withdraw")}),
                                         entryDecoder());
}

const fw::Provider<std::shared_ptr<DebtsRepository>> debtsRepositoryProvider(
    "debtsRepositoryProvider", [](fw::Ref& ref) {
        // Registers the dependency on the account. Without it, a change of account alone would not
        // rebuild this repository.
        AccountScope::watchAccount(ref);
        return std::make_shared<DebtsRepository>(ref.watch(apiClientProvider));
    });
