// The debt repositories over a scripted transport: one request per operation, its method, path, query order and
// body keys in order (or no body at all), and the decoding of each answer.
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/data/uploads_repository.h"
#include "app/core/network/http_client.h"
#include "app/features/receipts/data/receipts_repository.h"
#include "tests/app/features/debts/record_fixtures.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;
using namespace debts_test;
using Json = nlohmann::ordered_json;

namespace {

// Puts the real repositories and API client on top of a scripted transport, so a test can look at
// the exact request each call makes and choose the raw answer it decodes. The repositories share
// one client and the client one transport, so whatever is sent lands in a single request list. The
// usual order is to queue an answer, run the task and then read the last request. The members are
// built in the order they are declared, so the transport must stay above the client and the client
// above the repositories.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    DebtsRepository debts{client};
    ChangeRequestsRepository changes{client};
    ReceiptsRepository receipts{client};
    UploadsRepository uploads{client};

    // Needs at least one request: back() on an empty list is undefined, so the tests call it after
    // a call that has sent something.
    const HttpRequest& last() const { return transport->requests().back(); }
};

using Keys = std::vector<std::string>;

// One row of the table below: what to call, and the request that must come out of it.
struct Endpoint {
    const char* what;
    QByteArray method;
    QString path;  // as sent, each id one encoded segment
    QString query;
    Json data;  // what the fake answers
    // Each row gives back a task without a result, so that calls with different result types fit
    // into one table.
    std::function<QCoro::Task<void>(Api&)> call;
    std::optional<Keys> keys;  // none: no body at all; {} an empty object
};

// Throws away the result but not a failure: an exception from the inner task passes through the
// co_await and still fails the row. The task is taken by value so that it lives in this
// coroutine's frame until it is done.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

// A valid debt with the two fields that the requests carry: the id goes into the path and the
// version into the body.
Debt debtWithId(const QString& id, qint64 version) {
    Debt d = decode<Debt>(fixture("debt_minimal"));
    d.id = id;
    d.version = version;
    return d;
}

Entry entryWithId(const QString& id, qint64 version) {
    Entry e = decode<Entry>(fixture("entry"));
    e.id = id;
    e.version = version;
    return e;
}

// The slash in the id checks that it is encoded as one segment, cr%2F5. The target version is set
// to 9 so that it can be recognised in the body.
ChangeRequest change() {
    ChangeRequest c = decode<ChangeRequest>(fixture("change_request"));
    c.id = QStringLiteral("cr/5");
    c.targetVersion = 9;
    return c;
}

// The note is the caller's choice because its trimming and blank case are under test. The currency
// is left at its default and is sent all the same.
NewDebt oneTimeDebt(const QString& note) {
    NewDebt n;
    n.counterpartyId = 41;
    n.title = QStringLiteral("Rent");
    n.note = note;
    n.amount = 250000;
    n.dueDate = QDate(2026, 3, 1);
    return n;
}

// A payment without discount, direction or attachments, so that a body made from it shows which
// keys are left out when unset.
NewEntry payment(const QString& note) {
    NewEntry e;
    e.kind = EntryKind::payment;
    e.amount = Money(50000, Currency::iqd);
    e.occurredAt = QDate(2026, 1, 18);
    e.note = note;
    return e;
}

// A complete receipt, since the row that uses it also checks that the answer decodes.
Json receiptJson() {
    return Json::parse(R"({
      "receipt_number": "R-2026-0042",
      "debt": {"id": "dbt_1", "reference": "KV-2F9A", "title": "Car repair", "type": "installment", "currency": "IQD"},
      "entry_id": "ent_3", "payer": {"id": 41, "name": "Aram Karim"}, "receiver": {"id": 7, "name": "Shilan Ahmed"},
      "amount": {"amount": 2500, "currency": "USD"}, "occurred_at": "2026-01-18",
      "remaining_after": {"amount": {"amount": 0, "currency": "USD"}, "direction": "payer_owes"},
      "qr_payload": "kivora:receipt:R-2026-0042"})");
}

