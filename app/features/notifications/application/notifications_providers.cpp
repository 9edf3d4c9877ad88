/*
 * Feeds the notification list, the unread badge and the home banners from their repositories, and
 * carries out the user's actions on them. The list loads through fetchPage, whose first page also
 * invalidates the unread count. Marking as read and dismissing change what is shown first, then
 * call the server, then tell the data refresher so that dependent data reloads. A failed call is
 * undone or left to the next refresh, depending on the action.
 */
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/push_permission.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/data_refresher.h"
#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

#include <algorithm>
#include <limits>

QCoro::Task<NotificationsController::Response> NotificationsController::fetchPage(int page, ListQuery query,
                                                                                  fw::CancelToken token) {
    if (page == 1 && invalidateCount_) invalidateCount_();
    auto repo = repo_();
    if (!repo) throw ApiException::cancelled();
    Response response = rowsOf(co_await repo->list(page, std::move(query), std::move(token)));
    if (page > 1) {
        // New notifications on top push the server's pages down: a later page then starts with rows already
        // shown, which stay where they are, once.
        QSet<QString> shown;
        // Read after the fetch, so it reflects the rows listed by now. With 20 rows a page and 2
        // new notifications on top, page 2 begins with the former rows 19 and 20; both are dropped
        // and 18 remain.
        for (const auto& n : state().items) shown.insert(n->id);
        response.data.removeIf([&shown](const auto& n) { return shown.contains(n->id); });
    }
    co_return response;
}

std::shared_ptr<EntityCache<AppNotification>> NotificationsController::cache() const {
    return cacheIn(store_, &EntityStore::notifications);
}

