// The demo world as each ready demo account sees it, read with the app's own repositories (and so its record
// readers): every answer decodes, the two parties of a debt see its two sides, and a stranger sees nothing of it.
#include "tests/support/fake_api/demo_world.h"
#include "app/core/network/json_reader.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/receipts/data/receipts_repository.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/fake_api/welcome_routes.h"
#include "tests/tools/fake_api/demo_clients.h"

#include <QRegularExpression>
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
    } catch (const std::exception& e) { ADD_FAILURE() << what.toStdString() << ": " << e.what(); } catch (...) {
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
                // The lender alone takes payments by QR and adds charges, but on an open account either side does.
                const Debt& lender = mine.myRole == DebtRole::lender ? mine : theirs;
                const Debt& borrower = mine.myRole == DebtRole::lender ? theirs : mine;
                const bool active = mine.status == DebtStatus::active;
                EXPECT_FALSE(borrower.canReceiveByQr);
                EXPECT_EQ(borrower.permissions->canAddCharge, active && mine.type == DebtType::open);
                EXPECT_EQ(lender.permissions->canAddCharge, active);
            }
        }
    EXPECT_GE(shared, 2) << "the ready accounts share debts";
    try {
        runTask(as(DemoWorld::kSoran).debts->debt(QStringLiteral("dbt_demo_1")));  // Shilan and Aram's
        ADD_FAILURE() << "a stranger read the debt";
    } catch (const ApiException& e) { EXPECT_EQ(e.statusCode(), 404); }
}

TEST_F(World, ReadOnlyReasonsFollowTheStoredDebt) {
    const struct {
        const char* id;
        std::optional<ReadOnlyReason> reason;
    } cases[] = {
        {"dbt_demo_1", std::nullopt},                  // active
        {"dbt_demo_6", ReadOnlyReason::debtClosed},    // settled
        {"dbt_demo_8", ReadOnlyReason::debtClosed},    // rejected
        {"dbt_demo_7", ReadOnlyReason::debtArchived},  // settled and archived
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
    } catch (const ApiException& e) { EXPECT_EQ(e.statusCode(), 403); }
    const Debt accepted = runTask(shilan.debts->accept(runTask(shilan.debts->debt(made.id)), std::nullopt)).data;
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_EQ(accepted.myRole, DebtRole::borrower);
    EXPECT_EQ(runTask(soran.debts->debt(made.id)).status, DebtStatus::active);
}

TEST_F(World, TheHomesWaitingCountIsWhatThePendingActionsList) {
    api.debtWrites()->startDemo();
    for (const qint64 account : kReady) {
        SCOPED_TRACE(account);
        DemoClient c = as(account);
        const PendingActions waiting = runTask(c.debts->pendingActions());
        const PendingCounts counts = runTask(c.debts->dashboard()).pendingActions;
        EXPECT_EQ(counts.total, waiting.actionableCount());
        EXPECT_EQ(counts.debts, waiting.debts.size());
        EXPECT_EQ(counts.entries, waiting.entries.size());
        EXPECT_EQ(counts.changeRequests, waiting.changeRequests.size());
        EXPECT_EQ(counts.transfers, waiting.transfers.size());
        for (const ChangeRequest& change : waiting.changeRequests)
            EXPECT_FALSE(change.requestedByMe) << change.id.toStdString();
        for (const DebtTransfer& t : waiting.transfers)
            EXPECT_EQ(t.toUser ? t.toUser->id : 0, account) << t.id.toStdString();
    }
    // Shilan answers Soran's two debts, Aram's change request and Soran's offer of a deleted account's debt; Soran
    // answers hers; the shop answers Shilan's offer of one.
    const PendingActions shilan = runTask(as(DemoWorld::kShilan).debts->pendingActions());
    EXPECT_EQ(shilan.debts.size(), 2);
    EXPECT_EQ(runTask(as(DemoWorld::kSoran).debts->pendingActions()).debts.size(), 1);
    EXPECT_EQ(shilan.changeRequests.size(), 1);
    EXPECT_EQ(shilan.transfers.size(), 1);
    const PendingActions shop = runTask(as(DemoWorld::kNasreen).debts->pendingActions());
    EXPECT_EQ(shop.actionableCount(), 1);
    EXPECT_EQ(shop.transfers.size(), 1);
}

