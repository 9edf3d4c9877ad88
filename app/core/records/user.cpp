/*
 * Maps the user record and its pending deletion to and from JSON by hand, and gives both a debug
 * text and a hash. Reading pulls each key through the JsonReader, fails on a missing required one
 * and falls back to a default or an absent value for the others. Writing puts out every key, with
 * null for an absent optional. Reader, writer, text and hash each carry their own field list, so a
 * new field has to be added to all of them.
 */
#include "app/core/records/user.h"

#include "app/core/records/record_text.h"
#include "app/core/utils/baghdad_calendar.h"

using namespace record_detail;

// Parses on each call, since scheduledFor is kept as sent; reading the JSON therefore succeeds
// even if the date text is malformed, and the error appears only here.
QDate PendingDeletion::date() const { return parseIsoDate(scheduledFor); }

PendingDeletion PendingDeletion::fromJson(const JsonReader& r) {
    // Aggregate initialization: the values must follow the member order in the struct. Only
    // scheduled_for is required.
    return {r.text("scheduled_for"), r.optWhole("days_left").value_or(0), r.optInstant("requested_at")};
}
Json PendingDeletion::toJson() const {
    Json j = Json::object();
    j["scheduled_for"] = scheduledFor.toStdString();
    j["days_left"] = daysLeft;
    j["requested_at"] = instantOrNull(requestedAt);
    return j;
}
QString PendingDeletion::toString() const {
    return DebugFields("PendingDeletion")
        .add("scheduledFor", scheduledFor)
        .add("daysLeft", daysLeft)
        .add("requestedAt", requestedAt)
        .text();
}

User User::fromJson(const JsonReader& r) {
    // The value_or defaults below repeat the member initializers in the struct, so a default has
    // to be changed in both places to keep a fresh User and one read from a sparse reply alike.
    User u;
    u.id = r.whole("id");
    u.name = r.text("name");
    u.username = r.optText("username");
    u.requiresUsername = r.optFlag("requires_username").value_or(false);
    u.email = r.optText("email");
    u.emailVerified = r.optFlag("email_verified").value_or(false);
    u.phone = r.optText("phone");
    u.phoneVerified = r.optFlag("phone_verified").value_or(false);
    u.hasPassword = r.optFlag("has_password").value_or(false);
    u.hasGoogle = r.optFlag("has_google").value_or(false);
    u.hasApple = r.optFlag("has_apple").value_or(false);
    u.avatarUrl = r.optText("avatar_url");
    u.locale = r.optText("locale").value_or(QStringLiteral("ckb"));
    u.theme = r.optText("theme").value_or(QStringLiteral("system"));
    // An absent currency keeps iqd. A code that fromCode rejects becomes a failure on
    // display_currency, so callers meet a decode error rather than a MoneyFormatError.
    if (auto code = r.optText("display_currency")) {
        try {
            u.displayCurrency = Currency::fromCode(*code);
        } catch (const MoneyFormatError& e) { r.fail("display_currency", e.message()); }
    }
    u.salaryDay = r.optWhole("salary_day").value_or(1);
    u.shopMode = r.optFlag("shop_mode").value_or(false);
    // Given the reader and key rather than a value, so the rules for an absent or unknown word are
    // AccountType's own.
    u.accountType = AccountType::read(r, "account_type");
    u.needsAccountType = r.optFlag("needs_account_type").value_or(false);
    u.askAccountType = r.optFlag("ask_account_type").value_or(false);
    if (auto c = r.optObject("account_type_change")) u.accountTypeChange = AccountTypeChange::fromJson(*c);
    u.offerShopMode = r.optFlag("offer_shop_mode").value_or(false);
    // These two default to true, unlike the other flags, so a reply without them reads as
    // discoverable.
    u.discoverableByEmail = r.optFlag("discoverable_by_email").value_or(true);
    u.discoverableByPhone = r.optFlag("discoverable_by_phone").value_or(true);
    u.createdAt = r.optInstant("created_at");
    u.needsAcquisitionSurvey = r.optFlag("needs_acquisition_survey").value_or(false);
    u.inviteUrl = r.optText("invite_url");
    if (auto d = r.optObject("deletion")) u.deletion = PendingDeletion::fromJson(*d);
    return u;
}