// The sums agree with each other: 100 plus 0 carried in makes 100 due, and with 0 paid toward it
// 100 remains.
Json installmentJson() {
    return Json::parse(R"({"seq": 1, "due_date": "2026-02-01", "amount": {"amount": 100, "currency": "IQD"},
      "carried_in": {"amount": 0, "currency": "IQD"}, "amount_due": {"amount": 100, "currency": "IQD"},
      "paid_toward": {"amount": 0, "currency": "IQD"}, "remaining": {"amount": 100, "currency": "IQD"},
      "status": "current"})");
}

// Gives the keys in the order they were sent. This relies on Json being the ordered variant; the
// library's default object sorts its keys and would hide a wrong order.
Keys keysOf(const Json& j) {
    Keys keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

}  // namespace

// A change to a path, a parameter or a body key shows up here as one named row. A new operation
// needs a row of its own.
TEST(DebtRepositories, EveryOperationIsOneRequestWithItsQueryAndBodyInOrder) {
    const Json debt = fixture("debt_minimal");
    const Json entry = fixture("entry");
    const Json changeJson = fixture("change_request");
    const auto page = [](const Json& item) { return Json::array({item}); };
    // The spaces around the search text are dropped, giving q=aram, and the two statuses are
    // joined with a comma into a single parameter.
    const ListQuery search(QStringLiteral("  aram "), QStringLiteral("newest"), {{"status", {"active", "pending"}}});
    // A search of spaces and a filter without values must both vanish from the query, which leaves
    // just page=1&per_page=5.
    const ListQuery blank(QStringLiteral("   "), std::nullopt, {{"currency", {}}});
    // Each special character would change the meaning of a path if sent raw. The slash becomes
    // %2F, the question mark %3F and the percent sign %25, so the id stays one segment.
    const Debt d = debtWithId(QStringLiteral("d/1?%"), 7);
    const QString dPath = QStringLiteral("/debts/d%2F1%3F%25");
    const Entry e = entryWithId(QStringLiteral("e 2"), 4);
    const Money five(500, Currency::usd);

    const std::vector<Endpoint> endpoints = {
        {"debts", "GET", "/debts", "q=aram&sort=newest&status=active%2Cpending&page=2", page(debt),
         [=](Api& a) { return drop(a.debts.debts(2, search, fw::CancelToken())); }, std::nullopt},
        {"debts 5 a page, blank query", "GET", "/debts", "page=1&per_page=5", page(debt),
         [=](Api& a) { return drop(a.debts.debts(1, blank, fw::CancelToken(), 5)); }, std::nullopt},
        {"debt", "GET", dPath, "", debt, [](Api& a) { return drop(a.debts.debt("d/1?%")); }, std::nullopt},
        {"entries", "GET", dPath + "/entries", "page=3", page(entry),
         [](Api& a) { return drop(a.debts.entries("d/1?%", 3, ListQuery(), fw::CancelToken())); }, std::nullopt},
        {"installments", "GET", "/debts/d1/installments", "", Json::array({installmentJson()}),
         [](Api& a) { return drop(a.debts.installments("d1")); }, std::nullopt},
        {"attachments always 50", "GET", "/debts/d1/attachments",
         "q=aram&sort=newest&status=active%2Cpending&page=1&per_page=50", page(fixture("attachment")),
         [=](Api& a) { return drop(a.debts.attachments("d1", fw::CancelToken(), 1, search)); }, std::nullopt},
        {"debt activity", "GET", "/debts/d1/activity", "page=2", page(Activity{}.toJson()),
         [](Api& a) { return drop(a.debts.activity("d1", fw::CancelToken(), 2, ListQuery())); }, std::nullopt},
        {"all activity", "GET", "/activity", "sort=newest&page=1", page(fixture("global_activity")),
         [](Api& a) {
             // The first argument of the query is an empty search, so only the sort and the page
             // are sent.
             return drop(a.debts.allActivity(fw::CancelToken(), 1, ListQuery({}, QStringLiteral("newest"), {})));
         },
         std::nullopt},
        {"dashboard", "GET", "/dashboard", "", fixture("dashboard"), [](Api& a) { return drop(a.debts.dashboard()); },
         std::nullopt},
        {"analytics", "GET", "/dashboard/analytics", "", DashboardAnalytics{}.toJson(),
         [](Api& a) { return drop(a.debts.analytics()); }, std::nullopt},
        {"pending actions", "GET", "/me/pending-actions", "", fixture("pending_actions"),
         [](Api& a) { return drop(a.debts.pendingActions()); }, std::nullopt},
        {"friend summary", "GET", "/friends/41/summary", "", FriendSummary{}.toJson(),
         [](Api& a) { return drop(a.debts.friendSummary(41)); }, std::nullopt},
        {"transfer", "GET", "/debt-transfers/tr%2F1", "", DebtTransfer{}.toJson(),
         [](Api& a) { return drop(a.debts.transfer("tr/1")); }, std::nullopt},
        {"payment qr", "GET", "/payment-qr/q1", "", PaymentQrCode{}.toJson(),
         [](Api& a) { return drop(a.debts.paymentQr("q1")); }, std::nullopt},
        {"link", "GET", "/debt-links/ab%2Fc%20d", "", Json{{"debt_id", "d1"}},
         [](Api& a) { return drop(a.debts.debtIdForLink("ab/c d")); }, std::nullopt},
        {"reference", "GET", "/debt-links/reference/KV%2F12%20", "", Json{{"debt_id", "d1"}},
         [](Api& a) { return drop(a.debts.debtIdForReference("KV/12 ")); }, std::nullopt},
        {"preview", "POST", "/debts/installments/preview", "", Json{{"schedule", Json::array()}},
         [](Api& a) {
             // For a new debt the amount goes out as "total". The down payment, day of month and
             // rounding are sent because they are set here.
             SchedulePreviewRequest r;
             r.count = 3;
             r.amount = 300000;
             r.downPayment = 50000;
             r.firstDueDate = QDate(2026, 2, 1);
             r.dayOfMonth = 1;
             r.roundTo = 250;
             return drop(a.debts.previewSchedule(r));
         },
         Keys{"currency", "total", "down_payment", "count", "first_due_date", "frequency", "day_of_month", "round_to"}},
        {"preview of a reschedule", "POST", "/debts/installments/preview", "", Json{{"schedule", Json::array()}},
         [](Api& a) {
             // The reschedule flag sends the same amount field as "amount_override". The down
             // payment, day and rounding are left unset and have no key.
             SchedulePreviewRequest r;
             r.reschedule = true;
             r.count = 2;
             r.amount = 1000;
             r.currency = Currency::usd;
             r.firstDueDate = QDate(2026, 2, 1);
             return drop(a.debts.previewSchedule(r));
         },
         Keys{"currency", "amount_override", "count", "first_due_date", "frequency"}},
        // Writes on a debt.
        {"create", "POST", "/debts", "", debt,
         [](Api& a) {
             // The body is passed on as given. The second argument does not appear among the keys,
             // because it travels as a header, which the next test checks.
             return drop(a.debts.create(Json{{"type", "one_time"}, {"title", "Rent"}}, "ob-1"));
         },
         Keys{"type", "title"}},
        {"edit", "PATCH", dPath, "", debt, [=](Api& a) { return drop(a.debts.editDebt(d, oneTimeDebt("  "))); },
         Keys{"currency", "title", "amount", "due_date", "note", "version"}},
        {"accept", "POST", dPath + "/accept", "", debt, [=](Api& a) { return drop(a.debts.accept(d, std::nullopt)); },
         Keys{"version"}},
        {"accept with auto-accept", "POST", dPath + "/accept", "", debt,
         [=](Api& a) { return drop(a.debts.accept(d, false)); }, Keys{"version", "auto_accept"}},
        {"reject", "POST", dPath + "/reject", "", debt, [=](Api& a) { return drop(a.debts.reject(d)); }, std::nullopt},
        {"cancel", "POST", dPath + "/cancel", "", debt, [=](Api& a) { return drop(a.debts.cancel(d)); }, std::nullopt},
        {"remind", "POST", dPath + "/remind", "", debt, [=](Api& a) { return drop(a.debts.remind(d)); }, std::nullopt},
        {"delete not joined", "DELETE", dPath, "", debt, [=](Api& a) { return drop(a.debts.deleteNotJoined(d)); },
         std::nullopt},
        {"archive", "POST", "/debts/d1/archive", "", debt, [](Api& a) { return drop(a.debts.archive("d1")); },
         std::nullopt},
        {"unarchive", "DELETE", "/debts/d1/archive", "", debt, [](Api& a) { return drop(a.debts.unarchive("d1")); },
         std::nullopt},
        {"auto-accept", "PUT", "/debts/d1/auto-accept", "", debt,
         [](Api& a) { return drop(a.debts.setAutoAccept("d1", true)); }, Keys{"enabled"}},
        {"promise with date only", "PUT", "/debts/d1/promise", "", debt,
         [](Api& a) { return drop(a.debts.setPromise("d1", std::nullopt, QDate(2026, 4, 1), "  ")); }, Keys{"date"}},
        {"promise in full", "PUT", "/debts/d1/promise", "", debt,
         [=](Api& a) { return drop(a.debts.setPromise("d1", five, QDate(2026, 4, 1), " soon ")); },
         Keys{"date", "amount", "note"}},
        {"withdraw promise", "DELETE", "/debts/d1/promise", "", debt,
         [](Api& a) { return drop(a.debts.withdrawPromise("d1")); }, std::nullopt},
        {"transfer to a friend", "POST", "/debts/d1/transfer", "", debt,
         [](Api& a) { return drop(a.debts.requestTransfer("d1", 41, std::nullopt)); }, Keys{"friend_id"}},
        {"transfer to an invitee", "POST", "/debts/d1/transfer", "", debt,
         [](Api& a) { return drop(a.debts.requestTransfer("d1", std::nullopt, QString("Dara"))); },
         Keys{"invitee_name"}},
        {"cancel transfer", "DELETE", "/debts/d1/transfer", "", debt,
         [](Api& a) { return drop(a.debts.cancelTransfer("d1")); }, std::nullopt},
        {"accept transfer", "POST", "/debt-transfers/t1/accept", "", debt,
         [](Api& a) { return drop(a.debts.acceptTransfer("t1")); }, std::nullopt},
        {"reject transfer", "POST", "/debt-transfers/t1/reject", "", DebtTransfer{}.toJson(),
         [](Api& a) { return drop(a.debts.rejectTransfer("t1")); }, std::nullopt},
        {"rename invitation", "PATCH", dPath + "/invitation", "", debt,
         [=](Api& a) { return drop(a.debts.renameInvitation(d, " Dara ")); }, Keys{"label"}},
        {"renew invitation", "POST", dPath + "/invitation/renew", "", debt,
         [=](Api& a) { return drop(a.debts.renewInvitation(d)); }, std::nullopt},
        {"link invitation", "POST", dPath + "/invitation/link", "", debt,
         [=](Api& a) { return drop(a.debts.linkInvitation(d, 41)); }, Keys{"friend_id"}},
        {"reject claim", "POST", dPath + "/invitation/reject-claim", "", debt,
         [=](Api& a) { return drop(a.debts.rejectInvitationClaim(d)); }, std::nullopt},
        {"payment qr create", "POST", "/debts/d1/payment-qr", "", PaymentQrCode{}.toJson(),
         [=](Api& a) { return drop(a.debts.createPaymentQr("d1", five, std::nullopt)); }, Keys{"amount"}},
        {"payment qr with discount", "POST", "/debts/d1/payment-qr", "", PaymentQrCode{}.toJson(),
         [=](Api& a) { return drop(a.debts.createPaymentQr("d1", five, five)); }, Keys{"amount", "discount"}},
        {"pay by qr", "POST", "/payment-qr/pay", "",
         (Json{{"entry", fixture("entry")}, {"debt", fixture("debt_minimal")}}),
         [](Api& a) { return drop(a.debts.payByQr("tok")); }, Keys{"token"}},
        // Writes on an entry.
        {"record", "POST", "/debts/d1/entries", "", entry,
         [](Api& a) { return drop(a.debts.recordEntry("d1", payment(" x ").toJson(), "ob-2")); },
         Keys{"kind", "amount", "occurred_at", "note"}},
        {"edit entry", "PATCH", "/entries/e%202", "", entry,
         [=](Api& a) { return drop(a.debts.editEntry(e, payment(""))); },
         Keys{"amount", "occurred_at", "note", "version"}},
        {"confirm entry", "POST", "/entries/e%202/confirm", "", entry,
         [=](Api& a) { return drop(a.debts.confirmEntry(e)); }, Keys{"version"}},
        {"reject entry, blank reason", "POST", "/entries/e%202/reject", "", entry,
         [=](Api& a) { return drop(a.debts.rejectEntry(e, "   ")); }, Keys{}},
        {"reject entry", "POST", "/entries/e%202/reject", "", entry,
         [=](Api& a) { return drop(a.debts.rejectEntry(e, " wrong ")); }, Keys{"reason"}},
        {"withdraw entry", "POST", "/entries/e%202/withdraw", "", entry,
         [=](Api& a) { return drop(a.debts.withdrawEntry(e)); }, std::nullopt},
        // Change requests.
        {"change list", "GET", "/change-requests",
         "q=aram&sort=newest&status=active%2Cpending&direction=incoming&page=1", page(changeJson),
         [=](Api& a) { return drop(a.changes.list(fw::CancelToken(), "incoming", 1, search)); }, std::nullopt},
        {"change get", "GET", "/change-requests/cr%2F5", "", changeJson,
         [](Api& a) { return drop(a.changes.get("cr/5")); }, std::nullopt},
        {"change create", "POST", "/debts/d1/change-requests", "", changeJson,
         [](Api& a) { return drop(a.changes.create("d1", Json{{"action", "edit"}, {"changes", Json::object()}})); },
         Keys{"action", "changes"}},
        {"change accept", "POST", "/change-requests/cr%2F5/accept", "", changeJson,
         [](Api& a) { return drop(a.changes.accept(change())); }, Keys{"version"}},
        {"change reject blank", "POST", "/change-requests/cr%2F5/reject", "", changeJson,
         [](Api& a) { return drop(a.changes.reject(change(), " ")); }, Keys{}},
        {"change cancel", "POST", "/change-requests/cr%2F5/cancel", "", changeJson,
         [](Api& a) { return drop(a.changes.cancel(change())); }, std::nullopt},
        // Receipts.
        {"receipt", "GET", "/entries/e1/receipt", "", receiptJson(),
         [](Api& a) { return drop(a.receipts.receipt("e1")); }, std::nullopt},
        {"delete upload", "DELETE", "/uploads/u%2F1", "", Json("whatever"),
         [](Api& a) { return drop(a.uploads.remove("u/1")); }, std::nullopt},
    };

    // Each row gets a fresh Api, so the request count of one covers that row alone.
    for (const auto& ep : endpoints) {
        SCOPED_TRACE(ep.what);
        Api a;
        // Any path is answered, so a wrong one is reported by the path comparison below and not as
        // an unanswered request.
        a.transport->answer(ep.method, "*", 200, fake_api::envelope(ep.data));
        // Running without an exception also proves that the scripted answer decodes into the type
        // the call returns.
        EXPECT_NO_THROW(runTask(ep.call(a)));
        // The lines below read the last request, so there must be one. A failed assertion here
        // ends the whole test, not just the row.
        ASSERT_EQ(a.transport->requests().size(), 1);
        const HttpRequest& r = a.last();
        EXPECT_EQ(r.method, ep.method);
        EXPECT_EQ(r.path, ep.path);
        QStringList pairs;
        // Values are encoded again before they are compared, so a comma inside a value reads as
        // %2C and cannot be mistaken for a separator.
        for (const auto& [k, v] : r.query) pairs << k + u'=' + QString::fromUtf8(QUrl::toPercentEncoding(v));
        EXPECT_EQ(pairs.join(u'&'), ep.query);
        // No keys means the request must have no body at all, while an empty key list means an
        // empty JSON object, as for a rejection with a blank reason. The message reads the body
        // only when the check fails, and then there is one.
        if (!ep.keys) {
            EXPECT_FALSE(r.body) << r.body->toStdString();
        } else {
            ASSERT_TRUE(r.body);
            EXPECT_EQ(keysOf(Json::parse(r.body->toStdString())), *ep.keys);
        }
    }
}