// One waiting item per thing to answer, with the demo running and the notifications' linked records added: the
// linked transfer offers a debt of its own, not Soran's "Camera lens" a second time.
TEST_F(World, EachThingWaitingForAnAnswerIsListedOnce) {
    api.debtWrites()->startDemo();
    fake_api::NotificationRoutes::seedRouteTargets(api.world());
    for (const qint64 account : kReady) {
        SCOPED_TRACE(account);
        DemoClient c = as(account);
        const PendingActions waiting = runTask(c.debts->pendingActions());
        QSet<QString> seen;
        const auto once = [&](const QString& what) {
            EXPECT_FALSE(seen.contains(what)) << what.toStdString() << " waits twice";
            seen.insert(what);
        };
        for (const Debt& d : waiting.debts) once(QStringLiteral("debt ") + d.id);
        for (const Entry& e : waiting.entries) once(QStringLiteral("entry ") + e.id);
        for (const ChangeRequest& r : waiting.changeRequests) once(QStringLiteral("change ") + r.id);
        // The debt on offer has no id for the one it would move to: its reference names it.
        for (const DebtTransfer& t : waiting.transfers)
            once(QStringLiteral("transfer of ") + t.debt.reference + u' ' + t.debt.title);
    }
    const DebtTransfer linked =
        runTask(as(DemoWorld::kShilan).debts->transfer(fake_api::NotificationRoutes::kRouteTransfer));
    EXPECT_EQ(linked.status, DebtTransferStatus::pending);
    EXPECT_EQ(linked.debt.title, "Camera bag");
}

// A debt made in the demo reads like a seeded one ("KV-1A01"): four upper-case letters or digits, its own.
TEST_F(World, ANewDebtsReferenceLooksLikeASeededOneAndIsItsOwn) {
    DemoClient shilan = as(DemoWorld::kShilan);
    const QRegularExpression shape(QStringLiteral("^KV-[0-9A-Z]{4}$"));
    QSet<QString> references;
    for (const Debt& d : shilan.allDebts()) references.insert(d.reference);
    for (int i = 0; i < 40; ++i) {
        const nlohmann::ordered_json body{{"type", "one_time"},
                                          {"counterparty_id", DemoWorld::kSoran},
                                          {"currency", "IQD"},
                                          {"title", "Walk lunch"},
                                          {"amount", "25000"}};
        const Debt made = runTask(shilan.debts->create(body, QStringLiteral("key-%1").arg(i))).data;
        EXPECT_TRUE(shape.match(made.reference).hasMatch()) << made.reference.toStdString();
        EXPECT_FALSE(references.contains(made.reference)) << made.reference.toStdString() << " is taken";
        references.insert(made.reference);
    }
    for (const char* id : {"debt_new_1", "debt_new_36", "dbt_inv_2", "dbtN7Kq2"}) {
        const QString reference = fake_api::createdDebtReference(QString::fromLatin1(id));
        EXPECT_TRUE(shape.match(reference).hasMatch()) << id << ": " << reference.toStdString();
    }
}

