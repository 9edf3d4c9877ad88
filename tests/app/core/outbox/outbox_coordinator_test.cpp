/*
 * Checks when the outbox coordinator starts a sync and how it re-arms its timer, first directly
 * and then through the providers that wire it up. In the fixture a real store and real
 * OutboxActions sit between the coordinator and a fake sender, so what counts is the number of
 * recorded sends and the timer state. Reactions run later on the event loop and on the database
 * worker; a test must call settle() or wait for a condition before it asserts their results.
 */
#include "outbox_fixture.h"

#include "app/core/outbox/application/outbox_coordinator.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "framework/platform/app_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <ctime>
#include <sys/time.h>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Succeeds without a script; the inherited send throws when none is queued, which would make the
// number of sends depend on test setup.
struct CountingApi : FakeOutboxApi {
    QCoro::Task<OutboxResult> send(OutboxItem item, QStringList ids) override {
        sent.append({item.id, ids});
        co_return OutboxResult{item.kind, json{{"id", "x"}}};
    }
};

struct CoordinatorFixture : StoreFixture {
    std::optional<qint64> account = 1;
    std::shared_ptr<CountingApi> api = std::make_shared<CountingApi>();
    std::shared_ptr<OutboxActions> actions;
    std::unique_ptr<OutboxCoordinator> coordinator;

    void SetUp() override {
        // AppClock is global to the process, so the coordinator and the store share one hand-moved
        // time here; TearDown puts it back for the tests that follow.
        AppClock::set(clock.fn());
        auto files = std::make_shared<OutboxFiles>([this] { return dir.path(); });
        actions = std::make_shared<OutboxActions>(
            OutboxActionsDeps{[this] { return store; }, [this] { return account; },
                              [this](std::shared_ptr<OutboxFiles>) -> std::shared_ptr<OutboxApi> { return api; },
                              [] { return true; }, files, nullptr, clock.fn(), [] { return 0.5; }});
        coordinator = std::make_unique<OutboxCoordinator>(
            actions, [] { return std::make_shared<OutboxBackground>(); }, [this] { return account; });
    }
    void TearDown() override { AppClock::reset(); }

    // Runs the coordinator's reactions to their end: its microtasks, the sync they start and the re-arming after
    // it. A round trip through the store comes back after everything the database worker had queued before it.
    void settle() {
        // One pass can leave new work behind, such as the re-arming after a sync, which the next
        // pass picks up.
        for (int round = 0; round < 3; ++round) {
            testing_support::drainEvents();
            // A failed ASSERT returns from settle() alone; the calling test records the failure
            // and goes on.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !actions->syncInFlight(); }, 5000));
            runTask(store->nextDue(1));
        }
        testing_support::drainEvents();
    }
};

}  // namespace

TEST_F(CoordinatorFixture, ASignedInStartRunsOnceAndArmsTheTimerAtLeastFiveSecondsAhead) {
    OutboxItem soon = makeItem(1, clock.now());
    // Due in 2 s, which is below the floor, so the timer is expected at 5 s.
    soon.nextAttemptAt = clock.now() + 2s;
    runTask(store->add(soon));
    coordinator->accountChanged(1);
    EXPECT_FALSE(actions->syncInFlight());  // in a later microtask, not at once
    settle();
    EXPECT_TRUE(api->sent.isEmpty());  // not due yet
    EXPECT_TRUE(coordinator->timerArmed());
    EXPECT_EQ(coordinator->timerDelay(), 5s);

    OutboxItem later = makeItem(1, clock.now() + 1s);
    later.nextAttemptAt = clock.now() + 600s;
    runTask(store->add(later));
    // With the sooner item gone, the earliest due time is 600 s ahead, above the floor, and is
    // used unchanged.
    runTask(store->discard(soon.id));
    runTask(coordinator->schedule());
    EXPECT_EQ(coordinator->timerDelay(), 600s);
}

