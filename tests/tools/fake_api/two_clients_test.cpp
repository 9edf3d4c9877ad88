// Two clients over one fake product API on a loopback socket, each signed in with its own demo account: what one
// side does, the other side sees from the same world.
#include "app/core/debts/domain/change_logic.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "app/features/qr/domain/qr_payload.h"
#include "app/features/receipts/data/receipts_repository.h"
#include "app/features/transfers/presentation/transfer_views.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/tools/fake_api/demo_clients.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using fake_api::DemoWorld;
using fake_api_tests::DemoClient;
using testing_support::runTask;

std::optional<Debt> waitingIn(const PendingActions& p, const QString& id) {
    for (const Debt& d : p.debts)
        if (d.id == id) return d;
    return std::nullopt;
}

TEST(TwoClients, ADebtShilanMakesForSoranWaitsForHimAndHisAcceptanceReachesHer) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi api(server);
    api.auth().addDemoAccounts();
    api.serveDemoDebts();
    DemoClient shilan = DemoClient::signedIn(server.apiUrl(), std::make_shared<QtTransport>(), "shilan@example.com");
    DemoClient soran = DemoClient::signedIn(server.apiUrl(), std::make_shared<QtTransport>(), "soran@example.com");

    const nlohmann::ordered_json body{{"type", "one_time"}, {"counterparty_id", DemoWorld::kSoran},
                                      {"currency", "IQD"},  {"title", "Books"},
                                      {"amount", "25000"},  {"due_date", "2027-02-01"}};
    const Debt made = runTask(shilan.debts->create(body, QStringLiteral("key-books"))).data;
    EXPECT_EQ(made.status, DebtStatus::pending);
    EXPECT_EQ(made.myRole, DebtRole::lender);
    EXPECT_EQ(made.otherParty.id, DemoWorld::kSoran);

    // Soran, on his own client: the debt waits for him, from Shilan, with his answer to give.
    const std::optional<Debt> waiting = waitingIn(runTask(soran.debts->pendingActions()), made.id);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->otherParty.id, DemoWorld::kShilan);
    EXPECT_EQ(waiting->otherParty.name, "Shilan Aziz");
    EXPECT_EQ(waiting->myRole, DebtRole::borrower);
    EXPECT_FALSE(waiting->createdByMe);
    ASSERT_TRUE(waiting->permissions);
    EXPECT_TRUE(waiting->permissions->canAccept);
    EXPECT_FALSE(waiting->permissions->canCancel);
    bool listed = false;
    for (const Debt& d : soran.allDebts()) listed = listed || (d.id == made.id && d.status == DebtStatus::pending);
    EXPECT_TRUE(listed) << "in his debts list as pending";
    EXPECT_FALSE(waitingIn(runTask(shilan.debts->pendingActions()), made.id)) << "it waits for Soran, not for her";

    const Debt accepted = runTask(soran.debts->accept(*waiting, std::nullopt)).data;
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_FALSE(waitingIn(runTask(soran.debts->pendingActions()), made.id));

    // Shilan's client reads the same debt, accepted, from her side.
    const Debt hers = runTask(shilan.debts->debt(made.id));
    EXPECT_EQ(hers.status, DebtStatus::active);
    EXPECT_EQ(hers.version, accepted.version);
    EXPECT_EQ(hers.myRole, DebtRole::lender);
    ASSERT_TRUE(hers.permissions);
    EXPECT_FALSE(hers.permissions->canCancel);
    EXPECT_TRUE(hers.permissions->canAddCharge);

    // Two sign-ins, two bearers: nothing went through a shared token.
    QSet<QString> bearers;
    for (const auto& r : server.requests())
        if (!r.bearer().isEmpty()) bearers.insert(r.bearer());
    EXPECT_EQ(bearers.size(), 2);
}

// Two clients on one world with the demo's own records (as scripts/run starts it).
struct DemoSides {
    fake_api::FakeApiServer server;
    fake_api::ProductApi api{server};
    DemoSides() {
        EXPECT_TRUE(server.start());
        api.auth().addDemoAccounts();
        api.serveDemoDebts();
        api.debtWrites()->startDemo();
    }
    DemoClient signIn(const char* email) {
        return DemoClient::signedIn(server.apiUrl(), std::make_shared<QtTransport>(), QString::fromLatin1(email));
    }
};

