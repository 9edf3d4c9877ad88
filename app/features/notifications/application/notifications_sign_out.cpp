#include "app/features/notifications/application/notifications_sign_out.h"

#include "app/core/data/pending_sync.h"
#include "app/core/startup/boot.h"
#include "app/features/notifications/application/actionable_notifications.h"
#include "app/features/notifications/application/app_icon_badge.h"

namespace {

// The push pipeline's local notifications exist only once its back end started, which never happens on this build.
QCoro::Task<void> clearShownNotifications() {
    if (!pushReady) co_return;
    co_await ActionableNotifications::plugin()->cancelAll();
}

}  // namespace

std::vector<SignOutWork> notificationsSignOutWork() {
    return {
        [](SessionEnd, std::optional<qint64>) { return clearShownNotifications(); },
        [](SessionEnd, std::optional<qint64>) { return PluginAppIconBadge::setBadge(0); },
        [](SessionEnd, std::optional<qint64>) { return PendingSync::clear(); },
    };
}