// The answers are queued by method. The three POST answers go to create, accept and record in that
// order, and the PATCH answer goes to the edit, so changing the order of the calls would give a
// call the wrong kind of record.
TEST(DebtRepositories, BodiesCarryTheirValuesAndKeys) {
    Api a;
    a.transport->answer("POST", "*", 200, fake_api::envelope(fixture("debt_minimal")));
    a.transport->answer("PATCH", "*", 200, fake_api::envelope(fixture("debt_minimal")));
    a.transport->answer("POST", "*", 200, fake_api::envelope(fixture("change_request")));
    a.transport->answer("POST", "*", 200, fake_api::envelope(fixture("entry")));

    runTask(a.debts.create(Json{{"title", "Rent"}}, "ob-1"));
    // The key given by the caller is sent unchanged, so a repeated attempt can use the same one.
    EXPECT_EQ(a.last().headers.value("Idempotency-Key"), "ob-1");
    runTask(a.debts.editDebt(debtWithId("d1", 7), oneTimeDebt("  keep  ")));
    const Json edit = Json::parse(a.last().body->toStdString());
    // The note is trimmed on its way out, from "  keep  " to "keep".
    EXPECT_EQ(edit["note"], "keep");
    EXPECT_EQ(edit["version"], 7);
    runTask(a.changes.accept(change()));
    EXPECT_EQ(Json::parse(a.last().body->toStdString())["version"], 9) << "the target version, not the debt's";
    runTask(a.debts.recordEntry("d1", Json{{"kind", "payment"}}, "ob-2"));
    EXPECT_EQ(a.last().headers.value("Idempotency-Key"), "ob-2");

    // A blank note is left out here, whereas the edit rows in the table above send a "note" key
    // even for a blank one.
    NewEntry blankEdit = payment(" ");
    blankEdit.discount = Money(1000, Currency::iqd);
    blankEdit.direction = ChargeDirection{};
    // An empty list that has been set is not the same as an unset one: it still sends its
    // "attachment_ids" key.
    blankEdit.attachmentIds = QStringList{};
    EXPECT_EQ(keysOf(blankEdit.toJson()),
              (Keys{"kind", "amount", "discount", "occurred_at", "direction", "attachment_ids"}));
    EXPECT_EQ(payment(" x ").toJson()["note"], "x");
    // The amount is written as text, not as a JSON number.
    EXPECT_EQ(payment(" x ").toJson()["amount"], "50000");
}

