/*
 * Converts the answers of the account endpoints between JSON and records, with debug text and
 * hashes beside them. Reading fills optional keys with defaults, and writing puts out all keys,
 * with null for an absent text. The token is the one value treated differently by output: toJson
 * carries it, toString hides it.
 */
#include "app/core/records/auth_models.h"

#include "app/core/records/record_text.h"

using namespace record_detail;

AuthResponse AuthResponse::fromJson(const JsonReader& r) {
    // The values fill the members by position, so the two flags at the end must keep this order;
    // swapped, they would still compile.
    return {r.text("token"), r.optText("token_type").value_or(QStringLiteral("Bearer")),
            User::fromJson(r.object("user")), r.optFlag("is_new_user").value_or(false),
            r.optFlag("requires_username").value_or(false)};
}
Json AuthResponse::toJson() const {
    Json j = Json::object();
    // The real token is written here, so this JSON must not go to a log; toString is the form for
    // that.
    j["token"] = token.toStdString();
    j["token_type"] = tokenType.toStdString();
    j["user"] = user.toJson();
    j["is_new_user"] = isNewUser;
    j["requires_username"] = requiresUsername;
    return j;
}
QString AuthResponse::toString() const {
    return DebugFields("AuthResponse")
        .add("token", "<redacted>")
        .add("tokenType", tokenType)
        .add("user", user.toString())
        .add("isNewUser", isNewUser)
        .add("requiresUsername", requiresUsername)
        .text();
}

OtpTiming OtpTiming::fromJson(const JsonReader& r) {
    // Without the keys a code lasts 600 s (ten minutes) and may be sent again after 60 s. The
    // struct's member defaults hold the same numbers and must change with these.
    return {r.optWhole("expires_in_seconds").value_or(600), r.optWhole("resend_after_seconds").value_or(60),
            r.optText("channel"), r.optText("via")};
}
Json OtpTiming::toJson() const {
    Json j = Json::object();
    j["expires_in_seconds"] = expiresInSeconds;
    j["resend_after_seconds"] = resendAfterSeconds;
    j["channel"] = textOrNull(channel);
    j["via"] = textOrNull(via);
    return j;
}
QString OtpTiming::toString() const {
    return DebugFields("OtpTiming")
        .add("expiresInSeconds", expiresInSeconds)
        .add("resendAfterSeconds", resendAfterSeconds)
        .add("channel", channel)
        .add("via", via)
        .text();
}

UsernameAvailability UsernameAvailability::fromJson(const JsonReader& r) {
    // The name and its availability have no fallback here, so a missing answer is not mistaken for
    // a free or a taken name. Missing suggestions become an empty list.
    return {r.text("username"), r.flag("available"), r.optText("reason"), r.optText("message"),
            r.optTexts("suggestions").value_or(QList<QString>{})};
}
Json UsernameAvailability::toJson() const {
    Json j = Json::object();
    j["username"] = username.toStdString();
    j["available"] = available;
    j["reason"] = textOrNull(reason);
    j["message"] = textOrNull(message);
    // Created as an array before the loop, so that no suggestions gives [] and not null.
    Json list = Json::array();
    for (const auto& s : suggestions) list.push_back(s.toStdString());
    j["suggestions"] = list;
    return j;
}
QString UsernameAvailability::toString() const {
    return DebugFields("UsernameAvailability")
        .add("username", username)
        .add("available", available)
        .add("reason", reason)
        .add("message", message)
        .add("suggestions", suggestions)
        .text();
}

size_t qHash(const AuthResponse& v, size_t seed) noexcept {
    // Takes in the token and the nested user, as the defaulted operator== compares them too; equal
    // answers therefore hash alike.
    return hashFields(seed, "AuthResponse", v.token, v.tokenType, v.user, v.isNewUser, v.requiresUsername);
}
size_t qHash(const OtpTiming& v, size_t seed) noexcept {
    return hashFields(seed, "OtpTiming", v.expiresInSeconds, v.resendAfterSeconds, v.channel, v.via);
}
size_t qHash(const UsernameAvailability& v, size_t seed) noexcept {
    return hashFields(seed, "UsernameAvailability", v.username, v.available, v.reason, v.message, v.suggestions);
}
// Going through toString keeps the token out of debug output.
QDebug operator<<(QDebug d, const AuthResponse& v) { return d.noquote() << v.toString(); }
QDebug operator<<(QDebug d, const OtpTiming& v) { return d.noquote() << v.toString(); }
QDebug operator<<(QDebug d, const UsernameAvailability& v) { return d.noquote() << v.toString(); }
