// The debt read providers, lists and facade over scripted repositories in a real container with the debts'
// refresh targets: what each data key reloads, the offline detail, the cache-driven updates and the facade's
// store-then-announce order.
#include "app/core/data/account_scope.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/invitations/application/invitation_claim.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/container_test.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace debts_test;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Gives each test a container whose repositories are scripted fakes, while the cache, the snapshot
// store and the providers above them are real. A test scripts a fake, watches providers, drains
// the event loop and then compares call counts or the values the providers hold. Fakes and
// container share the same objects, so an answer or failure changed in the middle of a test is
// what the next read meets. Watching already loads once, so counts are taken after that first load
// and compared as differences.
struct Providers : testing_support::ContainerTest {
    std::shared_ptr<FakeDebtsRepository> repo = std::make_shared<FakeDebtsRepository>();
    std::shared_ptr<FakeChangeRequestsRepository> changes = std::make_shared<FakeChangeRequestsRepository>();
    std::shared_ptr<FakeFriendsRepository> friends = std::make_shared<FakeFriendsRepository>();
    std::shared_ptr<FakeReceiptsRepository> receipts = std::make_shared<FakeReceiptsRepository>();
    std::shared_ptr<FakeInvitationsRepository> invitations = std::make_shared<FakeInvitationsRepository>();
    std::shared_ptr<SnapshotStore> snapshots;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    // Called whenever the refresher invalidates the dashboard: what the debt cache held at that moment.
    std::function<void()> onDashboardReload;

    void SetUp() override {
        // An in-memory database gives each test an empty snapshot store, so no saved debt leaks
        // from one test to the next.
        snapshots = std::make_shared<SnapshotStore>(LocalDb::openAt(":memory:"));
        registerDebtFeatures(*registry);
        RefreshTargets& t = registry->refreshTargets();
        // The hook runs before the dashboard is invalidated, so it sees the cache exactly as it
        // stands when the refresh is announced. Moving it below the invalidate would blur the
        // order that the accept test checks.
        t.add("dashboardProvider", {.invalidate = [this](fw::ProviderContainer& container, const auto&) {
                  if (onDashboardReload) onDashboardReload();
                  container.invalidate(dashboardProvider);
              }});
        // The container is built last because it takes the filled registry and the snapshot store
        // as override values. The fakes are passed as pointers to their base types, while the
        // fixture keeps the derived pointers to script and count with. Account 7 is the one the
        // snapshots must be saved under.
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            accountIdProvider.overrideWithValue(7),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
            changeRequestsRepositoryProvider.overrideWithValue(std::shared_ptr<ChangeRequestsRepository>(changes)),
            friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(friends)),
            receiptsRepositoryProvider.overrideWithValue(std::shared_ptr<ReceiptsRepository>(receipts)),
            invitationsRepositoryProvider.overrideWithValue(std::shared_ptr<InvitationsRepository>(invitations)),
            snapshotStoreProvider.overrideWithValue(snapshots),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        });
    }

    std::shared_ptr<EntityStore> store() { return c->read(entityStoreProvider); }
    std::shared_ptr<DebtActions> actions() { return c->read(debtActionsProvider); }
    fw::AsyncValue<Debt> detail(const QString& id) { return c->read(debtDetailProvider(id)); }
};

}  // namespace