// Each answer is queued just before the call that uses it, and the decoded result is compared as a
// whole.
TEST(DebtRepositories, ReadsDecodeTheirAnswers) {
    Api a;
    a.transport->answer(
        "POST", "*", 200,
        fake_api::envelope(Json{
            {"schedule",
             Json::array({Json{{"due_date", "2026-02-01"}, {"amount", {{"amount", 150000}, {"currency", "IQD"}}}},
                          Json{{"due_date", "2026-03-01"}, {"amount", {{"amount", 100000}, {"currency", "USD"}}}}})}}));
    const auto rows = runTask(a.debts.previewSchedule(SchedulePreviewRequest{}));
    // The two rows differ in currency but come back as a date and a bare amount, so a schedule row
    // does not carry its currency.
    EXPECT_EQ(rows, (QList<ScheduleItem>{{QDate(2026, 2, 1), 150000}, {QDate(2026, 3, 1), 100000}}));

    a.transport->answer("GET", "*", 200, fake_api::envelope(Json{{"debt_id", "dbt_9"}}));
    EXPECT_EQ(runTask(a.debts.debtIdForLink("c")), "dbt_9");

    a.transport->answer("GET", "*", 200, fake_api::envelope(fixture("debt_minimal")));
    EXPECT_EQ(runTask(a.debts.debt("x")), decode<Debt>(fixture("debt_minimal")));
}

