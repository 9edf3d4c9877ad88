#pragma once
// The stored lock record: the salted PIN hash, the PIN's length, the biometric choice and the wrong-try state.
// Nothing here ever puts a salt, a hash or the stored text into an error text or a log line.
#include "app/core/network/json_reader.h"
#include "framework/platform/instant.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// PBKDF2 with HMAC-SHA-256, one output block (32 bytes). With iterations of 1 or less the result is U1 alone.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations);

struct PinRecord {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;

    // The iteration count of new records; tests lower it.
    static inline int iterationsForNew = 30000;
    // The counts a stored record may carry; any other makes the record unreadable.
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10'000'000;

    // A fresh 16-byte salt from the system's secure generator; derives on the calling thread.
    static PinRecord create(const QString& pin);
    // Derives with the record's own count and compares over the whole length without an early exit.
    bool matches(const QString& pin) const;

    // {"salt", "hash", "iterations"}: padded standard Base64 and a JSON integer from kMinIterations to
    // kMaxIterations, all required.
    static PinRecord fromJson(const nlohmann::ordered_json& object, const QString& path = QStringLiteral("pin"));
    nlohmann::ordered_json toJson() const;

    bool operator==(const PinRecord&) const = default;
};

struct AppLockData {
    PinRecord pin;
    int pinLength = 4;
    bool biometric = false;
    int failures = 0;
    std::optional<fw::Instant> waitUntil;

    // Integers must be JSON integers and flags bools; a bad member, bad Base64 or a bad time throws DecodeError
    // naming only the member and what was wrong.
    static AppLockData fromJson(const nlohmann::ordered_json& object);
    // "pin", "pin_length", "biometric", "failures", "wait_until" (null without a wait).
    nlohmann::ordered_json toJson() const;

    // The same record without its wait.
    AppLockData withoutWait() const {
        AppLockData copy = *this;
        copy.waitUntil.reset();
        return copy;
    }

    bool operator==(const AppLockData&) const = default;
};

// UTC "YYYY-MM-DDTHH:MM:SS.mmm" with three more digits only when the microseconds are not zero, then "Z".
QString lockTimeText(fw::Instant instant);
// An ISO 8601 date-time: "Z" or an offset give UTC, no offset the machine's local time; none when invalid.
std::optional<fw::Instant> parseLockTime(const QString& text);
