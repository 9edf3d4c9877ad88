#include "app/features/notifications/application/app_icon_badge.h"

const fw::Provider<int> appIconBadgeProvider(
    "appIconBadgeProvider", [](fw::Ref&) { return 0; }, fw::Lifetime::Kept);

QCoro::Task<void> PluginAppIconBadge::set(int) { co_return; }
