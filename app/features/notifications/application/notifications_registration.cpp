/*
 * Plugs the notifications feature into the app registry, one registration call after another.
 * Long-lived services, refresh targets, the unread badge, QML screens and sign-out steps are
 * handed over as providers, callbacks or paths. The unread count is both a refresh target and the
 * badge's source, so a refreshed count reaches the badge.
 */
#include "app/features/notifications/application/notifications_registration.h"

#include "app/core/data/home_banners.h"
#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/notifications/application/app_icon_badge.h"
#include "app/features/notifications/application/desktop_notifications.h"
#include "app/features/notifications/application/notifications_ports.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/notifications_sign_out.h"
#include "app/features/notifications/application/push_coordinator.h"

void registerNotifications(AppRegistry& registry) {
    // pushLockOnProvider later takes this port from the registry.
    registry.needs<PushLockPorts>();
    registry.addService(LongLivedService::pushCoordinator, "push coordinator", pushCoordinatorProvider);
    registry.addService(LongLivedService::appIconBadge, "app-icon badge", appIconBadgeProvider);
    registry.addService(LongLivedService::desktopNotifications, "desktop notifications", desktopNotificationsProvider);
    RefreshTargets& targets = registry.refreshTargets();
    targets.addProvider(homeBannersProvider);
    targets.addProvider(unreadCountProvider);
    addList(targets, notificationsListProvider, "[kivora.notifications] list refresh");
    // Watching, rather than reading once, ties the badge to later changes of the count.
    registry.setBadge(Badge::unread, [](fw::Ref& ref) { return unreadBadgeOf(ref.watch(unreadCountProvider)); });
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Notifications/");
    registry.addScreen(Screen::notifications, base + QStringLiteral("NotificationsScreen.qml"));
    registry.addScreen(Screen::notificationLink, base + QStringLiteral("NotificationLinkScreen.qml"));
    registry.addScreen(Screen::notificationSettings, base + QStringLiteral("NotificationSettingsScreen.qml"));
    // The temporary vector lives until the loop ends, so its elements can be moved out. Each
    // lambda returns a copy of its work and can therefore be called again.
    for (SignOutWork& work : notificationsSignOutWork())
        registry.addSignOutStep([work = std::move(work)](fw::Ref&) { return work; });
}
