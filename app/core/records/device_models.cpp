/*
 * Ties the JSON keys of the device records to their members through one field table per record,
 * each handed to a KV_RECORD_IMPL line. DeviceList has no table, so its text and hash are written
 * by hand. The remaining functions turn a DeviceRemoval into words; cooldownKey builds on
 * actionWord, so changing an action word changes the cooldown key with it.
 */
#include "app/core/records/device_models.h"

namespace {
const auto kDeviceSession = std::tuple{
    rec::req("id", &DeviceSession::id),
    rec::req("device_name", &DeviceSession::deviceName),
    rec::opt("name", &DeviceSession::name),
    rec::opt("custom_name", &DeviceSession::customName),
    rec::opt("platform", &DeviceSession::platform),
    rec::opt("app_version", &DeviceSession::appVersion),
    rec::opt("created_at", &DeviceSession::createdAt),
    rec::opt("last_used_at", &DeviceSession::lastUsedAt),
    rec::def("is_current", &DeviceSession::isCurrent),
};
// The key "default" is a reserved word in C++, so the member has another name, which the third
// argument gives.
const auto kCodeChannelOption = std::tuple{
    rec::req("channel", &CodeChannelOption::channel),
    rec::req("destination", &CodeChannelOption::destination),
    rec::def("default", &CodeChannelOption::isDefault, "isDefault"),
};
const auto kDeviceCodeSent = std::tuple{
    rec::def("channel", &DeviceCodeSent::channel),
    rec::def("destination", &DeviceCodeSent::destination),
    rec::def("expires_in_seconds", &DeviceCodeSent::expiresInSeconds),
    rec::def("resend_after_seconds", &DeviceCodeSent::resendAfterSeconds),
    rec::opt("via", &DeviceCodeSent::via),
};
}  // namespace

KV_RECORD_IMPL(DeviceSession, kDeviceSession)
KV_RECORD_IMPL(CodeChannelOption, kCodeChannelOption)
KV_RECORD_IMPL(DeviceCodeSent, kDeviceCodeSent)

QString DeviceList::toString() const {
    // The two-argument arg fills both markers in one pass, so a "%2" inside a device name stays
    // plain text.
    return QStringLiteral("DeviceList(sessions: %1, codeChannels: %2)")
        .arg(rec::textValue(sessions), rec::textValue(codeChannels));
}

size_t DeviceList::hashValue(size_t seed) const {
    return rec::combine(rec::combine(seed, rec::hashValue(sessions)), rec::hashValue(codeChannels));
}

QString actionWord(const DeviceRemoval& removal) {
    return std::holds_alternative<RemoveOneDevice>(removal) ? QStringLiteral("device_revoke")
                                                            : QStringLiteral("device_revoke_all");
}

// The session id is not part of the key: removing session 7 and then session 9 both give
// "devices:device_revoke".
QString cooldownKey(const DeviceRemoval& removal) { return QStringLiteral("devices:") + actionWord(removal); }

QString removalText(const DeviceRemoval& removal) {
    if (std::holds_alternative<SignOutEverywhere>(removal)) return QStringLiteral("SignOutEverywhere()");
    if (std::holds_alternative<RemoveOtherDevices>(removal)) return QStringLiteral("RemoveOtherDevices()");
    // std::get throws for any other alternative, so a new kind of removal needs its own branch
    // above.
    return QStringLiteral("RemoveOneDevice(sessionId: %1)").arg(std::get<RemoveOneDevice>(removal).sessionId);
}
