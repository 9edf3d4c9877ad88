// The debt's page over the fake product API on a real socket, signed in as the demo account: a list's copy shows
// at once and the server's copy fills it; a debt waiting for her is accepted and turns active; a stale version is
// explained over the reloaded page; a debt link lands on the page and going back skips it.
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_link_screen.h"
#include "framework/platform/app_clock.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/route_helpers.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

std::shared_ptr<const AppRegistry> debtRegistry() {
    auto r = std::make_shared<AppRegistry>();
    registerDebtFeatures(*r);
    return r;
}

struct DetailApp : testing_support::LoopbackApp {
    explicit DetailApp(const QString& db, const QString& email = QStringLiteral("shilan@example.com"))
        : LoopbackApp({appRegistryProvider.overrideWithValue(debtRegistry()),
                       localDbProvider.overrideWithValue(LocalDb::openAt(db))}) {
        product.serveDemoDebts();
        signIn(email);
    }
    QList<fake_api::RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method && r.rawPath == path) out.append(r);
        return out;
    }
    // Answers the sheet opened last.
    void answerSheet(const QVariant& value) {
        ASSERT_FALSE(sheets.isEmpty());
        host.finish(sheets.last()[0].toInt(), value);
    }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
};

}  // namespace

TEST(DebtDetailEndToEnd, AListCopyShowsAtOnceAndAcceptingTurnsTheDebtActive) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite");
    Debt listed;
    listed.id = QStringLiteral("dbt_demo_4");
    listed.title = QStringLiteral("Concert tickets");
    listed.status = DebtStatus::pending;
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtAtHand(listed);
    page->setDebtId(listed.id);
    EXPECT_EQ(page->pageState(), DebtDetailScreenModel::PageState::Full);
    EXPECT_FALSE(page->showActionBar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showActionBar(); }, 10000));
    EXPECT_EQ(e.sent("GET", "/api/v1/debts/dbt_demo_4").size(), 1);
    ASSERT_EQ(page->actionBar()->count(), 2);
    EXPECT_EQ(page->actionBar()->button(1).action, "accept");
    const qint64 version = page->loaded()->version;

    page->actionBar()->trigger(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sheets.isEmpty(); }, 5000));
    EXPECT_EQ(e.sheets.last()[1].toUrl().fileName(), "AcceptDebtSheet.qml");
    e.answerSheet(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->status == DebtStatus::active; }, 10000));
    const auto accepts = e.sent("POST", "/api/v1/debts/dbt_demo_4/accept");
    ASSERT_EQ(accepts.size(), 1);
    const auto body = accepts[0].json();
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["version"].get<qint64>(), version);
    EXPECT_FALSE(body->contains("auto_accept"));  // a one-time debt
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast() == "Accepted"; }, 5000));
}

TEST(DebtDetailEndToEnd, AStaleVersionIsExplainedOverTheReloadedPage) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite");
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(QStringLiteral("dbt_demo_4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showActionBar(); }, 10000));
    e.server.script("POST", QStringLiteral("/api/v1/debts/{id}/accept"),
                    fake_api::refusal(409, "STALE_VERSION", "This debt was changed meanwhile."));
    const int reads = e.sent("GET", "/api/v1/debts/dbt_demo_4").size();
    page->actionBar()->trigger(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sheets.isEmpty(); }, 5000));
    e.answerSheet(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast() == "This was changed, please check it again"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.sent("GET", "/api/v1/debts/dbt_demo_4").size() > reads; }, 10000));
    EXPECT_EQ(page->pageState(), DebtDetailScreenModel::PageState::Full);
    EXPECT_EQ(page->loaded()->status, DebtStatus::pending);
}

TEST(DebtDetailEndToEnd, ADebtLinkLandsOnThePageAndBackSkipsIt) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/home"; }, 10000));
    const QString token = fake_api::debtLinkToken(QStringLiteral("dbt_demo_1"));
    e.router().push(QStringLiteral("/d/") + token);
    drainEvents();
    auto link = e.make<DebtLinkScreenModel>();
    link->setToken(token);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.location() == "/debts/dbt_demo_1"; }, 10000));
    EXPECT_EQ(e.sent("GET", "/api/v1/debt-links/" + token.toLatin1()).size(), 1);
    EXPECT_TRUE(e.router().pop());
    drainEvents();
    EXPECT_EQ(e.location(), "/home");
}

TEST(DebtDetailEndToEnd, SomebodyElsesReferenceIsNotYoursAndARefusedCodeSendsNothing) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite", QStringLiteral("soran@example.com"));
    auto other = e.make<DebtLinkScreenModel>();
    other->setReference(QStringLiteral("KV-1A01"));  // Shilan's and Aram's
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->state() != DebtLinkScreenModel::LinkState::Loading; }, 10000));
    EXPECT_EQ(other->state(), DebtLinkScreenModel::LinkState::NotYours);
    EXPECT_EQ(e.sent("GET", "/api/v1/debt-links/reference/KV-1A01").size(), 1);

    // A code that is no path segment of its own goes nowhere: the error view, and no request.
    const int before = e.server.requests().size();
    auto dots = e.make<DebtLinkScreenModel>();
    dots->setToken(QStringLiteral(".."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dots->state() == DebtLinkScreenModel::LinkState::Error; }, 5000));
    EXPECT_EQ(e.server.requests().size(), before);
}

