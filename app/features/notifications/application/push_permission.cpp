/*
 * Provides the permission service and runs the in-app banner. Showing a message sets the state and
 * starts a one-shot timer; the timer, an opened message or an account change leads to dismiss(),
 * which clears both.
 */
#include "app/features/notifications/application/push_permission.h"

#include "app/core/data/account_scope.h"

const fw::Provider<std::shared_ptr<NotificationPermissionService>> notificationPermissionProvider(
    "notificationPermissionProvider",
    [](fw::Ref&) -> std::shared_ptr<NotificationPermissionService> {
        return std::make_shared<NoNotificationPermission>();
    },
    fw::Lifetime::Kept);

InAppBanner::~InAppBanner() {
    if (timer_) timer_->stop();
}

void InAppBanner::show(PushMessage message) {
    if (timer_) timer_->stop();
    setState(std::move(message));
    // A fresh timer for each message gives it the full time: one shown 3 s after another stays
    // until second 8, not 5.
    timer_ = std::make_unique<fw::AppTimer>();
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &fw::AppTimer::timeout, [this] { dismiss(); });
    timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(kShowFor));
}

void InAppBanner::dismiss() {
    if (timer_) {
        timer_->stop();
        // Deleting a timer inside its own timeout signal would destroy the sender mid-call, so
        // deletion waits for the event loop.
        timer_.release()->deleteLater();  // may be the timer that fired
    }
    // Skips a needless state change when nothing is showing.
    if (state()) setState(std::nullopt);
}

const fw::NotifierProvider<InAppBanner> inAppBannerProvider(
    "inAppBannerProvider",
    [](fw::Ref& ref) {
        auto banner = std::make_shared<InAppBanner>();
        std::weak_ptr<InAppBanner> weak = banner;
        ref.listen(accountIdProvider, [weak](const auto&, const auto&) {
            if (auto b = weak.lock()) b->dismiss();
        });
        return banner;
    },
    fw::Lifetime::Kept);