template <typename T>
ApiException errorOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const ApiException& e) { return e; }
    ADD_FAILURE() << "no ApiException";
    return ApiException::invalidResponse();
}

std::optional<DebtTransfer> offeredIn(const PendingActions& p, const QString& id) {
    for (const DebtTransfer& t : p.transfers)
        if (t.id == id) return t;
    return std::nullopt;
}

QList<AppNotification> feedOf(const DemoClient& c) {
    return runTask(NotificationsRepository(c.api).list(1, ListQuery())).data;
}

// Nasreen is offered the debt Shilan had with a deleted account: she answers it (the debt carries no id of hers
// yet), sees who would owe whom from her own side, and once she accepts, both of them hold the same debt.
TEST(TwoClients, AMovedDebtIsAcceptedByThePersonOfferedItAndBothSidesThenHoldIt) {
    DemoSides demo;
    DemoClient shilan = demo.signIn("shilan@example.com");
    DemoClient nasreen = demo.signIn("nasreen@example.com");

    const std::optional<DebtTransfer> offered = offeredIn(runTask(nasreen.debts->pendingActions()), "trf_demo_1");
    ASSERT_TRUE(offered);
    EXPECT_TRUE(transferAnswerable(*offered));
    EXPECT_FALSE(offered->debt.id.has_value());
    EXPECT_EQ(offered->requestedBy.id, DemoWorld::kShilan);
    EXPECT_TRUE(offered->fromUser.isDeleted) << "the account Nasreen replaces, not Shilan's";
    EXPECT_NE(offered->fromUser.id, DemoWorld::kShilan);
    // Shilan lent the money: Nasreen would owe her.
    EXPECT_EQ(offered->debt.balance.direction, BalanceDirection::iOweThem);
    // Shilan sees her own request with the debt she holds, and cannot answer it herself.
    const DebtTransfer asked = runTask(shilan.debts->transfer("trf_demo_1"));
    EXPECT_EQ(asked.debt.id, "dbt_demo_orphan2");
    EXPECT_EQ(asked.debt.balance.direction, BalanceDirection::theyOweMe);
    EXPECT_FALSE(transferAnswerable(asked));

    const Debt taken = runTask(nasreen.debts->acceptTransfer("trf_demo_1")).data;
    EXPECT_EQ(taken.id, "dbt_demo_orphan2");
    EXPECT_EQ(taken.otherParty.id, DemoWorld::kShilan);
    EXPECT_EQ(taken.myRole, DebtRole::borrower);
    const Debt hers = runTask(shilan.debts->debt("dbt_demo_orphan2"));
    EXPECT_EQ(hers.otherParty.id, DemoWorld::kNasreen);
    EXPECT_FALSE(hers.transfer && hers.transfer->status == DebtTransferStatus::pending);
    EXPECT_EQ(runTask(shilan.debts->transfer("trf_demo_1")).status, DebtTransferStatus::accepted);
    EXPECT_FALSE(offeredIn(runTask(nasreen.debts->pendingActions()), "trf_demo_1"));
    EXPECT_EQ(errorOf(nasreen.debts->acceptTransfer("trf_demo_1")).code(), "TRANSFER_NOT_PENDING");
}

