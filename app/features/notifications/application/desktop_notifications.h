#pragma once
// The desktop poller: while a user is signed in and the device has a network, it asks the server every 90 s for
// the first page of unread notifications and shows up to three new ones as system toasts, each once.
#include "app/core/session/session.h"
#include "app/features/notifications/domain/toast_plan.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QTime>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DesktopNotifications : public std::enable_shared_from_this<DesktopNotifications> {
public:
    static constexpr std::chrono::seconds kInterval{90};
    static constexpr std::chrono::seconds kSettingsLimit{20};

    explicit DesktopNotifications(fw::ProviderContainer& container) : container_(&container) {}
    ~DesktopNotifications();

    // Follows the session: the timer restarts on every change; a user who goes takes their toasts along.
    void sessionChanged(const SessionState& state);
    // One poll; a call while one runs does nothing.
    QCoro::Task<void> check();
    // A tapped toast.
    void open(std::optional<QString> payload);
    void dispose();

    bool busy() const { return busy_; }
    std::optional<qint64> userId() const { return userId_; }

private:
    QCoro::Task<void> start();
    QCoro::Task<NotificationSettings> readSettings();
    void stopTimer();

    fw::ProviderContainer* container_;
    std::unique_ptr<fw::AppTimer> timer_;
    bool busy_ = false;
    bool disposed_ = false;
    std::optional<qint64> userId_;
};

// Kept for the whole run; the root app holds it. Listens to the session (it is not rebuilt by it).
extern const fw::Provider<std::shared_ptr<DesktopNotifications>> desktopNotificationsProvider;

// The device's local time of day at an instant of the app clock; replaced in tests to fix the zone.
using LocalTimeOfDay = std::function<QTime(fw::Instant)>;
extern const fw::Provider<LocalTimeOfDay> localTimeOfDayProvider;
