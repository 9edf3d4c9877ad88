#pragma once
// One push message as the app sees it, and the notification channels with their names and descriptions. No push
// message arrives on this build; the settings screen reads the channel descriptions.
#include "app/core/data/notification_category.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class AppLocalizations;

struct PushMessage {
    std::optional<QString> title;
    std::optional<QString> body;
    QMap<QString, QString> data;

    std::optional<QString> notificationId() const { return value("notification_id"); }
    std::optional<QString> route() const { return value("route"); }
    // Only a word of the nine, exactly.
    std::optional<NotificationCategory> category() const;
    std::optional<QString> debtId() const { return value("debt_id"); }
    std::optional<QString> changeRequestId() const { return value("change_request_id"); }

    bool operator==(const PushMessage&) const = default;

private:
    std::optional<QString> value(const char* key) const;
};

struct AndroidChannelSpec {
    QString id;
    QString name;
    QString description;
    bool operator==(const AndroidChannelSpec&) const = default;
};

// The two fixed channels, then one per category except reminders, in the categories' order.
QList<AndroidChannelSpec> androidChannelSpecs(const AppLocalizations& messages);
QString channelName(const AppLocalizations& messages, NotificationCategory category);
QString channelDescription(const AppLocalizations& messages, NotificationCategory category);