const fw::NotifierProvider<NotificationsController> notificationsListProvider(
    "notificationsListProvider",
    [](fw::Ref& ref) {
        // The callback outlives this builder call, so it captures the container and not ref.
        fw::ProviderContainer* container = &ref.container();
        // The repository goes in as a function that each fetch calls, while the store is watched,
        // so a change of the store builds a new controller.
        return buildPagedList(
            ref, std::make_shared<NotificationsController>(
                     ref.reader(notificationsRepositoryProvider, std::shared_ptr<NotificationsRepository>()),
                     ref.watch(entityStoreProvider), [container] { container->invalidate(unreadCountProvider); }));
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<UnreadCount> unreadCountProvider(
    "unreadCountProvider",
    [](fw::Ref& ref) -> QCoro::Task<UnreadCount> {
        ref.read(dataRefresherProvider)->keepForAccount(ref);
        auto repo = ref.watch(notificationsRepositoryProvider);
        co_return co_await repo->unreadCount();
    },
    fw::Lifetime::WhileWatched);

int unreadBadgeOf(const fw::AsyncValue<UnreadCount>& count) {
    const auto value = count.valueOrNull();
    // A total of 3,000,000,000 becomes 2,147,483,647 and a negative one 0, so the cast to int
    // cannot overflow.
    return value ? int(std::clamp<qint64>(value->total, 0, std::numeric_limits<int>::max())) : 0;
}

// ---- Actions ----------------------------------------------------------------------------------------------

std::shared_ptr<NotificationsController> NotificationActions::existingList() const {
    // Tested first because reading the notifier would build the list when there is none.
    if (!container_->exists(notificationsListProvider)) return nullptr;
    return container_->read(notificationsListProvider.notifier());
}

QCoro::Task<void> NotificationActions::markRead(QString id) {
    const fw::Instant readAt = AppClock::now();
    // The unread test keeps the original time of a row that was already read.
    if (auto list = existingList())
        list->updateWhere([&id](const AppNotification& n) { return n.id == id && n.isUnread(); },
                          [readAt](const AppNotification& n) {
                              AppNotification copy = n;
                              copy.readAt = readAt;
                              return copy;
                          });
    try {
        auto repo = container_->read(notificationsRepositoryProvider);
        co_await repo->markRead(id);
    } catch (...) {
        // The read mark stays; the next refresh shows the server's truth.
        qDebug().noquote() << "[kivora.notifications] mark read failed:" << fw::describe(std::current_exception());
    }
    refreshBadge();
}

QCoro::Task<void> NotificationActions::markAllRead() {
    // One instant marks all rows of this step and later identifies them for the undo. A row read
    // at 09:00 keeps its time; rows marked at 10:00 are the ones reset if the server refuses.
    const fw::Instant readAt = AppClock::now();
    // Remembered because the list is looked up again after the await: it may have gone, or first
    // appeared during the call with no marks from this step.
    const bool hadList = existingList() != nullptr;
    if (auto list = existingList())
        list->updateWhere([](const AppNotification& n) { return n.isUnread(); },
                          [readAt](const AppNotification& n) {
                              AppNotification copy = n;
                              copy.readAt = readAt;
                              return copy;
                          });
    try {
        auto repo = container_->read(notificationsRepositoryProvider);
        co_await repo->markAllRead();
    } catch (...) {
        // Undo only this step: copies that a refresh brought meanwhile stay as they are.
        if (hadList)
            if (auto list = existingList())
                list->updateWhere([readAt](const AppNotification& n) { return n.readAt == readAt; },
                                  [](const AppNotification& n) {
                                      AppNotification copy = n;
                                      copy.readAt.reset();
                                      return copy;
                                  });
        refreshBadge();
        throw;
    }
    refreshBadge();
}

QCoro::Task<std::optional<QString>> NotificationActions::answer(QString id, QString action) {
    auto repo = container_->read(notificationsRepositoryProvider);
    // A failure leaves here at once: the caller gets the error and the badge is not refreshed.
    const auto response = co_await repo->answer(std::move(id), std::move(action));
    refreshBadge();
    co_return response.message;
}

void NotificationActions::refreshFor(const PushMessage& message) {
    container_->read(dataRefresherProvider)
        ->on(PushArrived{message.category(), message.debtId(), message.changeRequestId()});
}

void NotificationActions::refreshBadge() { container_->read(dataRefresherProvider)->on(NotificationsRead{}); }

const fw::Provider<std::shared_ptr<NotificationActions>> notificationActionsProvider(
    "notificationActionsProvider", [](fw::Ref& ref) { return std::make_shared<NotificationActions>(ref.container()); });

// ---- Home banners -----------------------------------------------------------------------------------------

const fw::AsyncProvider<QList<HomeBanner>> homeBannersProvider(
    "homeBannersProvider",
    [](fw::Ref& ref) -> QCoro::Task<QList<HomeBanner>> {
        ref.read(dataRefresherProvider)->keepForAccount(ref);
        auto repo = ref.watch(homeBannersRepositoryProvider);
        co_return co_await repo->list();
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<PushAccess> pushAccessProvider(
    "pushAccessProvider",
    [](fw::Ref& ref) -> QCoro::Task<PushAccess> {
        // The status is asked once per build; read instead of watch means a change of the
        // permission provider does not ask again.
        co_return co_await ref.read(notificationPermissionProvider)->status();
    },
    fw::Lifetime::WhileWatched);

void ClosedHomeBanners::add(qint64 id) {
    // Works on a copy, so the watched set changes only through setState.
    QSet<qint64> next = state();
    next.insert(id);
    setState(std::move(next));
}

void ClosedHomeBanners::remove(qint64 id) {
    QSet<qint64> next = state();
    next.remove(id);
    setState(std::move(next));
}

const fw::NotifierProvider<ClosedHomeBanners> closedHomeBannersProvider(
    "closedHomeBannersProvider",
    [](fw::Ref& ref) {
        // A change of account starts over with an empty set; the Kept lifetime holds the set while
        // nobody watches it.
        AccountScope::watchAccount(ref);
        return std::make_shared<ClosedHomeBanners>();
    },
    fw::Lifetime::Kept);

const fw::Provider<std::optional<HomeBanner>> visibleHomeBannerProvider(
    "visibleHomeBannerProvider",
    [](fw::Ref& ref) -> std::optional<HomeBanner> {
        const QSet<qint64> closed = ref.watch(closedHomeBannersProvider);
        // No loaded value counts as no banners. With banners 5, 7 and 9 and 5 closed, 7 is
        // returned; closing 7 reruns this and gives 9.
        const auto banners = ref.watch(homeBannersProvider).valueOrNull().value_or(QList<HomeBanner>{});
        for (const HomeBanner& b : banners)
            if (!closed.contains(b.id)) return b;
        return std::nullopt;
    },
    fw::Lifetime::WhileWatched);

QCoro::Task<void> HomeBannerActions::dismiss(qint64 id) {
    // Copied to a local so that nothing after the await goes through this object.
    fw::ProviderContainer* c = container_;
    // On success the id stays in the set, which keeps the banner hidden even while the old list is
    // still held.
    c->read(closedHomeBannersProvider.notifier())->add(id);
    try {
        auto repo = c->read(homeBannersRepositoryProvider);
        co_await repo->dismiss(id);
    } catch (...) {
        qDebug().noquote() << "[kivora.notifications] banner dismiss failed:" << fw::describe(std::current_exception());
        c->read(closedHomeBannersProvider.notifier())->remove(id);
    }
    c->read(dataRefresherProvider)->_reloadNow(DataKeySet{DataKey(QStringLiteral("homeBanners"))});
}

const fw::Provider<std::shared_ptr<HomeBannerActions>> homeBannerActionsProvider(
    "homeBannerActionsProvider", [](fw::Ref& ref) { return std::make_shared<HomeBannerActions>(ref.container()); });
