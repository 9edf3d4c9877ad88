#pragma once
// The long-lived desktop notification poller; it does nothing until the notifications feature fills it in.
#include "framework/providers/providers.h"

#include <memory>

class DesktopNotifications {};

extern const fw::Provider<std::shared_ptr<DesktopNotifications>> desktopNotificationsProvider;