// Soran's open account waits for Shilan with the switch on: her accept carries "auto_accept" and the debt turns
// active; Soran then sees it active with her setting as the other party's.
TEST(DebtDetailEndToEnd, AnOpenAccountIsAcceptedWithAutoAcceptAndTheCreatorSeesIt) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite");
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(QStringLiteral("dbt_demo_13"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showActionBar(); }, 10000));
    ASSERT_TRUE(page->loaded()->autoAccept);
    EXPECT_TRUE(page->loaded()->autoAccept->startsOn);
    ASSERT_EQ(page->actionBar()->count(), 2);
    page->actionBar()->trigger(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sheets.isEmpty(); }, 5000));
    const QVariantMap shown = e.sheets.last()[2].toMap();
    EXPECT_TRUE(shown.value("openAccount").toBool());
    EXPECT_TRUE(shown.value("autoAcceptOn").toBool());
    e.answerSheet(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->status == DebtStatus::active; }, 10000));
    const auto accepts = e.sent("POST", "/api/v1/debts/dbt_demo_13/accept");
    ASSERT_EQ(accepts.size(), 1);
    EXPECT_EQ((*accepts[0].json())["auto_accept"], true);
    ASSERT_TRUE(page->loaded()->autoAccept);
    EXPECT_TRUE(page->loaded()->autoAccept->mine);

    const Debt soran =
        e.product.world().debtFor(*e.product.world().find(QStringLiteral("dbt_demo_13")), fake_api::DemoWorld::kSoran);
    EXPECT_EQ(soran.status, DebtStatus::active);
    ASSERT_TRUE(soran.autoAccept);
    EXPECT_TRUE(soran.autoAccept->theirs);
    EXPECT_FALSE(soran.autoAccept->mine);
}

// Shilan reminded Soran of "Book fair stall" hours ago: the reminder waits until the day the server names; the
// server refuses an early one with its wait. Once the wait is over, a reminder goes out and the next wait starts.
TEST(DebtDetailEndToEnd, TheReminderWaitsAndAReminderSentStartsTheNextWait) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite");
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(QStringLiteral("dbt_demo_14"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showQuickActions() && page->loaded(); }, 10000));
    ASSERT_TRUE(page->loaded()->permissions && page->loaded()->permissions->remindAvailableAt);
    const fw::Instant wait = *page->loaded()->permissions->remindAvailableAt;
    EXPECT_GT(wait.millis(), AppClock::now().millis());
    const auto remindAt = [&](DebtQuickActionsModel* quick) {
        for (int i = 0; i < quick->count(); ++i)
            if (quick->action(i).action == "remind") return i;
        return -1;
    };
    const int remind = remindAt(page->quickActions());
    ASSERT_GE(remind, 0);
    EXPECT_FALSE(page->quickActions()->action(remind).enabled);
    EXPECT_TRUE(page->quickActions()->action(remind).caption.contains(isoDate(baghdadDate(wait))));

    // Early, the server says how long to wait.
    fake_api::RecordedRequest early;
    early.method = "POST";
    early.rawPath = "/api/v1/debts/dbt_demo_14/remind";
    const auto refused = e.product.debtWrites()->handle(early, fake_api::DemoWorld::kShilan);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);

    // The wait is over: the reminder goes out and the page shows the next wait.
    e.product.world().find(QStringLiteral("dbt_demo_14"))->remindWaits.clear();
    page->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->quickActions()->action(remind).enabled; }, 10000));
    testing_support::runCommand(page->quickActions()->trigger(remind));
    EXPECT_EQ(e.sent("POST", "/api/v1/debts/dbt_demo_14/remind").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lastToast().startsWith("Reminder sent to"); }, 5000))
        << e.lastToast().toStdString();
    EXPECT_TRUE(e.lastToast().contains("Soran Mahmoud"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->quickActions()->action(remind).enabled; }, 10000));
    EXPECT_FALSE(page->quickActions()->action(remind).caption.isEmpty());
}

// What Shilan recorded she borrowed from Soran waits for him: he accepts it on his side and Shilan's page shows it
// active, with the principal entry written.
TEST(DebtDetailEndToEnd, SoranAcceptsShilansDebtAndHerPageShowsItActive) {
    QTemporaryDir dir;
    DetailApp e(dir.path() + "/kivora.sqlite", QStringLiteral("soran@example.com"));
    auto page = e.make<DebtDetailScreenModel>();
    page->setDebtId(QStringLiteral("dbt_demo_14"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->showActionBar(); }, 10000));
    EXPECT_EQ(page->loaded()->myRole, DebtRole::lender);
    ASSERT_EQ(page->actionBar()->count(), 2);
    EXPECT_EQ(page->actionBar()->button(1).action, "accept");
    page->actionBar()->trigger(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.sheets.isEmpty(); }, 5000));
    e.answerSheet(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loaded() && page->loaded()->status == DebtStatus::active; }, 10000));
    EXPECT_FALSE((*e.sent("POST", "/api/v1/debts/dbt_demo_14/accept")[0].json()).contains("auto_accept"));

    auto& world = e.product.world();
    const fake_api::StoredDebt* stored = world.find(QStringLiteral("dbt_demo_14"));
    const Debt shilan = world.debtFor(*stored, fake_api::DemoWorld::kShilan);
    EXPECT_EQ(shilan.status, DebtStatus::active);
    EXPECT_EQ(shilan.balance.direction, BalanceDirection::iOweThem);
    EXPECT_EQ(shilan.balance.remaining.amount, 15000);
    ASSERT_EQ(stored->entries.size(), 1u);
    EXPECT_TRUE(world.entryFor(*stored, stored->entries[0], fake_api::DemoWorld::kShilan).isPrincipal);
}
