// The demo world as each ready demo account sees it, read with the app's own repositories (and so its record
// readers): every answer decodes, the two parties of a debt see its two sides, and a stranger sees nothing of it.
#include "app/features/debts/data/receipts_repository.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/tools/fake_api/demo_clients.h"

#include <gtest/gtest.h>

namespace {

using fake_api::DemoWorld;
using fake_api_tests::DemoClient;
using testing_support::runTask;

struct World : ::testing::Test {
    fake_api::ProductApi api;
    World() {
        api.auth().addDemoAccounts();
        api.serveDemoDebts();
    }
    DemoClient as(qint64 account) { return DemoClient::inProcess(api, account); }
};

const qint64 kReady[] = {DemoWorld::kShilan, DemoWorld::kSoran, DemoWorld::kNasreen};

// Runs one read; a refusal or a record the app cannot read fails the test with what was read.
template <typename T>
std::optional<T> read(const QString& what, QCoro::Task<T> task) {
    try {
        return runTask(std::move(task));
    } catch (const std::exception& e) {
        ADD_FAILURE() << what.toStdString() << ": " << e.what();
    } catch (...) {
        ADD_FAILURE() << what.toStdString() << ": not read";
    }
    return std::nullopt;
}

TEST_F(World, EveryAnswerOfEveryReadyAccountReadsWithTheAppsRepositories) {
    for (const qint64 account : kReady) {
        SCOPED_TRACE(account);
        DemoClient c = as(account);
        ReceiptsRepository receipts(c.api);
        const QList<Debt> debts = c.allDebts();
        EXPECT_FALSE(debts.isEmpty());
        for (const Debt& d : debts) {
            const QString at = QStringLiteral("debt ") + d.id;
            read(at, c.debts->debt(d.id));
            read(at + " installments", c.debts->installments(d.id));
            read(at + " photos", c.debts->attachments(d.id, fw::CancelToken(), 1, ListQuery{}));
            read(at + " activity", c.debts->activity(d.id, fw::CancelToken(), 1, ListQuery{}));
            read(at + " summary", c.debts->friendSummary(d.otherParty.id));
            if (auto entries = read(at + " entries", c.debts->entries(d.id, 1, ListQuery{}, fw::CancelToken())))
                for (const Entry& e : entries->data)
                    if (e.status == EntryStatus::confirmed) read(e.id + " receipt", receipts.receipt(e.id));
        }
        if (auto waiting = read(QStringLiteral("pending actions"), c.debts->pendingActions()))
            for (const DebtTransfer& t : waiting->transfers) read(t.id, c.debts->transfer(t.id));
        for (const char* direction : {"incoming", "outgoing"})
            if (auto changes = read(QStringLiteral("change requests"),
                                    c.changes->list(fw::CancelToken(), QString::fromLatin1(direction), 1, ListQuery{})))
                for (const ChangeRequest& change : changes->data) read(change.id, c.changes->get(change.id));
        read(QStringLiteral("friends"), c.friends->friends(fw::CancelToken(), 1, ListQuery{}));
        read(QStringLiteral("dashboard"), c.debts->dashboard());
        read(QStringLiteral("analytics"), c.debts->analytics());
        read(QStringLiteral("activity"), c.debts->allActivity(fw::CancelToken(), 1, ListQuery{}));
    }
}

TEST_F(World, TheTwoPartiesOfADebtSeeItsTwoSidesAndNobodyElseSeesIt) {
    QMap<qint64, QMap<QString, Debt>> seen;
    for (const qint64 account : kReady)
        for (const Debt& d : as(account).allDebts()) seen[account].insert(d.id, d);
    int shared = 0;
    for (const qint64 a : kReady)
        for (const qint64 b : kReady) {
            if (a >= b) continue;
            for (const Debt& mine : seen[a]) {
                if (mine.otherParty.id != b) {
                    EXPECT_FALSE(seen[b].contains(mine.id)) << mine.id.toStdString() << " shown to " << b;
                    continue;
                }
                ASSERT_TRUE(seen[b].contains(mine.id)) << mine.id.toStdString();
                const Debt& theirs = seen[b][mine.id];
                ++shared;
                SCOPED_TRACE(mine.id.toStdString());
                EXPECT_EQ(theirs.otherParty.id, a);
                EXPECT_NE(mine.myRole, theirs.myRole);
                EXPECT_NE(mine.createdByMe, theirs.createdByMe);
                EXPECT_EQ(mine.balance.remaining, theirs.balance.remaining);
                if (mine.balance.direction == BalanceDirection::settledUp) {
                    EXPECT_EQ(theirs.balance.direction, BalanceDirection::settledUp);
                } else {
                    EXPECT_NE(mine.balance.direction, theirs.balance.direction);
                }
                ASSERT_TRUE(mine.permissions && theirs.permissions);
                // A debt waiting for an answer: its maker can take it back, the other party answers it.
                const Debt& maker = mine.createdByMe ? mine : theirs;
                const Debt& asked = mine.createdByMe ? theirs : mine;
                EXPECT_EQ(maker.permissions->canCancel, mine.status == DebtStatus::pending);
                EXPECT_EQ(asked.permissions->canAccept, mine.status == DebtStatus::pending);
                EXPECT_FALSE(maker.permissions->canAccept);
                // The lender alone adds charges and takes payments by QR.
                const Debt& lender = mine.myRole == DebtRole::lender ? mine : theirs;
                const Debt& borrower = mine.myRole == DebtRole::lender ? theirs : mine;
                EXPECT_FALSE(borrower.permissions->canAddCharge || borrower.canReceiveByQr);
                EXPECT_EQ(lender.permissions->canAddCharge, mine.status == DebtStatus::active);
            }
        }
    EXPECT_GE(shared, 2) << "the ready accounts share debts";
    try {
        runTask(as(DemoWorld::kSoran).debts->debt(QStringLiteral("dbt_demo_1")));  // Shilan and Aram's
        ADD_FAILURE() << "a stranger read the debt";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.statusCode(), 404);
    }
}

