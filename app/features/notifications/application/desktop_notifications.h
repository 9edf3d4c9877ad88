#pragma once
// The long-lived desktop notification poller; it does nothing until the notifications feature fills it in.
#include "framework/providers/providers.h"

#include <memory>

class DesktopNotifications {};

inline const auto desktopNotificationsProvider = fw::Provider<std::shared_ptr<DesktopNotifications>>(
    "desktopNotificationsProvider", [](fw::Ref&) { return std::make_shared<DesktopNotifications>(); },
    fw::Lifetime::Kept);