// Soran offers Shilan the camera lens of a deleted account; she rejects it and nothing changes for either of them
// but the offer's state. A debt with a live account is not movable at all; one with a deleted account is, to a friend.
TEST(TwoClients, ARejectedMoveLeavesTheDebtAsItWasAndOnlyDeletedAccountsDebtsMove) {
    DemoSides demo;
    DemoClient shilan = demo.signIn("shilan@example.com");
    DemoClient soran = demo.signIn("soran@example.com");

    const std::optional<DebtTransfer> offered = offeredIn(runTask(shilan.debts->pendingActions()), "trf_demo_2");
    ASSERT_TRUE(offered);
    EXPECT_TRUE(transferAnswerable(*offered));
    EXPECT_EQ(offered->requestedBy.id, DemoWorld::kSoran);
    EXPECT_EQ(offered->debt.balance.direction, BalanceDirection::iOweThem);
    EXPECT_EQ(runTask(shilan.debts->rejectTransfer("trf_demo_2")).data.status, DebtTransferStatus::rejected);
    const Debt his = runTask(soran.debts->debt("dbt_demo_lens"));
    EXPECT_TRUE(his.otherParty.isDeleted);
    EXPECT_EQ(his.transfer ? his.transfer->status : DebtTransferStatus::pending, DebtTransferStatus::rejected);
    EXPECT_EQ(errorOf(shilan.debts->debt("dbt_demo_lens")).code(), "NOT_FOUND");

    const Debt live = runTask(shilan.debts->debt("dbt_demo_1"));
    ASSERT_TRUE(live.permissions);
    EXPECT_FALSE(live.permissions->canTransfer) << "Aram's account is not deleted";
    EXPECT_EQ(errorOf(shilan.debts->requestTransfer("dbt_demo_1", DemoWorld::kSoran, std::nullopt)).code(),
              "FORBIDDEN");
    const Debt moved = runTask(shilan.debts->requestTransfer("dbt_demo_orphan", DemoWorld::kSoran, std::nullopt)).data;
    ASSERT_TRUE(moved.transfer);
    const std::optional<DebtTransfer> toSoran = offeredIn(runTask(soran.debts->pendingActions()), moved.transfer->id);
    ASSERT_TRUE(toSoran);
    EXPECT_TRUE(transferAnswerable(*toSoran));
    EXPECT_EQ(toSoran->debt.balance.direction, BalanceDirection::iOweThem);
}