// Soran made "Concert tickets" ($90.00, waiting for Shilan) and Shilan recorded "Book fair stall" ($150.00,
// waiting for him), both lent by him: the dollars waiting to come to him are those Shilan would owe; the open
// account has no amount yet. In dinars he owes her what is left of the roof repair (the tiles were deleted).
// Nasreen's shop credit is what Shilan owes her; the shop owes Shilan half of her dollar order.
TEST_F(World, EachPartysHomeShowsItsSideOfTheSharedDebts) {
    const auto card = [](const Dashboard& d, Currency c) {
        for (const CurrencySummary& s : d.currencies)
            if (s.currency == c) return std::optional(s);
        return std::optional<CurrencySummary>();
    };
    const Dashboard shilan = runTask(as(DemoWorld::kShilan).debts->dashboard());
    const Dashboard soran = runTask(as(DemoWorld::kSoran).debts->dashboard());
    const Dashboard nasreen = runTask(as(DemoWorld::kNasreen).debts->dashboard());
    ASSERT_TRUE(card(shilan, Currency::usd) && card(soran, Currency::usd) && card(nasreen, Currency::iqd));
    EXPECT_EQ(card(soran, Currency::usd)->pendingIn.amount, 9000 + 15000);
    EXPECT_EQ(card(soran, Currency::usd)->pendingOut.amount, 0);
    EXPECT_GE(card(shilan, Currency::usd)->pendingOut.amount, 9000 + 15000);
    ASSERT_TRUE(card(soran, Currency::iqd));
    EXPECT_EQ(card(soran, Currency::iqd)->iOweThem.amount, 375000);
    EXPECT_EQ(card(soran, Currency::iqd)->theyOweMe.amount, 0);
    EXPECT_EQ(card(nasreen, Currency::iqd)->theyOweMe.amount, 270000);
    EXPECT_EQ(card(nasreen, Currency::iqd)->iOweThem.amount, 0);
    EXPECT_EQ(soran.counts.debts, 6);
    // The shop's dues are the ones Shilan pays it, now to receive.
    ASSERT_FALSE(nasreen.upcoming.isEmpty());
    for (const DueItem& due : nasreen.upcoming) {
        EXPECT_EQ(due.direction, DueDirection::receive);
        EXPECT_EQ(due.friend_.id, DemoWorld::kShilan);
    }
    const DashboardAnalytics shop = runTask(as(DemoWorld::kNasreen).debts->analytics());
    ASSERT_EQ(shop.currencies.size(), 2);
    ASSERT_EQ(shop.currencies[0].topOweMe.size(), 1);
    EXPECT_EQ(shop.currencies[0].topOweMe[0].friend_.id, DemoWorld::kShilan);
    EXPECT_TRUE(shop.currencies[0].topIOwe.isEmpty());
    ASSERT_EQ(shop.currencies[1].topIOwe.size(), 1);
    EXPECT_EQ(shop.currencies[1].topIOwe[0].friend_.id, DemoWorld::kShilan);
    EXPECT_TRUE(shop.currencies[1].topOweMe.isEmpty());
}

// The home answers of a fake that keeps its debts decoded follow a debt changed after it was decoded.
TEST_F(World, KeptDecodingsFollowAChangedDebt) {
    DemoWorld& w = api.world();
    w.keepDecoded = true;
    const auto owed = [this] {
        const Dashboard d = runTask(as(DemoWorld::kShilan).debts->dashboard());
        for (const CurrencySummary& s : d.currencies)
            if (s.currency == Currency::iqd) return s.theyOweMe.amount;
        return qint64(-1);
    };
    const qint64 before = owed();
    fake_api::StoredDebt* lent = nullptr;
    for (fake_api::StoredDebt& s : w.debts) {
        const Debt d = w.debtFor(s, s.side);
        if (s.side == DemoWorld::kShilan && d.status == DebtStatus::active && d.currency == Currency::iqd &&
            d.myRole == DebtRole::lender) {
            lent = &s;
            break;
        }
    }
    ASSERT_TRUE(lent);
    Debt changed = Debt::fromJson(JsonReader(lent->record));
    changed.balance.remaining.amount += 1000;
    lent->record = changed.toJson();
    EXPECT_EQ(owed(), before + 1000);
    w.keepDecoded = false;
    EXPECT_EQ(owed(), before + 1000);
}

TEST_F(World, ActivityIsTheAskingPartysOwn) {
    const auto events = [&](qint64 account) {
        return runTask(as(account).debts->allActivity(fw::CancelToken(), 1, ListQuery{})).data;
    };
    const QList<GlobalActivity> shilan = events(DemoWorld::kShilan), nasreen = events(DemoWorld::kNasreen);
    EXPECT_GT(shilan.size(), nasreen.size());
    ASSERT_FALSE(nasreen.isEmpty());
    for (const GlobalActivity& a : nasreen) {
        SCOPED_TRACE(a.activity.id);
        EXPECT_EQ(a.debt.id, u"dbt_demo_11");
        EXPECT_EQ(a.debt.otherParty.id, DemoWorld::kShilan);
        ASSERT_TRUE(a.activity.actor);
        EXPECT_EQ(a.activity.actor->id, DemoWorld::kNasreen);
        EXPECT_TRUE(a.activity.description.startsWith(u"You ")) << a.activity.description.toStdString();
    }
    EXPECT_TRUE(events(DemoWorld::kSoran).isEmpty()) << "none of Shilan's events are on Soran's debt";
}

