/*
 * Exercises the entity caches with small record types in place of the product's: which of two
 * copies of a record wins, when listeners are told, and how long a record stays cached. Records go
 * in through put or putAll, which return the copy the cache settled on. They are shared pointers,
 * and a record that only the cache still holds may be dropped by prune. The later tests join the
 * store to providers, where an account change or the closing of a detail decides what stays.
 */
#include "app/core/data/entity_store.h"
#include "app/core/data/cached_detail.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

namespace {
// The optional fields tell "not sent" from "sent empty": at an equal version nullopt takes the
// cached value, while an empty list is a value of its own and stays. Comparison goes field by
// field, so two separately made copies with the same values are equal.
struct TDebt {
    QString id;
    qint64 version = 0;
    QString status;
    std::optional<QStringList> permissions;
    std::optional<int> installmentsSummary;
    bool operator==(const TDebt&) const = default;
};
struct TEntry {
    QString id;
    qint64 version = 0;
    QString note;
    bool operator==(const TEntry&) const = default;
};
// Has no version: the step orders the copies instead.
struct TChange {
    QString id;
    int step = 0;
    QString text;
    bool operator==(const TChange&) const = default;
};
struct TFriend {
    qint64 userId = 0;
    QString name;
    bool operator==(const TFriend&) const = default;
};
struct TPlain {
    QString id;
    QString text;
    bool operator==(const TPlain&) const = default;
};
// The record types the store template works on, and how it reads a key from each. Keys are texts
// throughout, so the friend with the number 12 is cached under "12".
struct Records {
    using Debt = TDebt;
    using Entry = TEntry;
    using ChangeRequest = TChange;
    using Friend = TFriend;
    using Notification = TPlain;
    static QString debtId(const TDebt& d) { return d.id; }
    static QString entryId(const TEntry& e) { return e.id; }
    static QString changeRequestId(const TChange& c) { return c.id; }
    static int changeRequestStep(const TChange& c) { return c.step; }
    static QString friendId(const TFriend& f) { return QString::number(f.userId); }
    static QString notificationId(const TPlain& n) { return n.id; }
};
using Store = BasicEntityStore<Records>;

template <typename T>
std::shared_ptr<const T> make(T v) {
    return std::make_shared<const T>(std::move(v));
}
}  // namespace

TEST(EntityStore, DebtMergeRules) {
    Store store;
    int announcements = 0;
    // The returned handle keeps the listener registered, so it stays in a variable for the whole
    // test.
    auto sub = store.debts.changes([&](const QSet<QString>&) { ++announcements; });
    store.debts.put(make(TDebt{"d", 5, "active", QStringList{"edit"}, 3}));
    EXPECT_EQ(announcements, 1);

    // A lower version is ignored and the cached copy comes back.
    auto kept = store.debts.put(make(TDebt{"d", 4, "closed", std::nullopt, std::nullopt}));
    EXPECT_EQ(kept->version, 5);
    EXPECT_EQ(kept->status, "active");
    EXPECT_EQ(announcements, 1);

    // Same version without permissions and summary: those two from the cache, the rest incoming.
    kept = store.debts.put(make(TDebt{"d", 5, "closed", std::nullopt, std::nullopt}));
    EXPECT_EQ(kept->status, "closed");
    EXPECT_EQ(kept->permissions, QStringList{"edit"});
    EXPECT_EQ(kept->installmentsSummary, 3);
    EXPECT_EQ(announcements, 2);

    // A newer copy with its own permissions keeps them; an equal copy announces nothing.
    kept = store.debts.put(make(TDebt{"d", 6, "closed", QStringList{}, 1}));
    EXPECT_EQ(kept->permissions, QStringList{});
    EXPECT_EQ(kept->installmentsSummary, 1);
    store.debts.put(make(TDebt{"d", 6, "closed", QStringList{}, 1}));
    // Three in all: the first put, the changed status at version 5, and version 6. The late
    // version 4 and the repeated version 6 add none.
    EXPECT_EQ(announcements, 3);
}

TEST(EntityStore, EntriesFriendsAndPlainCaches) {
    Store store;
    store.entries.put(make(TEntry{"e", 3, "a"}));
    EXPECT_EQ(store.entries.put(make(TEntry{"e", 2, "b"}))->note, "a");
    EXPECT_EQ(store.entries.put(make(TEntry{"e", 3, "c"}))->note, "c");  // equal version replaces

    store.friends.put(make(TFriend{12, "Aras"}));
    // ASSERT, because the next line dereferences the result, which tests false for an id that is
    // not cached.
    ASSERT_TRUE(store.friends[QStringLiteral("12")]);
    EXPECT_EQ(store.friends[QStringLiteral("12")]->name, "Aras");

    store.changeRequests.put(make(TChange{"c", 1, "accepted"}));
    EXPECT_EQ(store.changeRequests.put(make(TChange{"c", 0, "late"}))->text, "accepted") << "an earlier step";
    EXPECT_EQ(store.changeRequests.put(make(TChange{"c", 1, "again"}))->text, "again");  // the same step replaces

    store.notifications.put(make(TPlain{"n", "1"}));
    EXPECT_EQ(store.notifications.put(make(TPlain{"n", "0"}))->text, "0");  // no rule: the incoming copy
}

