#include "app/core/data/data_refresher.h"

#include "app/core/data/account_scope.h"
#include "framework/async/microtasks.h"
#include "framework/platform/app_clock.h"

#include <chrono>

namespace {
constexpr std::chrono::microseconds kFreshFor{5'000'000};
}

RefreshTargets& RefreshTargets::global() {
    static RefreshTargets targets;
    return targets;
}

DataRefresher::DataRefresher(fw::ProviderContainer& container, RefreshTargets targets)
    : container_(container), targets_(std::move(targets)) {}

void DataRefresher::on(const DataEvent& event) {
    const bool resumed = std::holds_alternative<AppResumed>(event);
    // The resume comes just before its own reload pass, so what that pass reloads counts as fetched after it
    // even when the clock has not moved in between.
    if (resumed) lastResume_ = AppClock::now() - std::chrono::microseconds(1);
    reloadNow(keysFor(event));
    if (resumed || std::holds_alternative<BackOnline>(event)) {
        ++resumeCounter_;
        emit resumeCounterChanged(resumeCounter_);
    }
}

void DataRefresher::reloadNow(const DataKeySet& keys) {
    DataKeySet set = pending_;
    set.addAll(keys);
    for (const auto& k : thisTurn_) set.remove(k);
    pending_.clear();
    if (set.isEmpty()) return;
    if (thisTurn_.isEmpty()) {
        std::weak_ptr<bool> alive = alive_;
        fw::postMicrotask([this, alive] {
            if (alive.lock()) thisTurn_.clear();
        });
    }
    thisTurn_.addAll(set);
    markFresh(set);
    for (const auto& k : set) reload(k);
}

void DataRefresher::revalidate(const DataKeySet& keys) {
    const fw::Instant now = AppClock::now();
    for (const auto& key : keys) {
        auto it = fetchedAt_.constFind(key);
        const bool stale = it == fetchedAt_.cend() || now - *it >= kFreshFor || (lastResume_ && !(*it > *lastResume_));
        if (stale) pending_.add(key);
    }
    if (!pending_.isEmpty() && !reloadScheduled_) {
        reloadScheduled_ = true;
        std::weak_ptr<bool> alive = alive_;
        fw::postMicrotask([this, alive] {
            if (!alive.lock()) return;
            reloadScheduled_ = false;
            reloadNow({});
        });
    }
}

void DataRefresher::markFresh(const DataKeySet& keys) {
    const fw::Instant now = AppClock::now();
    for (const auto& k : keys) fetchedAt_.insert(k, now);
}

void DataRefresher::keepForAccount(fw::Ref& ref) {
    if (!AccountScope::watchAccount(ref)) return;
    fw::KeepAliveLink link = ref.keepAlive();
    kept_.push_back(link);
    std::weak_ptr<bool> alive = alive_;
    ref.onDispose([this, alive, link] {
        if (alive.lock()) std::erase(kept_, link);
    });
}

void DataRefresher::forgetAccount() {
    const auto links = kept_;
    for (auto link : links) link.close();
    kept_.clear();
    fetchedAt_.clear();
    pending_.clear();
    thisTurn_.clear();
    lastResume_.reset();
}

void DataRefresher::invalidate(const QString& target, const std::optional<QString>& id) {
    if (const auto* t = targets_.find(target); t && t->invalidate) t->invalidate(container_, id);
}

bool DataRefresher::refreshList(const QString& target, const std::optional<QString>& id) {
    if (const auto* t = targets_.find(target); t && t->refreshIfExists) return t->refreshIfExists(container_, id);
    return false;
}

