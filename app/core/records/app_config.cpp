/*
 * Reads and writes the remote configuration and the about page's content. AppConfig and its parts
 * are strict about types and fill gaps with defaults, whereas AboutInfo checks types itself and
 * drops what it cannot use. Both share SupportContacts, whose reading is strict in either case.
 * Writing keeps absent texts as null keys, through putText.
 */
#include "app/core/records/app_config.h"

namespace {
void putText(Json& j, const char* key, const std::optional<QString>& v) {
    j[key] = v ? Json(v->toStdString()) : Json(nullptr);
}
// Looks at the raw value, so that a wrong type gives none instead of a failure: "  Hello " becomes
// "Hello", while "   " and the number 42 both give none.
std::optional<QString> nonBlankTrimmed(const JsonReader& r, const char* key) {
    auto v = r.optValue(key);
    if (!v || !v->is_string()) return std::nullopt;
    QString t = QString::fromStdString(v->get<std::string>()).trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}
}  // namespace

Maintenance Maintenance::fromJson(const JsonReader& r) {
    // Maintenance counts as off when the server does not mention it.
    return {r.optFlag("enabled").value_or(false), r.optText("message")};
}
Json Maintenance::toJson() const {
    Json j = Json::object();
    j["enabled"] = enabled;
    putText(j, "message", message);
    return j;
}

VersionRange VersionRange::fromJson(const JsonReader& r) { return {r.optText("min"), r.optText("latest")}; }
Json VersionRange::toJson() const {
    Json j = Json::object();
    putText(j, "min", min);
    putText(j, "latest", latest);
    return j;
}

SupportContacts SupportContacts::fromJson(const JsonReader& r) { return {r.optText("whatsapp"), r.optText("email")}; }
Json SupportContacts::toJson() const {
    Json j = Json::object();
    putText(j, "whatsapp", whatsapp);
    putText(j, "email", email);
    return j;
}

LegalLinks LegalLinks::fromJson(const JsonReader& r) { return {r.optText("terms_url"), r.optText("privacy_url")}; }
Json LegalLinks::toJson() const {
    Json j = Json::object();
    putText(j, "terms_url", termsUrl);
    putText(j, "privacy_url", privacyUrl);
    return j;
}

AppFeatures AppFeatures::fromJson(const JsonReader& r) {
    AppFeatures f;
    // These fallbacks repeat the member defaults in the struct; the two must change together, or a
    // features object lacking a key would differ from a missing features object.
    f.registration = r.optFlag("registration").value_or(true);
    f.emailSignup = r.optFlag("email_signup").value_or(true);
    f.phoneSignup = r.optFlag("phone_signup").value_or(true);
    f.google = r.optFlag("google").value_or(true);
    f.apple = r.optFlag("apple").value_or(true);
    f.whatsappOtp = r.optFlag("whatsapp_otp").value_or(true);
    f.smsOtp = r.optFlag("sms_otp").value_or(true);
    f.emailCodeSignin = r.optFlag("email_code_signin").value_or(true);
    return f;
}
Json AppFeatures::toJson() const {
    Json j = Json::object();
    j["registration"] = registration;
    j["email_signup"] = emailSignup;
    j["phone_signup"] = phoneSignup;
    j["google"] = google;
    j["apple"] = apple;
    j["whatsapp_otp"] = whatsappOtp;
    j["sms_otp"] = smsOtp;
    j["email_code_signin"] = emailCodeSignin;
    return j;
}

AppConfig AppConfig::fromJson(const JsonReader& r) {
    AppConfig c;
    // A part is replaced only when its object is present; otherwise the default built with c
    // remains.
    if (auto m = r.optObject("maintenance")) c.maintenance = Maintenance::fromJson(*m);
    if (auto v = r.optObject("versions")) {
        for (const auto& [name, value] : v->raw().items()) {
            // Skipped before object(name) is asked for it, so a platform with a null range gets no
            // entry at all, rather than a range with both ends empty.
            if (value.is_null()) continue;
            c.versions.insert(QString::fromStdString(name), VersionRange::fromJson(v->object(name)));
        }
    }
    if (auto s = r.optObject("support")) c.support = SupportContacts::fromJson(*s);
    if (auto l = r.optObject("legal")) c.legal = LegalLinks::fromJson(*l);
    if (auto f = r.optObject("features")) c.features = AppFeatures::fromJson(*f);
    return c;
}
Json AppConfig::toJson() const {
    Json j = Json::object();
    j["maintenance"] = maintenance.toJson();
    Json versionsJson = Json::object();
    // QMap iterates in key order, so the platforms come out sorted by name, whatever order the
    // server sent them in.
    for (auto it = versions.cbegin(); it != versions.cend(); ++it) versionsJson[it.key().toStdString()] = it->toJson();
    j["versions"] = versionsJson;
    j["support"] = support.toJson();
    j["legal"] = legal.toJson();
    j["features"] = features.toJson();
    return j;
}

AboutInfo AboutInfo::fromJson(const JsonReader& r) {
    AboutInfo a;
    a.description = nonBlankTrimmed(r, "description");
    // The limit counts UTF-16 units, not bytes, and applies after trimming, so surrounding blanks
    // do not use it up.
    if (a.description && a.description->size() > kDescriptionLimit) {
        QString& text = *a.description;
        // The search runs backwards from index 16383, the last unit within the limit.
        const qsizetype lineEnd = text.lastIndexOf(u'\n', kDescriptionLimit - 1);
        // A line break is used only in the second half, so that an early one does not cost most of
        // the text. For 20000 units, a last break at 15000 cuts there and drops the break itself;
        // a last break at 3000 is ignored and the cut falls at 16384.
        qsizetype cut = lineEnd > kDescriptionLimit / 2 ? lineEnd : kDescriptionLimit;
        // Never between the halves of a surrogate pair.
        if (text.at(cut - 1).isHighSurrogate()) --cut;
        text.truncate(cut);
    }
    a.website = nonBlankTrimmed(r, "website");
    a.company = nonBlankTrimmed(r, "company");
    // Anything but an array leaves the list of links empty.
    if (auto social = r.optValue("social"); social && social->is_array()) {
        for (const auto& e : *social) {
            if (!e.is_object()) continue;
            auto type = e.find("type");
            auto url = e.find("url");
            // The end checks come first because the iterators may only be dereferenced when the
            // keys exist. An entry with an empty type is kept; one with an empty address is
            // dropped next.
            if (type == e.end() || url == e.end() || !type->is_string() || !url->is_string()) continue;
            if (url->get<std::string>().empty()) continue;
            a.social.append(
                {QString::fromStdString(type->get<std::string>()), QString::fromStdString(url->get<std::string>())});
        }
    }
    // A support value that is not an object is ignored, but a wrong type inside the object still
    // meets the strict reader.
    if (auto s = r.optValue("support"); s && s->is_object())
        a.support = SupportContacts::fromJson(JsonReader(*s, r.pathOf("support")));
    return a;
}
Json AboutInfo::toJson() const {
    Json j = Json::object();
    putText(j, "description", description);
    putText(j, "website", website);
    // Starts as an array, so that having no links is written as [] and not null.
    Json list = Json::array();
    // A braced list of pairs that start with a text becomes a JSON object, so each link is written
    // as an object with two keys.
    for (const auto& s : social) list.push_back({{"type", s.type.toStdString()}, {"url", s.url.toStdString()}});
    j["social"] = list;
    putText(j, "company", company);
    j["support"] = support.toJson();
    return j;
}
