#pragma once
// The signed-in account's newest copy of every debt, entry, change request, friend and notification the app has
// seen, one cache per type. The store only decides which copy wins; announcing data events is the refresher's.
//
// The record types come in through a traits type R:
//   R::Debt, R::Entry, R::ChangeRequest, R::Friend, R::Notification and the key functions
//   R::debtId, R::entryId, R::changeRequestId, R::friendId (the user id as decimal text), R::notificationId.
// R::Debt has `version`, `permissions` and `installmentsSummary` (both optional); R::Entry has `version`;
// R::changeRequestStep gives how far a change request has come (waiting, accepted, ended: a request never goes back).
// The domain defines `using EntityStore = BasicEntityStore<its traits>` and its `entityStoreProvider` with
// makeEntityStore below.
//
// A copy stays while an open list, page or provider holds it; a short while after one of them lets go, the copies
// nobody holds any more are dropped (a tray app runs for weeks), and a later fetch puts them back.
#include "app/core/data/account_scope.h"
#include "app/core/lists/entity_cache.h"
#include "framework/platform/app_timer.h"

#include <chrono>
#include <memory>

template <typename R>
class BasicEntityStore {
public:
    using Debt = typename R::Debt;
    using Entry = typename R::Entry;
    using DebtPtr = std::shared_ptr<const Debt>;
    using EntryPtr = std::shared_ptr<const Entry>;

    EntityCache<Debt> debts{&R::debtId, &BasicEntityStore::mergeDebt};
    EntityCache<Entry> entries{&R::entryId, &BasicEntityStore::mergeEntry};
    EntityCache<typename R::ChangeRequest> changeRequests{&R::changeRequestId, &BasicEntityStore::mergeChangeRequest};
    EntityCache<typename R::Friend> friends{&R::friendId};
    EntityCache<typename R::Notification> notifications{&R::notificationId};

    // After the last release, long enough for the released list or provider to be gone.
    static constexpr std::chrono::milliseconds kPruneDelay{1000};

    BasicEntityStore() {
        pruneTimer_.setSingleShot(true);
        pruneTimer_.setInterval(kPruneDelay);
        QObject::connect(&pruneTimer_, &fw::AppTimer::timeout, [this] { prune(); });
        debts.onRelease([this] { pruneTimer_.start(); });
        entries.onRelease([this] { pruneTimer_.start(); });
        changeRequests.onRelease([this] { pruneTimer_.start(); });
        friends.onRelease([this] { pruneTimer_.start(); });
        notifications.onRelease([this] { pruneTimer_.start(); });
    }
    BasicEntityStore(const BasicEntityStore&) = delete;
    BasicEntityStore& operator=(const BasicEntityStore&) = delete;

    // Drops every copy no open list, page or provider holds.
    void prune() {
        debts.prune();
        entries.prune();
        changeRequests.prune();
        friends.prune();
        notifications.prune();
    }
    bool isPruneScheduled() const { return pruneTimer_.isActive(); }

    // A lower version keeps the cached copy; otherwise the incoming copy, with the cached permissions and
    // installment summary where the incoming copy has none.
    static DebtPtr mergeDebt(const DebtPtr& cached, const DebtPtr& incoming) {
        if (incoming->version < cached->version) return cached;
        if (incoming->permissions && incoming->installmentsSummary) return incoming;
        auto merged = std::make_shared<Debt>(*incoming);
        if (!merged->permissions) merged->permissions = cached->permissions;
        if (!merged->installmentsSummary) merged->installmentsSummary = cached->installmentsSummary;
        return merged;
    }
    // A lower version keeps the cached copy.
    static EntryPtr mergeEntry(const EntryPtr& cached, const EntryPtr& incoming) {
        return incoming->version < cached->version ? cached : incoming;
    }

    // A copy from an earlier step keeps the cached copy (a late answer from before an accept or a rejection).
    static std::shared_ptr<const typename R::ChangeRequest> mergeChangeRequest(
        const std::shared_ptr<const typename R::ChangeRequest>& cached,
        const std::shared_ptr<const typename R::ChangeRequest>& incoming) {
        return R::changeRequestStep(*incoming) < R::changeRequestStep(*cached) ? cached : incoming;
    }

    // Closes the five change streams.
    void dispose() {
        pruneTimer_.stop();
        debts.dispose();
        entries.dispose();
        changeRequests.dispose();
        friends.dispose();
        notifications.dispose();
    }

private:
    // Last, so that it goes first: no prune runs on caches being destroyed.
    fw::AppTimer pruneTimer_;
};

// The build of entityStoreProvider: a new, empty store for each signed-in account; the old one is disposed
// when the account changes (the provider is rebuilt) or the container disposes it.
template <typename R>
std::shared_ptr<BasicEntityStore<R>> makeEntityStore(fw::Ref& ref) {
    AccountScope::watchAccount(ref);
    auto store = std::make_shared<BasicEntityStore<R>>();
    ref.onDispose([store] { store->dispose(); });
    return store;
}
