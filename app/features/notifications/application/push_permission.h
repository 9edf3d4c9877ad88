#pragma once
// The system's permission to show notifications, and the banner that shows a push message inside the app.
#include "app/core/data/home_banners.h"
#include "app/features/notifications/domain/push_message.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class NotificationPermissionService {
public:
    virtual ~NotificationPermissionService() = default;
    virtual QCoro::Task<PushAccess> status() = 0;
};

// This build has no push permission to ask for: always permanently denied.
class NoNotificationPermission : public NotificationPermissionService {
public:
    QCoro::Task<PushAccess> status() override { co_return PushAccess::permanentlyDenied; }
};

// Kept for the whole run.
extern const fw::Provider<std::shared_ptr<NotificationPermissionService>> notificationPermissionProvider;

// The push message on show in the app, for 5 s; none while nothing shows. No push message arrives on this build,
// so nothing ever shows here.
class InAppBanner : public fw::Notifier<std::optional<PushMessage>> {
public:
    static constexpr std::chrono::seconds kShowFor{5};
    ~InAppBanner() override;
    // Replaces the one on show and starts the 5 s again.
    void show(PushMessage message);
    void dismiss();

private:
    std::unique_ptr<fw::AppTimer> timer_;
};

// Kept for the whole run; a change of the signed-in account hides the banner.
extern const fw::NotifierProvider<InAppBanner> inAppBannerProvider;