// An answer that is valid JSON but has the wrong shape must end in the same error code as any
// other unreadable answer, not in a half-filled schedule.
TEST(DebtRepositories, MalformedAnswersAreInvalidResponses) {
    // Builds a schedule whose single row is right except for the amount, so a refusal can only be
    // about that value. The parameter is Json, which lets a case pass a number or a text.
    const auto oneRow = [](Json amount) {
        return Json{
            {"schedule", Json::array({Json{{"due_date", "2026-02-01"},
                                           {"amount", {{"amount", std::move(amount)}, {"currency", "IQD"}}}}})}};
    };
    // The two range cases lie outside a signed 64-bit integer, which ends near 9.2e18 on either
    // side. Converting such a double to an integer is undefined in C++, so the range has to be
    // checked first.
    const std::vector<std::pair<const char*, Json>> previews = {
        {"data not an object", Json::array()},
        {"no schedule", Json::object()},
        {"schedule not a list", Json{{"schedule", Json::object()}}},
        {"row without a date",
         Json{{"schedule", Json::array({Json{{"amount", {{"amount", 1}, {"currency", "IQD"}}}}})}}},
        {"row not an object", Json{{"schedule", Json::array({1})}}},
        {"amount past the range", oneRow(1e300)},
        {"amount below the range", oneRow(-1e19)},
        {"amount not a number", oneRow("1")},
    };
    for (const auto& [what, data] : previews) {
        SCOPED_TRACE(what);
        Api a;
        a.transport->answer("POST", "*", 200, fake_api::envelope(data));
        try {
            runTask(a.debts.previewSchedule(SchedulePreviewRequest{}));
            // Records the failure and lets the loop go on, so one run names each answer that was
            // wrongly accepted.
            ADD_FAILURE() << "decoded";
        } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kInvalidResponse); }
    }
    Api a;
    a.transport->answer("GET", "*", 200, fake_api::envelope(Json{{"debt_id", 9}}));
    EXPECT_THROW(runTask(a.debts.debtIdForReference("r")), ApiException) << "a debt id must be text";
}