// Rawa Karim's code, claimed by Soran: the debt Rawa made for someone invited is now Soran's to answer, and the
// code is spent. Nobody claims their own.
TEST_F(World, AClaimedInviteCodeMakesTheClaimerThePartyTheDebtWaitsFor) {
    const QString code = fake_api::WelcomeRoutes::kPersonalCode;
    DemoClient soran = as(DemoWorld::kSoran);
    InvitationsRepository invitations(soran.api);
    const InviterPreview inviter = runTask(invitations.lookup(code));
    EXPECT_EQ(inviter.name, "Rawa Karim");
    const auto refused = [&](QCoro::Task<ApiResponse<InviteClaim>> task) {
        try {
            runTask(std::move(task));
        } catch (const ApiException& e) { return e.code().toStdString(); }
        return std::string("claimed");
    };
    // A code of Shilan's own (as if she had shared the one of a debt she made for someone invited).
    api.world().invitations.append({QStringLiteral("KV-SHL2B01"), DemoWorld::kShilan, QStringLiteral("dbt_invite_2")});
    EXPECT_EQ(refused(InvitationsRepository(as(DemoWorld::kShilan).api)
                          .claim(QStringLiteral("KV-SHL2B01"), InviteClaimMethod::code)),
              "INVITE_OWN");

    const ApiResponse<InviteClaim> claimed = runTask(invitations.claim(code.toLower(), InviteClaimMethod::link));
    ASSERT_TRUE(std::holds_alternative<ClaimedDebt>(claimed.data));
    const Debt& debt = std::get<ClaimedDebt>(claimed.data).debt;
    EXPECT_EQ(debt.status, DebtStatus::pending);
    EXPECT_FALSE(debt.createdByMe);
    EXPECT_EQ(debt.myRole, DebtRole::borrower);
    EXPECT_EQ(debt.otherParty.name, "Rawa Karim");
    ASSERT_TRUE(debt.permissions);
    EXPECT_TRUE(debt.permissions->canAccept);
    const PendingActions waiting = runTask(soran.debts->pendingActions());
    EXPECT_TRUE(
        std::any_of(waiting.debts.begin(), waiting.debts.end(), [&](const Debt& d) { return d.id == debt.id; }));

    EXPECT_EQ(refused(invitations.claim(code, InviteClaimMethod::code)), "INVITE_NOT_FOUND");
    EXPECT_EQ(refused(InvitationsRepository(as(DemoWorld::kShilan).api).claim(code, InviteClaimMethod::code)),
              "INVITE_NOT_FOUND");
    try {
        runTask(invitations.lookup(code));
        ADD_FAILURE() << "a spent code still has an inviter";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), "INVITE_NOT_FOUND"); }
}

}  // namespace

// The demo's linked request (the one a notification opens) is a request of its own: each inbox lists every
// request once.
TEST_F(World, TheRequestsInboxListsEachRequestOnce) {
    fake_api::NotificationRoutes::seedRouteTargets(api.world());
    DemoClient shilan = as(DemoWorld::kShilan);
    for (const QString& direction : {QStringLiteral("incoming"), QStringLiteral("outgoing")}) {
        SCOPED_TRACE(direction.toStdString());
        QSet<QString> seen;
        for (int page = 1; page < 10; ++page) {
            const auto answer = runTask(shilan.changes->list({}, direction, page, ListQuery{}));
            for (const ChangeRequest& r : answer.data) {
                const QString what = (r.debt ? r.debt->id : QString()) + u'|' + QString::number(int(r.action)) + u'|' +
                                     QString::number(r.createdAt.millis());
                EXPECT_FALSE(seen.contains(what)) << what.toStdString();
                seen.insert(what);
            }
            if (answer.data.isEmpty() || !answer.pagination ||
                answer.pagination->currentPage >= answer.pagination->lastPage)
                break;
        }
    }
    EXPECT_EQ(runTask(shilan.changes->get(fake_api::NotificationRoutes::kRouteChange)).debt->id,
              fake_api::NotificationRoutes::kRouteDebt);
}
