#pragma once
// The push messaging service as the app reaches it. This build has no push service: the one platform is the
// no-op one (no token, no messages), whatever the push-ready flag says; the interface is the seam for one.
#include "app/features/notifications/domain/push_message.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class AppLocalizations;

class PushPlatform {
public:
    // Ends a subscription.
    using Unsubscribe = std::function<void()>;
    virtual ~PushPlatform() = default;
    virtual QCoro::Task<std::optional<QString>> token() = 0;
    virtual QCoro::Task<void> deleteToken() = 0;
    virtual Unsubscribe foregroundMessages(std::function<void(PushMessage)> onMessage) = 0;
    virtual Unsubscribe openedFromTray(std::function<void(PushMessage)> onMessage) = 0;
    virtual QCoro::Task<std::optional<PushMessage>> initialMessage() = 0;
    virtual Unsubscribe tokenRefreshes(std::function<void(QString)> onToken) = 0;
};

class NoopPushPlatform : public PushPlatform {
public:
    QCoro::Task<std::optional<QString>> token() override { co_return std::nullopt; }
    QCoro::Task<void> deleteToken() override { co_return; }
    Unsubscribe foregroundMessages(std::function<void(PushMessage)>) override {
        return [] {};
    }
    Unsubscribe openedFromTray(std::function<void(PushMessage)>) override {
        return [] {};
    }
    QCoro::Task<std::optional<PushMessage>> initialMessage() override { co_return std::nullopt; }
    Unsubscribe tokenRefreshes(std::function<void(QString)>) override {
        return [] {};
    }
};

// Kept for the whole run.
extern const fw::Provider<std::shared_ptr<PushPlatform>> pushPlatformProvider;

// A service message as the app sees it: the notification part's title and body, else the data's; every data value
// in its text form.
PushMessage pushMessageOf(const std::optional<QString>& notificationTitle,
                          const std::optional<QString>& notificationBody, const nlohmann::ordered_json& data);

// The platform's notification channels in the current language; none on this build.
class NotificationChannels {
public:
    virtual ~NotificationChannels() = default;
    virtual QCoro::Task<void> update(QList<AndroidChannelSpec> channels) = 0;
};
class NoopNotificationChannels : public NotificationChannels {
public:
    QCoro::Task<void> update(QList<AndroidChannelSpec>) override { co_return; }
};
extern const fw::Provider<std::shared_ptr<NotificationChannels>> notificationChannelsProvider;

// Declares the notification buttons ahead where a platform needs that; nothing on this build.
struct IosNotificationCategories {
    static QCoro::Task<void> registerCategories(std::shared_ptr<const AppLocalizations> messages, bool lockEnabled,
                                                std::optional<QString> token) {
        (void)messages;
        (void)lockEnabled;
        (void)token;
        co_return;
    }
};