// Three debts cover the three outcomes under a network error: d1 has only a snapshot, d2 only a
// cache entry, and d3 neither.
TEST_F(Providers, AnOfflineDetailShowsItsSnapshotElseTheCachedCopyElseTheNetworkError) {
    Debt saved = demoDebt("d1", 3);
    saved.title = "From the snapshot";
    // The account and the key must match what the detail provider looks up: the 7 from the
    // container's override and "debt:" followed by the id.
    runTask(snapshots->save(7, "debt:d1", saved.toJson()));
    Debt cached = demoDebt("d2", 2);
    cached.title = "From the list";
    store()->debts.put(std::make_shared<const Debt>(cached));
    repo->failure = ApiException::networkError();

    for (const char* id : {"d1", "d2", "d3"}) watch(debtDetailProvider(id));
    // Waits on a condition rather than draining, until d1 has its snapshot and d3 has given up.
    // The value of d2 is then asserted without a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail("d1").isLoading() && !detail("d3").isLoading(); }));
    ASSERT_TRUE(detail("d1").hasValue());
    EXPECT_EQ(detail("d1").value().title, "From the snapshot");
    EXPECT_EQ(store()->debts["d1"]->title, "From the snapshot") << "what the detail shows goes into the cache";
    ASSERT_TRUE(detail("d2").hasValue());
    EXPECT_EQ(detail("d2").value().title, "From the list");
    EXPECT_FALSE(detail("d3").hasValue());
    ASSERT_TRUE(detail("d3").hasError());
    // The provider holds the error as an exception pointer, so it has to be rethrown to look at
    // its type. Anything other than an ApiException escapes the catch and fails the test.
    try {
        std::rethrow_exception(detail("d3").error());
    } catch (const ApiException& e) { EXPECT_TRUE(e.isNetwork()); }

    // Another failure than a lost connection never reads the snapshot.
    repo->failure = ApiException(500, "SERVER_ERROR");
    // The snapshot of d1 is still stored and the cache holds a copy too, so an error here shows
    // that neither hides a server failure.
    c->invalidate(debtDetailProvider("d1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail("d1").isLoading(); }));
    EXPECT_TRUE(detail("d1").hasError());
}

// Accept has to put the server's answer in the cache first and announce second, otherwise a
// listener that reads the cache during the announcement would still find the pending debt.
TEST_F(Providers, AcceptStoresTheDebtBeforeAnnouncingAndAnOpenDetailFollowsBeforeAnyReload) {
    repo->debtsById["d4"] = demoDebt("d4", 1, DebtStatus::pending);
    // Answers a command with the debt it was given, one version higher and active: version 1 goes
    // in and version 2 comes out.
    repo->command = [](const QString&, const Debt& d) {
        Debt accepted = d;
        accepted.version = d.version + 1;
        accepted.status = DebtStatus::active;
        return envelope(accepted);
    };
    watch(debtDetailProvider("d4"));
    watch(dashboardProvider);
    drainEvents();
    ASSERT_EQ(detail("d4").value().status, DebtStatus::pending);

    // Stays empty if the dashboard is never invalidated or the cache has no d4 at that moment, so
    // the comparison below fails in both cases as well as for a wrong status.
    std::optional<DebtStatus> storedAtAnnouncement;
    onDashboardReload = [&] {
        if (auto d = store()->debts["d4"]) storedAtAnnouncement = d->status;
    };
    // With the reads held back, the new status can reach the open detail only through the cache.
    // The command itself is not held, since the accept must return while the gate is closed.
    repo->gate = fw::Completer<bool>();  // every reload waits from here on
    const Debt accepted = runTask(actions()->accept(detail("d4").value()));
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_EQ(storedAtAnnouncement, DebtStatus::active);
    // The value and the loading flag are checked together: the detail already shows version 2
    // while its own reload waits at the gate.
    EXPECT_EQ(detail("d4").valueOrNull()->status, DebtStatus::active);
    EXPECT_EQ(detail("d4").valueOrNull()->version, 2);
    EXPECT_TRUE(detail("d4").isLoading()) << "the refresher's reload is still under way";
    // Lets the held reload finish, then takes the gate away so that later reads do not wait.
    repo->gate->complete(true);
    repo->gate.reset();
}

// The list follows the cache by id: a change to a debt it shows makes it load again, and a change
// to another debt does not.
TEST_F(Providers, FriendDebtsReloadForTheirOwnDebtsOnlyAndNeverForTheirOwnPut) {
    repo->list = {demoDebt("a"), demoDebt("b")};
    watch(friendDebtsProvider(42));
    drainEvents();
    ASSERT_EQ(repo->count("debts"), 1);
    ASSERT_EQ(c->read(friendDebtsProvider(42)).value().data.size(), 2);
    // The person's id travels as a text filter value, 42 becoming "42".
    EXPECT_EQ(repo->queries.last().filter("friend"), QStringList{"42"});

    store()->debts.put(std::make_shared<const Debt>(demoDebt("c", 5)));
    drainEvents();
    EXPECT_EQ(repo->count("debts"), 1) << "an unrelated debt changed";
    // Debt b is one of the two rows loaded above, so this put counts as a change to the list. The
    // reload puts its rows in the cache in turn, and reacting to that would make it load forever.
    store()->debts.put(std::make_shared<const Debt>(demoDebt("b", 5)));
    drainEvents();
    EXPECT_EQ(repo->count("debts"), 2);
    // A second drain gives a reload caused by the first one time to show up in the count.
    drainEvents();
    EXPECT_EQ(repo->count("debts"), 2) << "the reload's own put loads nothing again";
}

// The count is a plain number even while its source is loading or has failed, so a reader needs no
// error case of its own.
TEST_F(Providers, ThePendingCountIsZeroUntilAGoodLoadAndKeepsItAfterAFailedReload) {
    watch(pendingActionCountProvider);
    EXPECT_EQ(c->read(pendingActionCountProvider), 0);
    repo->failure = ApiException::networkError();
    drainEvents();
    EXPECT_EQ(c->read(pendingActionCountProvider), 0);

    repo->failure.reset();
    repo->pending = decode<PendingActions>(fixture("pending_actions"));
    c->invalidate(pendingActionsProvider);
    drainEvents();
    EXPECT_EQ(c->read(pendingActionCountProvider), 4);

    // The source now reports the error, yet the count stays at the 4 from the last good load
    // instead of falling back to 0.
    repo->failure = ApiException::timeout();
    c->invalidate(pendingActionsProvider);
    drainEvents();
    EXPECT_TRUE(c->read(pendingActionsProvider).hasError());
    EXPECT_EQ(c->read(pendingActionCountProvider), 4);
}

// Watches a provider behind each key so that an invalidated one really loads again. The second
// debt, d2, is the control: its detail must stay untouched when d1 is named.
TEST_F(Providers, DebtChangedReloadsEveryDebtKeyAndOnlyTheNamedRecords) {
    repo->debtsById["d1"] = demoDebt("d1");
    repo->debtsById["d2"] = demoDebt("d2");
    watch(dashboardProvider);
    watch(dashboardAnalyticsProvider);
    watch(pendingActionsProvider);
    watch(receiptProvider("e1"));
    watch(friendSummaryProvider(5));
    watch(friendDebtsProvider(5));
    watch(debtDetailProvider("d1"));
    watch(debtDetailProvider("d2"));
    watch(installmentsProvider("d1"));
    watch(confirmedPaymentsProvider("d1"));
    watch(changeRequestDetailProvider("c1"));
    watch(debtsListProvider);
    watch(allActivityProvider);
    watch(changeRequestsProvider("incoming"));
    watch(changeRequestsProvider("outgoing"));
    watch(wizardFriendsProvider);
    watch(debtEntriesProvider("d1"));
    watch(debtPhotosProvider("d1"));
    watch(activityProvider("d1"));
    drainEvents();
    // These are copies, not references, so the calls made by the refresh below do not move the
    // baseline.
    const auto before = repo->calls;
    const auto changesBefore = changes->calls;
    const int friendsBefore = friends->calls;
    const int receiptsBefore = receipts->calls;

    actions()->refreshAll(QStringLiteral("d1"), QStringLiteral("c1"));
    drainEvents();
    // "debt" is asked twice per detail-less key: the list of the person's debts and the detail each read "debt(s)".
    for (const char* read : {"dashboard", "analytics", "pendingActions", "friendSummary", "installments", "attachments",
                             "activity", "allActivity"})
        EXPECT_EQ(repo->calls.value(read), before.value(read) + 1) << read;
    // Two details are watched but the count rises by one, which rules out a reload of d2.
    EXPECT_EQ(repo->calls.value("debt"), before.value("debt") + 1) << "only the named debt's detail";
    EXPECT_EQ(repo->calls.value("debts"), before.value("debts") + 2) << "the debts list and the person's debts";
    EXPECT_EQ(repo->calls.value("entries"), before.value("entries") + 2) << "the entries list and confirmed payments";
    EXPECT_EQ(changes->calls.value("get"), changesBefore.value("get") + 1);
    EXPECT_EQ(changes->calls.value("list:incoming"), changesBefore.value("list:incoming") + 1);
    EXPECT_EQ(changes->calls.value("list:outgoing"), changesBefore.value("list:outgoing") + 1);
    EXPECT_EQ(friends->calls, friendsBefore + 1);
    // No entry id was passed to the refresh, yet the receipt of e1 loads again: receipts are
    // refreshed as a whole, not by name.
    EXPECT_EQ(receipts->calls, receiptsBefore + 1);
}

TEST_F(Providers, ListsSendTheirInitialQueriesAndTheHistoryKindGoesOutAsAction) {
    watch(allActivityProvider);
    watch(wizardFriendsProvider);
    watch(activityProvider("d1"));
    drainEvents();
    EXPECT_EQ(c->read(allActivityProvider).query.sort(), "newest");
    EXPECT_EQ(friends->queries.last().sort(), "recent");

    const ListQuery photos = ListQuery().withFilter("kind", {"photos"});
    // Setting a query loads the list again, so the last query recorded by the repository is the
    // translated one.
    runTask(c->read(activityProvider("d1").notifier())->setQuery(photos));
    EXPECT_FALSE(repo->queries.last().filter("kind"));
    EXPECT_EQ(repo->queries.last().filter("action"), (QStringList{"attachments_added", "attachments_removed"}));
    EXPECT_EQ(c->read(activityProvider("d1")).query, photos) << "the list keeps what the user chose";
}

TEST(ActivityQuery, KindBecomesTheUnionOfItsActionSets) {
    // Without a kind filter the query passes through unchanged.
    EXPECT_EQ(activityApiQuery(ListQuery("x")), ListQuery("x"));
    // A kind filter with no values is left as it is and does not turn into an empty action filter.
    const ListQuery empty = ListQuery("x").withFilter("kind", {});
    EXPECT_EQ(activityApiQuery(empty), empty);
    // The kinds are given as approvals, then created, but the actions come out with created first:
    // the order sent does not depend on the order of choice.
    const ListQuery both = ListQuery("x", QString("newest"), {{"kind", {"approvals", "created"}}, {"friend", {"5"}}});
    const ListQuery sent = activityApiQuery(both);
    EXPECT_EQ(sent.search(), "x");
    EXPECT_EQ(sent.sort(), "newest");
    EXPECT_EQ(sent.filter("friend"), QStringList{"5"});
    EXPECT_FALSE(sent.filter("kind"));
    // created first, then approvals; "debt_accepted" and "debt_rejected" belong to both and come once.
    EXPECT_EQ(sent.filter("action"),
              (QStringList{"debt_created", "debt_accepted", "debt_rejected", "debt_cancelled", "entry_confirmed",
                           "entry_rejected", "change_accepted", "change_rejected"}));
}

TEST_F(Providers, ARefusalRefreshesOnlyForTheKindsThatMeanTheDebtMovedOn) {
    struct Case {
        const char* code;
        bool refreshes;
    };
    // The first five codes say that the debt on screen is out of date, so a refresh helps. The
    // last four refuse the command for reasons that loading the debt again would not change.
    const Case cases[] = {{"STALE_VERSION", true},
                          {"DEBT_READ_ONLY", true},
                          {"NOT_FOUND", true},
                          {"AMOUNT_EXCEEDS_REMAINING", true},
                          {"CHANGE_REQUEST_FAILED", true},
                          {"TOO_MANY_REQUESTS", false},
                          {"LENDING_LIMIT_REACHED", false},
                          {"NOT_FRIENDS", false},
                          {"VALIDATION_ERROR", false}};
    watch(dashboardProvider);
    watch(debtDetailProvider("d1"));
    repo->debtsById["d1"] = demoDebt("d1");
    drainEvents();
    for (const Case& k : cases) {
        // Starts at zero for each code, and the hook is set anew to count into this case's
        // variable.
        int announced = 0;
        onDashboardReload = [&] { ++announced; };
        // The status is 409 for every case, so the code alone decides whether a refresh follows.
        repo->failure = ApiException(409, QString::fromLatin1(k.code));
        const int detailReads = repo->count("debt");
        try {
            runTask(actions()->confirm(demoEntry("e1"), "d1"));
            ADD_FAILURE() << k.code << " did not fail";
        } catch (const ApiException& e) {
            EXPECT_EQ(e.code(), k.code);
            // Checked inside the catch and before any events are drained, so the announcement must
            // have been made before the exception reached the caller.
            EXPECT_EQ(announced, k.refreshes ? 1 : 0) << k.code << ": announced before the error arrived";
        }
        drainEvents();
        // The failure is still scripted while this reload runs; what counts is that the detail of
        // d1 was asked for again, not what it got.
        EXPECT_EQ(repo->count("debt"), detailReads + (k.refreshes ? 1 : 0)) << k.code << ": with the debt's id";
        repo->failure.reset();
        drainEvents(40);  // the next turn: the refresher reloads a key again
    }
}

TEST_F(Providers, WhatEachCommandStores) {
    // payByQr: the entry first, then the debt.
    Entry entry = demoEntry("e9", 2);
    Debt debt = demoDebt("d9", 4);
    repo->paid = PaidByQr{entry, debt};
    QStringList order;
    // Both listeners write into one list, which makes the order of the two puts visible. They stay
    // registered for the claims further down as well.
    auto entries = store()->entries.changes([&](const QSet<QString>&) { order << "entry"; });
    auto debts = store()->debts.changes([&](const QSet<QString>&) { order << "debt"; });
    runTask(actions()->payByQr("token"));
    EXPECT_EQ(order, (QStringList{"entry", "debt"}));

    // A claimed transfer is not cached; a claimed debt is.
    invitations->answer = ClaimedTransfer{};
    order.clear();
    runTask(claimInvitation(*c, "KV-7K3M9P", InviteClaimMethod::link));
    EXPECT_TRUE(order.isEmpty());
    invitations->answer = ClaimedDebt{demoDebt("d10")};
    runTask(claimInvitation(*c, "KV-7K3M9P", InviteClaimMethod::link));
    EXPECT_TRUE(store()->debts["d10"]);

    // A transfer's provider is invalidated only after the server took the answer.
    watch(debtTransferProvider("t1"));
    // Finishes the first load, so that the baseline taken next already includes it.
    drainEvents();
    const int reads = repo->count("transfer");
    repo->failure = ApiException(409, "STALE_VERSION");
    DebtTransfer transfer;
    transfer.id = "t1";
    // The refusal has to reach the caller, and the unchanged count below shows that the transfer
    // was not loaded again.
    EXPECT_THROW(runTask(actions()->rejectTransfer(transfer)), ApiException);
    drainEvents();
    EXPECT_EQ(repo->count("transfer"), reads);
    repo->failure.reset();
    runTask(actions()->rejectTransfer(transfer));
    drainEvents();
    EXPECT_EQ(repo->count("transfer"), reads + 1);
}

TEST_F(Providers, AChangeRequestWithoutADebtAnnouncesOnlyItsOwnId) {
    watch(changeRequestDetailProvider("c1"));
    watch(debtDetailProvider("d1"));
    repo->debtsById["d1"] = demoDebt("d1");
    drainEvents();
    ChangeRequest request = decode<ChangeRequest>(fixture("change_request"));
    request.id = "c1";
    // With no debt on the request there is no debt id to announce. The detail of d1 is watched
    // only to prove that it is left alone.
    request.debt.reset();
    const int gets = changes->calls.value("get");
    const int debtReads = repo->count("debt");
    const ChangeRequest accepted = runTask(actions()->acceptChange(request));
    EXPECT_EQ(accepted.status, ChangeStatus::accepted);
    drainEvents();
    EXPECT_EQ(changes->calls.value("get"), gets + 1);
    EXPECT_EQ(repo->count("debt"), debtReads);
}

// Guards against a lost update: a read that began before the accept brings back the old status
// after it.
TEST_F(Providers, AnAcceptRacingAPushKeepsTheNewStatus) {
    watch(changeRequestDetailProvider("c1"));
    drainEvents();
    auto status = [&] { return c->read(changeRequestDetailProvider("c1")).valueOrNull()->status; };
    ASSERT_EQ(status(), ChangeStatus::pending);

    // A push about the request: its reload asks the server, whose answer (still pending) comes late.
    changes->holdGets = true;
    c->read(dataRefresherProvider)->on(PushArrived{NotificationCategory::debts, std::nullopt, QStringLiteral("c1")});
    drainEvents();
    ASSERT_EQ(changes->held.size(), 1);
    // A copy of the request as shown while the push's read is under way, so it is still pending.
    const ChangeRequest request = *c->read(changeRequestDetailProvider("c1")).valueOrNull();
    runTask(actions()->acceptChange(request));
    EXPECT_EQ(status(), ChangeStatus::accepted);

    // The late answer, then the reload the accept asked for, in turn.
    for (qsizetype i = 0; i < changes->held.size(); ++i) {
        SCOPED_TRACE(i);
        changes->held[i].complete(true);
        drainEvents();
        EXPECT_EQ(status(), ChangeStatus::accepted);
        EXPECT_EQ(store()->changeRequests["c1"]->status, ChangeStatus::accepted);
    }
    // Without a second held get, the loop would have tested the late answer alone.
    EXPECT_GE(changes->held.size(), 2) << "the accept reloads the request";
}
