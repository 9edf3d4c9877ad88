#include "app/features/notifications/application/notifications_registration.h"

#include "app/core/data/home_banners.h"
#include "app/core/registry/app_registry.h"
#include "app/features/notifications/application/app_icon_badge.h"
#include "app/features/notifications/application/desktop_notifications.h"
#include "app/features/notifications/application/notifications_sign_out.h"
#include "app/features/notifications/application/push_coordinator.h"

void registerNotifications(AppRegistry& registry) {
    registry.addService(LongLivedService::pushCoordinator, "push coordinator", pushCoordinatorProvider);
    registry.addService(LongLivedService::appIconBadge, "app-icon badge", appIconBadgeProvider);
    registry.addService(LongLivedService::desktopNotifications, "desktop notifications", desktopNotificationsProvider);
    registry.refreshTargets().addProvider(homeBannersProvider);
    for (SignOutWork& work : notificationsSignOutWork())
        registry.addSignOutStep([work = std::move(work)](fw::Ref&) { return work; });
}