void DataRefresher::reload(const DataKey& key) {
    const QString& n = key.name;
    if (key.id) {
        if (n == QStringLiteral("debt")) {
            invalidate(QStringLiteral("debtDetailProvider"), key.id);
            invalidate(QStringLiteral("installmentsProvider"), key.id);
            invalidate(QStringLiteral("confirmedPaymentsProvider"), key.id);
            refreshList(QStringLiteral("debtEntriesProvider"), key.id);
            refreshList(QStringLiteral("debtPhotosProvider"), key.id);
            refreshList(QStringLiteral("activityProvider"), key.id);
        } else if (n == QStringLiteral("change")) {
            invalidate(QStringLiteral("changeRequestDetailProvider"), key.id);
        }
        return;
    }
    if (n == QStringLiteral("dashboard")) invalidate(QStringLiteral("dashboardProvider"));
    else if (n == QStringLiteral("analytics")) invalidate(QStringLiteral("dashboardAnalyticsProvider"));
    else if (n == QStringLiteral("debtsList")) refreshList(QStringLiteral("debtsListProvider"));
    else if (n == QStringLiteral("pendingActions")) invalidate(QStringLiteral("pendingActionsProvider"));
    else if (n == QStringLiteral("allActivity")) refreshList(QStringLiteral("allActivityProvider"));
    else if (n == QStringLiteral("changeRequestLists")) {
        refreshList(QStringLiteral("changeRequestsProvider"), QStringLiteral("incoming"));
        refreshList(QStringLiteral("changeRequestsProvider"), QStringLiteral("outgoing"));
    } else if (n == QStringLiteral("receipts")) invalidateEvery(QStringLiteral("receiptProvider"));
    else if (n == QStringLiteral("friendSummaries")) invalidateEvery(QStringLiteral("friendSummaryProvider"));
    else if (n == QStringLiteral("friendDebts")) invalidateEvery(QStringLiteral("friendDebtsProvider"));
    else if (n == QStringLiteral("openDebts")) {
        invalidateEvery(QStringLiteral("debtDetailProvider"));
        invalidateEvery(QStringLiteral("installmentsProvider"));
        invalidateEvery(QStringLiteral("confirmedPaymentsProvider"));
    } else if (n == QStringLiteral("friendsList")) refreshList(QStringLiteral("friendsListProvider"));
    else if (n == QStringLiteral("friendRequests")) {
        refreshList(QStringLiteral("incomingRequestsProvider"));
        refreshList(QStringLiteral("outgoingRequestsProvider"));
    } else if (n == QStringLiteral("requestBadge")) invalidate(QStringLiteral("incomingRequestCountProvider"));
    else if (n == QStringLiteral("blockedUsers")) refreshList(QStringLiteral("blockedUsersProvider"));
    else if (n == QStringLiteral("userProfiles")) invalidateEvery(QStringLiteral("userProfileProvider"));
    else if (n == QStringLiteral("wizardFriends")) refreshList(QStringLiteral("wizardFriendsProvider"));
    else if (n == QStringLiteral("plan")) invalidate(QStringLiteral("myPlanProvider"));
    else if (n == QStringLiteral("notificationsList")) {
        // Loading the list's first page refreshes the unread count as well.
        if (!refreshList(QStringLiteral("notificationsListProvider"))) invalidate(QStringLiteral("unreadCountProvider"));
    } else if (n == QStringLiteral("unreadCount")) invalidate(QStringLiteral("unreadCountProvider"));
    else if (n == QStringLiteral("me")) {
        // The session checks that it exists and is signed in, and ignores the refresh's failure.
        if (const auto* t = targets_.find(QStringLiteral("sessionRefreshUser")); t && t->run) t->run(container_);
    } else if (n == QStringLiteral("sessions")) invalidate(QStringLiteral("mySessionsProvider"));
    else if (n == QStringLiteral("reports")) invalidateEvery(QStringLiteral("reportDataProvider"));
    else if (n == QStringLiteral("homeBanners")) invalidate(QStringLiteral("homeBannersProvider"));
    else if (n == QStringLiteral("customers")) {
        refreshList(QStringLiteral("customersListProvider"));
        invalidateEvery(QStringLiteral("customerProvider"));
    } else if (n == QStringLiteral("about")) invalidate(QStringLiteral("aboutInfoProvider"));
}