// Encoding does not help with these ids. An empty one adds no segment, and dots are left as they
// are, so "." and ".." would be resolved as steps within the path and the request would go to
// another address.
TEST(DebtRepositories, IdsThatAreNoSegmentAreRefusedBeforeAnyRequest) {
    for (const QString& id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        Api a;
        EXPECT_ANY_THROW(runTask(a.debts.debt(id)));
        EXPECT_ANY_THROW(runTask(a.uploads.remove(id)));
        // No answer is scripted, so an exception by itself could also come from the transport. The
        // empty request list proves that the refusal came earlier.
        EXPECT_TRUE(a.transport->requests().isEmpty());
    }
}

TEST(DebtRepositories, PdfsAreBytesWithTheirQuery) {
    Api a;
    // PDF answers are raw bytes without the JSON envelope. The different endings, x and y, show
    // which of the two queued answers each call received.
    a.transport->answer("GET", "*", 200, "%PDF-1.4 x", HttpHeaders{{"Content-Type", "application/pdf"}});
    a.transport->answer("GET", "*", 200, "%PDF-1.4 y", HttpHeaders{{"Content-Type", "application/pdf"}});
    EXPECT_EQ(runTask(a.receipts.receiptPdf("e/1", ReceiptFormat::roll, AppLanguage::ar)), "%PDF-1.4 x");
    EXPECT_EQ(a.last().path, "/entries/e%2F1/receipt.pdf");
    // The roll format is sent as "80mm". The statement below has no format parameter, only the
    // language.
    EXPECT_EQ(a.last().query, (QueryParams{{"format", "80mm"}, {"lang", "ar"}}));
    EXPECT_EQ(a.last().headers.value("Accept"), "application/pdf, application/json");
    EXPECT_EQ(runTask(a.receipts.statementPdf("d1", AppLanguage::ckb)), "%PDF-1.4 y");
    EXPECT_EQ(a.last().path, "/debts/d1/statement.pdf");
    EXPECT_EQ(a.last().query, (QueryParams{{"lang", "ckb"}}));
}

