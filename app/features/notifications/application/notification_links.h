#pragma once
// Resolving a notification's target against the server, and the one way every notification, toast, push message
// and banner opens: the "/n/<id>/<route>" link.
#include "app/core/data/link_targets.h"
#include "app/features/notifications/domain/notification_routes.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace fw {
class Router;
}

// The reads a resolution makes; the link screen's keep their providers alive while it lives.
struct TargetReader {
    std::function<QCoro::Task<FriendSummary>(qint64 userId)> friendSummary;
    std::function<QCoro::Task<Debt>(QString debtId)> debt;
    std::function<QCoro::Task<ChangeRequest>(QString id)> changeRequest;
    std::function<QCoro::Task<DebtTransfer>(QString id)> transfer;
};

// The registry's reads over the container, each subscription kept in `held`.
TargetReader heldReader(const LinkTargetReads& reads, fw::ProviderContainer& container, LinkTargetReads::Held& held);

// 404 and 403 mean gone; another ApiException still opens the place; any other error reaches the caller.
QCoro::Task<LinkResolution> resolveNotificationTarget(TargetReader reader, NotificationTarget target);

// Pushes the link over the current screen, or goes to it.
void openNotificationLink(fw::Router& router, const std::optional<QString>& id, const std::optional<QString>& route,
                          bool push);
