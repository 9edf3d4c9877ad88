#pragma once
// The signed-in user's own record, as the server sends it. No copying modifier: a changed user always comes whole
// from the server.
#include "app/core/money/currency.h"
#include "app/core/network/json_reader.h"
#include "app/core/records/account_type.h"
#include "app/core/records/account_type_change.h"

#include <QDate>
#include <QDebug>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A scheduled account deletion.
struct PendingDeletion {
    QString scheduledFor;  // as sent (an ISO date, perhaps with a time)
    qint64 daysLeft = 0;
    std::optional<fw::Instant> requestedAt;

    // The scheduled day: the first ten characters of scheduledFor; throws IsoDateError when malformed.
    QDate date() const;

    bool operator==(const PendingDeletion&) const = default;
    static PendingDeletion fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct User {
    qint64 id = 0;
    QString name;
    std::optional<QString> username;
    bool requiresUsername = false;
    std::optional<QString> email;
    bool emailVerified = false;
    std::optional<QString> phone;
    bool phoneVerified = false;
    bool hasPassword = false;
    bool hasGoogle = false;
    bool hasApple = false;
    std::optional<QString> avatarUrl;
    QString locale = QStringLiteral("ckb");    // as sent; only the session's adoption maps it
    QString theme = QStringLiteral("system");  // as sent
    Currency displayCurrency = Currency::iqd;
    qint64 salaryDay = 1;
    bool shopMode = false;
    AccountType accountType = AccountType::personal;
    bool needsAccountType = false;
    bool askAccountType = false;
    AccountTypeChange accountTypeChange = AccountTypeChange::empty();
    bool offerShopMode = false;
    bool discoverableByEmail = true;
    bool discoverableByPhone = true;
    std::optional<fw::Instant> createdAt;
    bool needsAcquisitionSurvey = false;
    std::optional<QString> inviteUrl;
    std::optional<PendingDeletion> deletion;

    bool operator==(const User&) const = default;
    // A currency other than the two fails with DecodeError ("Unknown currency: " and the code).
    static User fromJson(const JsonReader& r);
    // All 28 keys in order, nulls included.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

size_t qHash(const PendingDeletion& v, size_t seed = 0) noexcept;
size_t qHash(const User& v, size_t seed = 0) noexcept;
QDebug operator<<(QDebug d, const PendingDeletion& v);
QDebug operator<<(QDebug d, const User& v);
