#pragma once
// The account's signed-in devices (GET "/me/sessions"), the ways a device-removal code can be delivered, the
// kinds of removal and the answer to a code request.
#include "app/core/records/record_fields.h"

#include <variant>

struct DeviceSession {
    qint64 id = 0;
    QString deviceName;
    std::optional<QString> name;
    std::optional<QString> customName;
    std::optional<QString> platform;
    std::optional<QString> appVersion;
    std::optional<fw::Instant> createdAt;
    std::optional<fw::Instant> lastUsedAt;
    bool isCurrent = false;

    KV_RECORD(DeviceSession)
};

struct CodeChannelOption {
    // "email" or "phone".
    QString channel;
    // As the server shows it, already masked.
    QString destination;
    // Kept and written back; nothing chooses by it.
    bool isDefault = false;

    KV_RECORD(CodeChannelOption)
};

// The sessions in server order and the code channels of the same answer's meta. No JSON form of its own.
struct DeviceList {
    QList<DeviceSession> sessions;
    QList<CodeChannelOption> codeChannels;

    bool operator==(const DeviceList&) const = default;
    QString toString() const;
    size_t hashValue(size_t seed) const;
    friend size_t qHash(const DeviceList& v, size_t seed = 0) noexcept { return v.hashValue(seed); }
};

struct DeviceCodeSent {
    QString channel = QStringLiteral("email");
    QString destination;
    qint64 expiresInSeconds = 600;
    qint64 resendAfterSeconds = 60;
    std::optional<QString> via;

    KV_RECORD(DeviceCodeSent)
};

// Every session of the account, this one included.
struct SignOutEverywhere {
    bool operator==(const SignOutEverywhere&) const = default;
};
// Every session but this one.
struct RemoveOtherDevices {
    bool operator==(const RemoveOtherDevices&) const = default;
};
struct RemoveOneDevice {
    qint64 sessionId = 0;
    bool operator==(const RemoveOneDevice&) const = default;
};
using DeviceRemoval = std::variant<SignOutEverywhere, RemoveOtherDevices, RemoveOneDevice>;

// "device_revoke_all" or "device_revoke": the code request's "action" and the end of the cooldown key.
QString actionWord(const DeviceRemoval& removal);
// "devices:" + the action word: all-device removals share one resend wait, single ones another.
QString cooldownKey(const DeviceRemoval& removal);
QString removalText(const DeviceRemoval& removal);

// What the code page is opened with: the removal and the channel chosen for its code (none: the server's choice).
// It travels only as the navigation's record, so no link opens the page.
struct DeviceCodeRequest {
    DeviceRemoval removal;
    std::optional<CodeChannelOption> option;

    bool operator==(const DeviceCodeRequest&) const = default;
};