Json User::toJson() const {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["username"] = textOrNull(username);
    j["requires_username"] = requiresUsername;
    j["email"] = textOrNull(email);
    j["email_verified"] = emailVerified;
    j["phone"] = textOrNull(phone);
    j["phone_verified"] = phoneVerified;
    j["has_password"] = hasPassword;
    j["has_google"] = hasGoogle;
    j["has_apple"] = hasApple;
    j["avatar_url"] = textOrNull(avatarUrl);
    j["locale"] = locale.toStdString();
    j["theme"] = theme.toStdString();
    j["display_currency"] = displayCurrency.code().toStdString();
    j["salary_day"] = salaryDay;
    j["shop_mode"] = shopMode;
    j["account_type"] = accountType.wire().toStdString();
    j["needs_account_type"] = needsAccountType;
    j["ask_account_type"] = askAccountType;
    // Not optional in the struct, so even an empty change is written through its own toJson, while
    // an absent deletion becomes null.
    j["account_type_change"] = accountTypeChange.toJson();
    j["offer_shop_mode"] = offerShopMode;
    j["discoverable_by_email"] = discoverableByEmail;
    j["discoverable_by_phone"] = discoverableByPhone;
    j["created_at"] = instantOrNull(createdAt);
    j["needs_acquisition_survey"] = needsAcquisitionSurvey;
    j["invite_url"] = textOrNull(inviteUrl);
    j["deletion"] = deletion ? deletion->toJson() : Json(nullptr);
    return j;
}

// Types without an add overload are turned into text first, such as the currency by its code;
// deletion is tested by hand because DebugFields has no add for PendingDeletion.
QString User::toString() const {
    return DebugFields("User")
        .add("id", id)
        .add("name", name)
        .add("username", username)
        .add("requiresUsername", requiresUsername)
        .add("email", email)
        .add("emailVerified", emailVerified)
        .add("phone", phone)
        .add("phoneVerified", phoneVerified)
        .add("hasPassword", hasPassword)
        .add("hasGoogle", hasGoogle)
        .add("hasApple", hasApple)
        .add("avatarUrl", avatarUrl)
        .add("locale", locale)
        .add("theme", theme)
        .add("displayCurrency", displayCurrency.code())
        .add("salaryDay", salaryDay)
        .add("shopMode", shopMode)
        .add("accountType", accountType.wire())
        .add("needsAccountType", needsAccountType)
        .add("askAccountType", askAccountType)
        .add("accountTypeChange", accountTypeChange.toString())
        .add("offerShopMode", offerShopMode)
        .add("discoverableByEmail", discoverableByEmail)
        .add("discoverableByPhone", discoverableByPhone)
        .add("createdAt", createdAt)
        .add("needsAcquisitionSurvey", needsAcquisitionSurvey)
        .add("inviteUrl", inviteUrl)
        .add("deletion", deletion ? deletion->toString() : QStringLiteral("null"))
        .text();
}

size_t qHash(const PendingDeletion& v, size_t seed) noexcept {
    return hashFields(seed, "PendingDeletion", v.scheduledFor, v.daysLeft, v.requestedAt);
}
// Names the same fields as the defaulted operator==. Equal users must hash alike, so nothing
// outside that comparison may be added.
size_t qHash(const User& v, size_t seed) noexcept {
    return hashFields(seed, "User", v.id, v.name, v.username, v.requiresUsername, v.email, v.emailVerified, v.phone,
                      v.phoneVerified, v.hasPassword, v.hasGoogle, v.hasApple, v.avatarUrl, v.locale, v.theme,
                      v.displayCurrency, v.salaryDay, v.shopMode, v.accountType, v.needsAccountType, v.askAccountType,
                      v.accountTypeChange, v.offerShopMode, v.discoverableByEmail, v.discoverableByPhone, v.createdAt,
                      v.needsAcquisitionSurvey, v.inviteUrl, v.deletion);
}
// noquote stops QDebug from putting quotation marks round the text and escaping it; the setting
// lasts for the rest of the same output chain.
QDebug operator<<(QDebug d, const PendingDeletion& v) { return d.noquote() << v.toString(); }
QDebug operator<<(QDebug d, const User& v) { return d.noquote() << v.toString(); }
