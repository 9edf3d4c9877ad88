#pragma once
// When a new one-time code may be asked for again, per kind of code and destination ("signin:<login>",
// "reset:<login>", "verify:email", "change:sms", "devices:device_revoke", "delete", ...). Kept for the whole run
// and never stored, so a new run starts without waits. Deadlines are instants of the app clock.
#include "app/core/network/api_exception.h"
#include "framework/platform/instant.h"
#include "framework/providers/providers.h"

#include <QMap>
#include <QString>
#include <optional>

using CooldownMap = QMap<QString, fw::Instant>;

class OtpCooldowns : public fw::Notifier<CooldownMap> {
public:
    static constexpr int kDefaultWaitSeconds = 60;

    // The key's deadline becomes now plus the given seconds (the code answer's resend_after_seconds).
    CooldownMap sent(const QString& key, qint64 seconds);
    // The key's deadline becomes now plus the refusal's retry-after, or 60 seconds without one.
    CooldownMap refused(const QString& key, const ApiException& error);
    // The key's deadline while it lies ahead, else none.
    std::optional<fw::Instant> until(const QString& key) const;

private:
    CooldownMap set(const QString& key, fw::Instant deadline);
};

extern const fw::NotifierProvider<OtpCooldowns> otpCooldownsProvider;

// Sign-in and verification codes have six digits.
inline constexpr int kOtpCodeLength = 6;