// Uses a real file on disk because the upload takes a path, and the temporary directory removes it
// afterwards.
TEST(DebtRepositories, UploadSendsOnePhotoPartAndReportsOnlyKnownProgress) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpegbytes");
    // Closing writes the buffered bytes to disk before the upload opens the file by its path.
    f.close();

    Api a;
    fake_api::ScriptedOutcome o{RawResponse{200, HttpHeaders{{"Content-Type", "application/json"}},
                                            fake_api::envelope(UploadedImage{}.toJson())}};
    // Each pair is bytes sent and total. A total of 0 means the size is not known, so {3, 0} is
    // not reported, which also avoids a division by zero. The others give 4/8 = 0.5 and 8/8 = 1.0.
    o.progress = {{3, 0}, {4, 8}, {8, 8}};
    a.transport->script("POST", "/uploads", o);
    QList<double> seen;
    runTask(a.uploads.upload(path, [&](double p) { seen << p; }));
    ASSERT_TRUE(a.last().multipart);
    EXPECT_EQ(a.last().multipart->fieldName, "file");
    // The name sent is fixed: the file is p.jpg on disk, but the server sees photo.jpg.
    EXPECT_EQ(a.last().multipart->fileName, "photo.jpg");
    EXPECT_EQ(seen, (QList<double>{0.5, 1.0}));

    // A second Api with an empty request list, so that a file that does not exist can be shown to
    // fail before anything is sent.
    Api missing;
    EXPECT_ANY_THROW(runTask(missing.uploads.upload(dir.filePath("gone.jpg"))));
    EXPECT_TRUE(missing.transport->requests().isEmpty());
}

TEST(DebtRepositories, ACancelledListReadIsCancelled) {
    Api a;
    // The answer is held and never released, so the cancellation is the one thing that can end the
    // read.
    auto gate = a.transport->hold("GET", "/debts", 200, fake_api::envelope(Json::array()));
    const fw::CancelToken token;
    // A QCoro task starts running when it is called, so the read is already under way when the
    // token is cancelled on the next line.
    auto task = a.debts.debts(1, ListQuery(), token);
    token.cancel();
    try {
        runTask(std::move(task));
        FAIL() << "a cancelled read answered";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kCancelled); }
}