// What one side does to a shared debt reaches the other side's notifications, newest first, from the one who did it;
// a new debt keeps the due date it was made with and is dated the day it was made.
TEST(TwoClients, EveryAnswerOfOneSideReachesTheOtherSidesFeed) {
    DemoSides demo;
    DemoClient shilan = demo.signIn("shilan@example.com");
    DemoClient soran = demo.signIn("soran@example.com");
    const auto newest = [](const DemoClient& c) {
        const QList<AppNotification> feed = feedOf(c);
        return feed.isEmpty() ? AppNotification{} : feed.first();
    };
    const auto expectNews = [&](const DemoClient& reader, const char* type, qint64 actor) {
        const AppNotification n = newest(reader);
        EXPECT_EQ(n.type, QString::fromLatin1(type));
        EXPECT_EQ(n.actor ? n.actor->id : 0, actor) << type;
        EXPECT_FALSE(n.title.isEmpty()) << type;
        EXPECT_FALSE(n.readAt.has_value()) << type;
    };
    const fw::Instant before = fw::Instant::fromMillis(QDateTime::currentMSecsSinceEpoch() - 60'000);
    const auto make = [&](const char* title, const char* key) {
        const nlohmann::ordered_json body{{"type", "one_time"}, {"counterparty_id", DemoWorld::kSoran},
                                          {"currency", "IQD"},  {"title", title},
                                          {"amount", "25000"},  {"due_date", "2027-02-01"}};
        return runTask(shilan.debts->create(body, QString::fromLatin1(key))).data;
    };

    const Debt books = make("Books", "key-books");
    EXPECT_GE(books.createdAt.millis(), before.millis());
    expectNews(soran, "debt_created", DemoWorld::kShilan);
    const Debt accepted = runTask(soran.debts->accept(runTask(soran.debts->debt(books.id)), std::nullopt)).data;
    expectNews(shilan, "debt_accepted", DemoWorld::kSoran);
    for (const Debt& seen : {accepted, runTask(shilan.debts->debt(books.id))}) {
        EXPECT_EQ(seen.dueDate, QDate(2027, 2, 1));
        EXPECT_EQ(seen.nextDueDate, QDate(2027, 2, 1)) << "the header and the list show when it is due";
        EXPECT_EQ(seen.createdAt, books.createdAt);
    }
    runTask(soran.debts->reject(runTask(soran.debts->debt(make("Lamp", "key-lamp").id))));
    expectNews(shilan, "debt_rejected", DemoWorld::kSoran);

    // Soran pays twice; Shilan confirms one payment and rejects the other.
    const auto pay = [&](const char* key) {
        const nlohmann::ordered_json body{
            {"kind", "payment"}, {"amount", "5000"}, {"occurred_at", isoDate(baghdadToday()).toStdString()}};
        return runTask(soran.debts->recordEntry(books.id, body, QString::fromLatin1(key))).data;
    };
    const Entry first = pay("key-pay-1");
    const Entry second = pay("key-pay-2");
    const auto hersOf = [&](const Entry& e) {
        for (const Entry& mine : runTask(shilan.debts->entries(books.id, 1, ListQuery(), fw::CancelToken())).data)
            if (mine.id == e.id) return mine;
        return e;
    };
    runTask(shilan.debts->confirmEntry(hersOf(first)));
    expectNews(soran, "entry_confirmed", DemoWorld::kShilan);
    runTask(shilan.debts->rejectEntry(hersOf(second), QStringLiteral("Not received")));
    expectNews(soran, "entry_rejected", DemoWorld::kShilan);

    // Soran asks for more time; Shilan says no.
    const ChangeRequest asked =
        runTask(
            soran.changes->create(books.id, ChangeBodies::extendDueDate(QDate(2027, 3, 1), QStringLiteral("Salary"))))
            .data;
    runTask(shilan.changes->reject(runTask(shilan.changes->get(asked.id)), QStringLiteral("No")));
    expectNews(soran, "change_rejected", DemoWorld::kShilan);

    // A transfer's answer reaches the one who asked.
    DemoClient nasreen = demo.signIn("nasreen@example.com");
    runTask(nasreen.debts->rejectTransfer("trf_demo_1"));
    expectNews(shilan, "transfer_rejected", DemoWorld::kNasreen);
}

// The codes the demo hands out are ones the app's scanner reads: a payment code made on a debt and every seeded
// one, and a receipt's QR code, which opens the debt it belongs to.
TEST(TwoClients, ThePaymentCodesAndTheReceiptQrAreOnesTheScannerReads) {
    DemoSides demo;
    DemoClient shilan = demo.signIn("shilan@example.com");
    const PaymentQrCode made =
        runTask(shilan.debts->createPaymentQr("dbt_demo_1", Money(10000, Currency::iqd), std::nullopt));
    ASSERT_TRUE(made.url);
    QStringList codes{*made.url};
    for (const char* seeded : {"pqdemosettlelaptop01", "pqdemopartshopcredit", "pqdemoexpiredcode001",
                               "pqdemousedcode000001", "pqdemoothercode00001"})
        codes << QStringLiteral("kivora://pq/") + QString::fromLatin1(seeded);
    for (const QString& code : codes) {
        const std::optional<QrTarget> read = parseQrTarget(code);
        EXPECT_TRUE(read && std::holds_alternative<PaymentQr>(*read)) << code.toStdString();
    }
    EXPECT_FALSE(runTask(shilan.debts->payByQr(QStringLiteral("pqdemopartshopcredit"))).entry.id.isEmpty());

    QString confirmed;
    for (const Entry& e : runTask(shilan.debts->entries("dbt_demo_1", 1, ListQuery(), fw::CancelToken())).data)
        if (e.status == EntryStatus::confirmed) confirmed = e.id;
    ASSERT_FALSE(confirmed.isEmpty());
    const Receipt receipt = runTask(ReceiptsRepository(shilan.api).receipt(confirmed));
    const std::optional<QrTarget> read = parseQrTarget(receipt.qrPayload);
    ASSERT_TRUE(read && std::holds_alternative<DebtLinkQr>(*read)) << receipt.qrPayload.toStdString();
    EXPECT_EQ(runTask(shilan.debts->debtIdForLink(std::get<DebtLinkQr>(*read).token)), "dbt_demo_1");
}

}  // namespace
