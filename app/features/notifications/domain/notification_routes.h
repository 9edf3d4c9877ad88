#pragma once
// The in-app routes that notifications, toasts and banners carry: the grammar that turns one into a target, the
// outcome of resolving a target, and the "/n/<id>/<route>" link that the link screen opens. Routes are data: only
// the grammar below makes a location out of one.
#include <QString>
#include <any>
#include <optional>
#include <variant>

struct ScreenTarget {
    QString location;
    bool operator==(const ScreenTarget&) const = default;
};
struct LegalTarget {
    QString document;  // "privacy" or "terms"
    bool operator==(const LegalTarget&) const = default;
};
struct FriendTarget {
    qint64 userId = 0;
    bool operator==(const FriendTarget&) const = default;
};
struct DebtTarget {
    QString debtId;
    std::optional<QString> entryId;
    QString location() const;
    bool operator==(const DebtTarget&) const = default;
};
struct ChangeRequestTarget {
    QString changeRequestId;
    QString location() const;
    bool operator==(const ChangeRequestTarget&) const = default;
};
struct DebtTransferTarget {
    QString transferId;
    QString location() const;
    bool operator==(const DebtTransferTarget&) const = default;
};

using NotificationTarget =
    std::variant<ScreenTarget, LegalTarget, FriendTarget, DebtTarget, ChangeRequestTarget, DebtTransferTarget>;

// Every text gives a target; anything outside the grammar opens the notifications list.
NotificationTarget parseNotificationRoute(const QString& route);

struct OpenLocation {
    QString location;
    std::any extra;  // the record already fetched for the target, or empty
    bool isTab = false;
    bool operator==(const OpenLocation& other) const { return location == other.location && isTab == other.isTab; }
};
struct OpenLegalPage {
    QString document;
    bool operator==(const OpenLegalPage&) const = default;
};
struct TargetGone {
    bool operator==(const TargetGone&) const = default;
};
using LinkResolution = std::variant<OpenLocation, OpenLegalPage, TargetGone>;

// "/n/" + the id (or "-") + "/" + the route (or "notifications"), each one encoded path segment.
QString notificationLink(const std::optional<QString>& id, const std::optional<QString>& route);
