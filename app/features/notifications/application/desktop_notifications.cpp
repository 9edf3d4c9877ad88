#include "app/features/notifications/application/desktop_notifications.h"

const fw::Provider<std::shared_ptr<DesktopNotifications>> desktopNotificationsProvider(
    "desktopNotificationsProvider", [](fw::Ref&) { return std::make_shared<DesktopNotifications>(); },
    fw::Lifetime::Kept);
