/*
 * Keeps the app icon's number in step with the unread count. A rebuild of appIconBadgeProvider
 * posts apply(), which checks the permission and hands the number to the service; setBadgeFromPush
 * takes the number from a push message instead and needs no provider.
 */
#include "app/features/notifications/application/app_icon_badge.h"

#include "app/core/registry/shell_sources.h"
#include "app/core/session/session.h"
#include "app/features/notifications/application/push_permission.h"
#include "framework/async/detach.h"
#include "framework/async/microtasks.h"

#include <QDebug>

QCoro::Task<void> PluginAppIconBadge::setBadge(int) { co_return; }

const fw::Provider<std::shared_ptr<AppIconBadgeService>> appIconBadgeServiceProvider(
    "appIconBadgeServiceProvider",
    [](fw::Ref&) -> std::shared_ptr<AppIconBadgeService> { return std::make_shared<PluginAppIconBadge>(); },
    fw::Lifetime::Kept);

namespace {
QCoro::Task<void> apply(int count, std::shared_ptr<NotificationPermissionService> permission,
                        std::shared_ptr<AppIconBadgeService> badge) {
    try {
        // Zero skips the permission query, so clearing does not depend on its answer. A count of 7
        // without granted access is set as 0.
        if (count != 0 && co_await permission->status() != PushAccess::granted) count = 0;
        co_await badge->set(count);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("App icon badge not set: ") + fw::describe(std::current_exception());
    }
}
}  // namespace

const fw::Provider<int> appIconBadgeProvider(
    "appIconBadgeProvider",
    [](fw::Ref& ref) {
        const bool signedIn = ref.watch(
            sessionProvider.select([](const SessionState& s) { return std::holds_alternative<SignedIn>(s); }));
        const int count = signedIn ? ref.watch(unreadBadgeProvider) : 0;
        auto permission = ref.read(notificationPermissionProvider);
        auto badge = ref.read(appIconBadgeServiceProvider);
        // Both services are read during the build and captured by value, so the later task does
        // not touch ref. The provider's own value stays the unmasked count, whatever the
        // permission.
        fw::postMicrotask(
            [count, permission, badge] { fw::detach(apply(count, permission, badge), "[kivora.badge] apply"); });
        return count;
    },
    fw::Lifetime::Kept);

QCoro::Task<void> setBadgeFromPush(QMap<QString, QString> data) {
    bool ok = false;
    // A missing or empty "unread" fails to convert and leaves the badge alone, while "0" converts
    // and clears it.
    const int count = data.value(QStringLiteral("unread")).toInt(&ok);
    if (ok) co_await PluginAppIconBadge::setBadge(count);
}
