/*
 * Supplies the no-op push platform and channels, and turns a raw service message into the app's
 * PushMessage.
 */
#include "app/features/notifications/application/push_platform.h"

const fw::Provider<std::shared_ptr<PushPlatform>> pushPlatformProvider(
    "pushPlatformProvider",
    [](fw::Ref&) -> std::shared_ptr<PushPlatform> { return std::make_shared<NoopPushPlatform>(); }, fw::Lifetime::Kept);

const fw::Provider<std::shared_ptr<NotificationChannels>> notificationChannelsProvider(
    "notificationChannelsProvider",
    [](fw::Ref&) -> std::shared_ptr<NotificationChannels> { return std::make_shared<NoopNotificationChannels>(); },
    fw::Lifetime::Kept);

// Data that isn't an object leaves the map empty. Strings are kept as they are and other values
// become JSON text: 5 gives "5", true gives "true".
PushMessage pushMessageOf(const std::optional<QString>& notificationTitle,
                          const std::optional<QString>& notificationBody, const nlohmann::ordered_json& data) {
    PushMessage out;
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            out.data.insert(QString::fromStdString(key),
                            QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump()));
    // A notification title that is present wins even when empty; only an absent one falls back to
    // the data's "title", and without that the title stays unset. The body follows the same rule.
    out.title = notificationTitle
                    ? notificationTitle
                    : (out.data.contains("title") ? std::optional(out.data.value("title")) : std::nullopt);
    out.body = notificationBody ? notificationBody
                                : (out.data.contains("body") ? std::optional(out.data.value("body")) : std::nullopt);
    return out;
}
