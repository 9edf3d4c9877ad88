#pragma once
// The app-icon badge count. The platform has no app-icon badge on this build; until the notifications feature
// keeps it equal to the unread count, it stays 0.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>

extern const fw::Provider<int> appIconBadgeProvider;

// The platform's app-icon badge; this build has none, so setting it does nothing and completes at once.
class PluginAppIconBadge {
public:
    static QCoro::Task<void> set(int count);
};