namespace {
const auto testAccount =
    fw::Provider<std::optional<qint64>>("testAccount", [](fw::Ref&) { return std::optional<qint64>(1); });
// A plain variable that no provider watches: changing it rebuilds nothing until accountIdProvider
// is invalidated.
std::optional<qint64> accountValue = 1;
const auto storeProvider =
    fw::Provider<std::shared_ptr<Store>>("storeProvider", [](fw::Ref& ref) { return makeEntityStore<Records>(ref); });
}  // namespace

TEST(EntityStore, ANewAccountStartsEmptyAndOldListenersHearNothing) {
    fw::ProviderContainer c({accountIdProvider.overrideWith([](fw::Ref&) { return accountValue; })});
    auto first = c.read(storeProvider);
    first->debts.put(make(TDebt{"d", 1, "a", std::nullopt, std::nullopt}));
    int heard = 0;
    auto sub = first->debts.changes([&](const QSet<QString>&) { ++heard; });

    // The value changes before the invalidation, so that the rebuild it causes reads 2.
    accountValue = 2;
    c.invalidate(accountIdProvider);
    auto second = c.read(storeProvider);
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->debts[QStringLiteral("d")]);
    // The old store still exists because first holds it. This copy is newer and different, which
    // would normally be announced, so heard staying at 0 shows that the old listener was cut off
    // with the account.
    first->debts.put(make(TDebt{"d", 2, "b", std::nullopt, std::nullopt}));
    EXPECT_EQ(heard, 0);
}

