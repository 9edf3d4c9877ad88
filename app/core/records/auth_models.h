#pragma once
// The answers of the account endpoints: a sign-in, a sent one-time code, a username check.
#include "app/core/network/json_reader.h"
#include "app/core/records/user.h"

#include <QDebug>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

struct AuthResponse {
    QString token;  // the bearer token; never in a text form or a log line
    QString tokenType = QStringLiteral("Bearer");
    User user;
    bool isNewUser = false;
    bool requiresUsername = false;

    bool operator==(const AuthResponse&) const = default;
    static AuthResponse fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    // The token shows as "<redacted>".
    QString toString() const;
};

struct OtpTiming {
    qint64 expiresInSeconds = 600;
    qint64 resendAfterSeconds = 60;
    std::optional<QString> channel;
    std::optional<QString> via;  // the phone channel the server used

    bool operator==(const OtpTiming&) const = default;
    static OtpTiming fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct UsernameAvailability {
    QString username;
    bool available = false;
    std::optional<QString> reason;
    std::optional<QString> message;
    QStringList suggestions;

    bool operator==(const UsernameAvailability&) const = default;
    static UsernameAvailability fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

size_t qHash(const AuthResponse& v, size_t seed = 0) noexcept;
size_t qHash(const OtpTiming& v, size_t seed = 0) noexcept;
size_t qHash(const UsernameAvailability& v, size_t seed = 0) noexcept;
QDebug operator<<(QDebug d, const AuthResponse& v);
QDebug operator<<(QDebug d, const OtpTiming& v);
QDebug operator<<(QDebug d, const UsernameAvailability& v);