TEST_F(World, ReadOnlyReasonsFollowTheStoredDebt) {
    const struct {
        const char* id;
        std::optional<ReadOnlyReason> reason;
    } cases[] = {
        {"dbt_demo_1", std::nullopt},                   // active
        {"dbt_demo_6", ReadOnlyReason::debtClosed},     // settled
        {"dbt_demo_8", ReadOnlyReason::debtClosed},     // rejected
        {"dbt_demo_7", ReadOnlyReason::debtArchived},   // settled and archived
        {"dbt_demo_10", ReadOnlyReason::debtDeleted},
    };
    DemoClient shilan = as(DemoWorld::kShilan);
    for (const auto& c : cases) {
        const Debt d = runTask(shilan.debts->debt(QString::fromLatin1(c.id)));
        ASSERT_TRUE(d.permissions) << c.id;
        EXPECT_EQ(d.permissions->readOnlyReason, c.reason) << c.id;
        EXPECT_EQ(d.permissions->canAddPayment, !c.reason) << c.id;
    }
}

TEST_F(World, OnlyThePartyARequestWaitsForAnswersIt) {
    DemoClient soran = as(DemoWorld::kSoran);
    DemoClient shilan = as(DemoWorld::kShilan);
    const Debt made = runTask(soran.debts->debt(QStringLiteral("dbt_demo_4")));  // Soran's, waiting for Shilan
    ASSERT_TRUE(made.createdByMe);
    try {
        runTask(soran.debts->accept(made, std::nullopt));
        ADD_FAILURE() << "the maker accepted its own debt";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.statusCode(), 403);
    }
    const Debt accepted = runTask(shilan.debts->accept(runTask(shilan.debts->debt(made.id)), std::nullopt)).data;
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_EQ(accepted.myRole, DebtRole::borrower);
    EXPECT_EQ(runTask(soran.debts->debt(made.id)).status, DebtStatus::active);
}

}  // namespace
