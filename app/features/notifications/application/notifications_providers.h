#pragma once
// The notification feed's shared state: the paged list, the unread count behind every badge, the facade that
// marks notifications read, and the home banners.
#include "app/core/data/debt_entity_store.h"
#include "app/core/data/home_banners.h"
#include "app/core/lists/paged_controller.h"
#include "app/core/records/notification_models.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "app/features/notifications/domain/push_message.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class NotificationsController : public PagedController<AppNotification> {
public:
    NotificationsController(std::function<std::shared_ptr<NotificationsRepository>()> repo,
                            std::shared_ptr<EntityStore> store, std::function<void()> invalidateCount)
        : repo_(std::move(repo)), store_(std::move(store)), invalidateCount_(std::move(invalidateCount)) {}

protected:
    // Page 1 reloads the unread count first; a later page leaves out the notifications already listed.
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<AppNotification>> cache() const override;

private:
    std::function<std::shared_ptr<NotificationsRepository>()> repo_;
    std::shared_ptr<EntityStore> store_;
    std::function<void()> invalidateCount_;
};

// Released when nobody watches it.
extern const fw::NotifierProvider<NotificationsController> notificationsListProvider;
// Kept while an account is signed in.
extern const fw::AsyncProvider<UnreadCount> unreadCountProvider;
// The total of the last count loaded (kept through a failed reload), else 0.
int unreadBadgeOf(const fw::AsyncValue<UnreadCount>& count);

class NotificationActions {
public:
    explicit NotificationActions(fw::ProviderContainer& container) : container_(&container) {}

    // Marks the rows of an existing list read at once; the server's failure is swallowed. Never fails.
    QCoro::Task<void> markRead(QString id);
    // Marks the rows of an existing list read at once; on a refusal only that step is undone and the error goes
    // on to the caller.
    QCoro::Task<void> markAllRead();
    // The server's message.
    QCoro::Task<std::optional<QString>> answer(QString id, QString action);
    void refreshFor(const PushMessage& message);
    void refreshBadge();

private:
    // The list when some screen holds it; never made here.
    std::shared_ptr<NotificationsController> existingList() const;
    fw::ProviderContainer* container_;
};

extern const fw::Provider<std::shared_ptr<NotificationActions>> notificationActionsProvider;

// ---- Home banners -----------------------------------------------------------------------------------------

// The banners the user closed in this run under the current account.
class ClosedHomeBanners : public fw::Notifier<QSet<qint64>> {
public:
    void add(qint64 id);
    void remove(qint64 id);
};
extern const fw::NotifierProvider<ClosedHomeBanners> closedHomeBannersProvider;
// The first banner in the server's order that is not closed.
extern const fw::Provider<std::optional<HomeBanner>> visibleHomeBannerProvider;

class HomeBannerActions {
public:
    explicit HomeBannerActions(fw::ProviderContainer& container) : container_(&container) {}
    // Hidden at once, shown again when the server refuses; the banners reload either way. Never fails.
    QCoro::Task<void> dismiss(qint64 id);

private:
    fw::ProviderContainer* container_;
};
extern const fw::Provider<std::shared_ptr<HomeBannerActions>> homeBannerActionsProvider;