TEST(EntityStore, PruneDropsOnlyWhatNobodyHolds) {
    Store store;
    auto debt = [](const char* id, qint64 version, const char* status) {
        return make(TDebt{id, version, status, std::nullopt, std::nullopt});
    };
    int announced = 0;
    auto sub = store.debts.changes([&](const QSet<QString>&) { ++announced; });
    // Being held means having a shared_ptr outside the cache. rows holds "shown" and "gone",
    // detail holds "open", and elsewhere becomes a second holder of "shown". Once rows is cleared,
    // "gone" is the one without a holder.
    QList<std::shared_ptr<const TDebt>> rows = store.debts.putAll({debt("shown", 5, "active"), debt("gone", 1, "a")});
    // detail is not read again: it is there to keep "open" alive through both prunes.
    auto detail = store.debts.put(debt("open", 2, "active"));
    // A copy equal to the cached one comes back as the cached one: who holds it holds the cache's record.
    auto elsewhere = store.debts.put(debt("shown", 5, "active"));
    // Compares pointers, not values: the freshly made copy was given up for the cached one. Were
    // it returned instead, its holder would not protect the cached record from prune.
    EXPECT_EQ(elsewhere, store.debts[QStringLiteral("shown")]);

    store.prune();
    EXPECT_EQ(store.debts.size(), 3) << "the rows and the detail hold all three";

    rows.clear();  // the list goes; "shown" is still held elsewhere
    store.prune();
    EXPECT_TRUE(store.debts[QStringLiteral("shown")]);
    EXPECT_TRUE(store.debts[QStringLiteral("open")]);
    EXPECT_FALSE(store.debts[QStringLiteral("gone")]);

    // A held copy still wins over a late, older answer; a pruned record comes back with the next fetch.
    EXPECT_EQ(store.debts.put(debt("open", 1, "late"))->status, "active");
    // Counts from here, so that only the return of "gone" is measured. To listeners a pruned
    // record is new again, even with the version and values it had before.
    announced = 0;
    auto again = store.debts.put(debt("gone", 1, "a"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store.debts[QStringLiteral("gone")], again);
}

TEST(EntityStore, GrowthPrunesByItselfAndAReleaseSoonAfter) {
    // Timers wait for this clock, so the delayed prune runs only when the test calls advance.
    fw::ManualClock clock;
    Store store;
    auto held = store.notifications.put(make(TPlain{"held", "x"}));
    // The pointer returned by each put is dropped at once, so these 5000 are held by the cache
    // alone, while "held" has an owner outside it.
    for (int i = 0; i < 5000; ++i) store.notifications.put(make(TPlain{QString::number(i), "y"}));
    // A bound and not an exact size: growth need not prune on every put, so some unheld records
    // may still be there.
    EXPECT_LE(store.notifications.size(), 2048) << "records nobody holds do not pile up";
    EXPECT_TRUE(store.notifications[QStringLiteral("held")]);

    // A list that lets go: its rows are gone a moment after its subscription ends.
    auto rows = std::make_shared<QList<std::shared_ptr<const TPlain>>>(
        store.notifications.putAll({make(TPlain{"row1", "a"}), make(TPlain{"row2", "b"})}));
    // Leaves "held" and the two rows in the cache before the subscription starts.
    store.prune();
    // The callback captures rows by value, so the list lives on inside it after rows.reset()
    // below. Ending the subscription is what frees the rows, and it also schedules the prune.
    auto subscription = store.notifications.changes([rows](const QSet<QString>&) {});
    rows.reset();
    EXPECT_FALSE(store.isPruneScheduled());
    subscription.reset();
    EXPECT_TRUE(store.isPruneScheduled());
    EXPECT_TRUE(store.notifications[QStringLiteral("row1")]) << "not at once: the list may still be going";
    // Advancing by the full delay fires the scheduled prune. Both rows go, and "held" is the one
    // record left.
    clock.advance(Store::kPruneDelay);
    EXPECT_FALSE(store.notifications[QStringLiteral("row1")]);
    EXPECT_EQ(store.notifications.size(), 1);
}

namespace {
// A detail provider over the store's notification cache, as the debt detail is over the debt cache.
std::shared_ptr<Store> detailStore;
int detailFetches = 0;
// Loads its record through the store's cache: what the fetch returns is put there, and a later put
// under the same id shows in the detail's value. The counter tells a real fetch from a value that
// came by way of the cache.
class PlainDetail : public CachedDetail<TPlain> {
public:
    using CachedDetail::CachedDetail;

protected:
    QCoro::Task<TPlain> build(fw::Ref& ref) override {
        // The aliasing constructor: the pointer refers to the notifications member but shares
        // ownership of the whole store, so the store lives as long as someone uses the cache.
        auto cache = std::shared_ptr<EntityCache<TPlain>>(detailStore, &detailStore->notifications);
        co_return co_await fetchInto(ref, cache, [id = id()]() -> QCoro::Task<TPlain> {
            ++detailFetches;
            co_return TPlain{id, QStringLiteral("server")};
        });
    }
};
// WhileWatched makes the provider go away after its last listener, and the record it held goes
// free with it.
const auto plainDetailProvider = fw::AsyncNotifierProvider<PlainDetail>(
    "plainDetailProvider", [](fw::Ref&) { return std::make_shared<PlainDetail>(QStringLiteral("n1")); },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST(EntityStore, AnOpenDetailHoldsItsRecordAndFetchesItAgainOnceReleased) {
    detailStore = std::make_shared<Store>();
    detailFetches = 0;
    fw::ProviderContainer c;
    {
        // The block is the time the detail is open: open ends the listening when it goes out of
        // scope.
        auto open = c.listen(plainDetailProvider, [](const auto&, const auto&) {});
        // The fetch is a coroutine, so the value is there only after the pending events have run.
        testing_support::drainEvents();
        ASSERT_TRUE(c.read(plainDetailProvider).hasValue());
        detailStore->prune();
        EXPECT_TRUE(detailStore->notifications[QStringLiteral("n1")]) << "held while the detail is open";
        // A newer copy put by anyone shows in the open detail.
        detailStore->notifications.put(make(TPlain{"n1", "edited"}));
        EXPECT_EQ(c.read(plainDetailProvider).value().text, "edited");
    }
    testing_support::drainEvents();
    EXPECT_FALSE(c.exists(plainDetailProvider));
    EXPECT_TRUE(detailStore->isPruneScheduled());
    // Pruned by hand instead of waiting for the scheduled run, as this test has no manual clock.
    detailStore->prune();
    EXPECT_FALSE(detailStore->notifications[QStringLiteral("n1")]);

    auto reopened = c.listen(plainDetailProvider, [](const auto&, const auto&) {});
    testing_support::drainEvents();
    ASSERT_TRUE(c.read(plainDetailProvider).hasValue());
    // "server" and not "edited": the edited copy was in the cache only and went with the prune, so
    // reopening had to fetch.
    EXPECT_EQ(c.read(plainDetailProvider).value().text, "server");
    // One fetch for each opening. Putting the "edited" copy changed the open detail without
    // another one.
    EXPECT_EQ(detailFetches, 2);
    EXPECT_TRUE(detailStore->notifications[QStringLiteral("n1")]);
    detailStore.reset();
}