TEST_F(CoordinatorFixture, BackOnlineSendsEvenItemsWhoseTimeLiesAheadAndSignedOutSendsNothing) {
    OutboxItem later = makeItem(1, clock.now());
    later.nextAttemptAt = clock.now() + 3600s;
    runTask(store->add(later));
    // Online before and after is no change, and resumed() sends due items alone, so the one an
    // hour ahead stays queued.
    coordinator->onlineChanged(true, true);
    coordinator->resumed();
    settle();
    EXPECT_TRUE(api->sent.isEmpty());
    // Going from offline to online ignores the waiting time, and the same item is sent.
    coordinator->onlineChanged(false, true);
    settle();
    EXPECT_EQ(api->sent.size(), 1);

    // This item is due at once, so the count staying at 1 can come only from the missing account.
    runTask(store->add(makeItem(1, clock.now())));
    account.reset();
    coordinator->resumed();
    coordinator->itemsChanged();
    settle();
    EXPECT_EQ(api->sent.size(), 1);
    EXPECT_FALSE(coordinator->timerArmed());
}

TEST(OutboxProviders, WithoutADatabaseTheStoresAreAbsent) {
    fw::ProviderContainer bare;
    try {
        bare.read(localDbProvider);
        FAIL();
    } catch (const std::exception& e) { EXPECT_STREQ(e.what(), "localDbProvider must be overridden"); }
    // A missing database gives a null store here, not an exception, so code reading this provider
    // must check for null.
    EXPECT_EQ(bare.read(outboxStoreProvider), nullptr);

    QTemporaryDir dir;
    fw::ProviderContainer supplied({localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/k.sqlite"))});
    EXPECT_NE(supplied.read(outboxStoreProvider), nullptr);
}

TEST(OutboxProviders, TheItemsFollowTheSignedInAccount) {
    QTemporaryDir dir;
    auto db = LocalDb::openAt(dir.path() + "/k.sqlite");
    runTask(OutboxStore(db).add(makeItem(5, fw::Instant::fromMicros(1'000'000))));
    fw::ProviderContainer c({localDbProvider.overrideWithValue(db), accountIdProvider.overrideWithValue(5)});
    // The first read comes before the database has answered, hence loading; the listener below
    // catches the later value.
    EXPECT_TRUE(c.read(outboxItemsProvider).isLoading());
    std::optional<fw::AsyncValue<QList<OutboxItem>>> last;
    // Keep the subscription in a variable: the updates are awaited through it.
    auto sub = c.listen(outboxItemsProvider, [&](const auto&, const auto& v) { last = v; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return last && last->hasValue(); }, 5000));
    EXPECT_EQ(last->value().size(), 1);
}

TEST(OutboxProviders, TheCoordinatorRunsTheSignedInAccountsQueueAtStart) {
    QTemporaryDir dir;
    // A process-wide setting that points into this test's folder; it is cleared at the end, before
    // the folder is removed.
    fw::AppFolders::setRootForTests(dir.path());
    auto db = LocalDb::openAt(dir.path() + "/k.sqlite");
    // One second in the past, so the item is already due when the coordinator starts.
    OutboxItem item = makeItem(5, AppClock::now() - std::chrono::seconds(1));
    runTask(OutboxStore(db).add(item));
    // Photos an earlier run copied for a write whose row never came.
    const QString orphan = OutboxFiles([] { return fw::AppFolders::support(); }).itemFolder(newOutboxId());
    ASSERT_TRUE(QDir().mkpath(orphan));
    // Sets the folder's times back by 120 s, so it does not look like one just made for a write
    // still under way.
    const timeval twoMinutesAgo[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimes(QFile::encodeName(orphan).constData(), twoMinutesAgo), 0);
    auto api = std::make_shared<CountingApi>();
    fw::ProviderContainer c({localDbProvider.overrideWithValue(db), accountIdProvider.overrideWithValue(5),
                             outboxSenderProvider.overrideWithValue(
                                 [api](std::shared_ptr<OutboxFiles>) -> std::shared_ptr<OutboxApi> { return api; })});
    // Reading the provider is all it takes: no account change or resume is signalled, yet the item
    // is sent and the orphan folder removed.
    auto coordinator = c.read(outboxCoordinatorProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return api->sent.size() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(orphan); }, 5000));
    auto actions = c.read(outboxActionsProvider);
    // The send is recorded before the sync has finished, so wait for its end too; otherwise work
    // would still be running while the database and folder go away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !actions->syncInFlight(); }, 5000));
    runTask(OutboxStore(db).nextDue(5));  // the re-arming after the sync has read the store
    testing_support::drainEvents();
    fw::AppFolders::setRootForTests({});
}
