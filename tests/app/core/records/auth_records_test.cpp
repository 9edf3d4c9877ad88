/*
 * Checks how the user and sign-in records are read from JSON, written back, compared and printed.
 * The user tests start from two documents, one with two keys and one with a full set, and patch
 * single keys to show which values fall back to a default and which throw DecodeError. Writers are
 * checked by a round trip: what is read from toJson() must equal the record that was written. The
 * printed forms are checked too, because the sign-in token must not appear in them.
 */
#include "app/core/network/api_response.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/user.h"

#include <QSet>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// A DecodeError passes through, so a test that expects a good user fails on it.
User readUser(const Json& j) { return User::fromJson(JsonReader(j)); }

// These two keys are enough to decode a user; everything else takes its default.
Json minimalUser() { return Json{{"id", 7}, {"name", "Shilan Aziz"}}; }

// Many values differ from the defaults, such as salary_day 25 against 1 and discoverable_by_email
// false against true, so a key the reader passed over would change the result.
Json fullUser() {
    return Json::parse(R"({
        "id": 42, "name": "Shilan Aziz", "username": "shilan.aziz", "requires_username": true,
        "email": "shilan@example.com", "email_verified": true, "phone": "+9647501234567", "phone_verified": false,
        "has_password": true, "has_google": true, "has_apple": false, "avatar_url": "https://cdn.test/a.jpg",
        "locale": "ar", "theme": "dark", "display_currency": "USD", "salary_day": 25, "shop_mode": true,
        "account_type": "business", "needs_account_type": true, "ask_account_type": true,
        "account_type_change": {
            "pending": {"id": "r1", "from_type": "business", "to_type": "personal", "reason": "Closed the shop",
                        "created_at": "2025-02-01T10:00:00Z"},
            "rejected": {"to_type": "business", "admin_note": "نحتاج إلى وثيقة", "decided_at": "2025-01-20T08:30:00Z"},
            "available_at": "2025-03-01T00:00:00Z", "can_request": true},
        "offer_shop_mode": true, "discoverable_by_email": false, "discoverable_by_phone": false,
        "created_at": "2024-11-05T12:00:00.123456Z", "needs_acquisition_survey": true,
        "invite_url": "https://kivora.test/i/shilan",
        "deletion": {"scheduled_for": "2025-03-09", "days_left": 12, "requested_at": "2025-02-25T09:00:00Z"}
    })");
}

// Only a DecodeError counts as a failed decode. Another exception leaves the function and fails
// the test, so a crash in the reader cannot pass for a refusal.
bool decodeFails(const Json& j) {
    try {
        readUser(j);
        return false;
    } catch (const DecodeError&) { return true; }
}

}  // namespace

TEST(UserRecord, MinimalUserTakesEveryDefault) {
    User u = readUser(minimalUser());
    // Comparing with a default-constructed User ties the reader's defaults to those of the struct;
    // the two have to be changed together.
    User expected;
    expected.id = 7;
    expected.name = QStringLiteral("Shilan Aziz");
    EXPECT_EQ(u, expected);
    // The defaults are also spelled out one by one, since the comparison above would still hold if
    // reader and struct were changed to the same wrong value.
    EXPECT_TRUE(u.discoverableByEmail);
    EXPECT_TRUE(u.discoverableByPhone);
    EXPECT_FALSE(u.emailVerified || u.phoneVerified || u.requiresUsername || u.shopMode || u.offerShopMode);
    EXPECT_EQ(u.locale, "ckb");
    EXPECT_EQ(u.theme, "system");
    EXPECT_EQ(u.displayCurrency, Currency::iqd);
    EXPECT_EQ(u.salaryDay, 1);
    EXPECT_EQ(u.accountType, AccountType::personal);
    EXPECT_EQ(u.accountTypeChange, AccountTypeChange::empty());
    EXPECT_FALSE(u.accountTypeChange.canRequest);
    EXPECT_FALSE(u.username || u.email || u.phone || u.avatarUrl || u.createdAt || u.inviteUrl || u.deletion);
}

TEST(UserRecord, FieldReadingRules) {
    struct Case {
        const char* what;
        // Written as {{key, value}}: nlohmann makes an object of a braced list when each inner
        // list is a pair that starts with text.
        Json patch;
        std::function<bool(const User&)> holds;
    };
    // These inputs are tolerated. Null reads like a missing key and a currency may be in lower
    // case, but account types match exactly, so "Business" falls back to personal. Locale and
    // theme are kept as sent, with no check against known words.
    const std::vector<Case> cases = {
        {"whole id written as a float", {{"id", 7.0}}, [](const User& u) { return u.id == 7; }},
        {"null salary day", {{"salary_day", nullptr}}, [](const User& u) { return u.salaryDay == 1; }},
        {"lower-case currency",
         {{"display_currency", "usd"}},
         [](const User& u) { return u.displayCurrency == Currency::usd; }},
        {"business",
         {{"account_type", "business"}},
         [](const User& u) { return u.accountType == AccountType::business; }},
        {"capitalised business",
         {{"account_type", "Business"}},
         [](const User& u) { return u.accountType == AccountType::personal; }},
        {"unknown type word",
         {{"account_type", "enterprise"}},
         [](const User& u) { return u.accountType == AccountType::personal; }},
        {"null type",
         {{"account_type", nullptr}},
         [](const User& u) { return u.accountType == AccountType::personal; }},
        {"locale held as sent",
         {{"locale", "fr"}, {"theme", "sepia"}},
         [](const User& u) { return u.locale == "fr" && u.theme == "sepia"; }},
        {"null discoverability",
         {{"discoverable_by_phone", nullptr}},
         [](const User& u) { return u.discoverableByPhone; }},
        {"request to_type capitalised",
         {{"account_type_change",
           {{"pending", {{"id", "r"}, {"to_type", "Business"}, {"created_at", "2025-01-01T00:00:00Z"}}}}}},
         [](const User& u) {
             // Tests for the request first, because reading through an empty optional is
             // undefined. The request also leaves out from_type and reason, and still decodes.
             return u.accountTypeChange.pending && u.accountTypeChange.pending->toType == AccountType::personal;
         }},
    };
    for (const auto& c : cases) {
        Json j = minimalUser();
        // update() replaces whole top-level values, so a patch of "account_type_change" stands
        // alone and is not merged with an older object.
        j.update(c.patch);
        EXPECT_TRUE(c.holds(readUser(j))) << c.what;
    }
}

TEST(UserRecord, WrongTypesAndUnknownCurrencyFailTheWholeUser) {
    // These inputs fail the whole user, even when the bad key sits in a nested record such as the
    // pending request. Nothing is converted: the text "true" is not a bool, and 7.9 is not cut to
    // 7 although 7.0 reads as 7. An unknown currency is refused, unlike an unknown account type,
    // which reads as personal.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"bool as text", {{"email_verified", "true"}}},
        {"third currency", {{"display_currency", "EUR"}}},
        {"number as text", {{"name", 5}}},
        {"type word not text", {{"account_type", 1}}},
        {"bad date-time", {{"created_at", "yesterday"}}},
        {"request without created_at", {{"account_type_change", {{"pending", {{"id", "r"}}}}}}},
        {"deletion without date", {{"deletion", {{"days_left", 3}}}}},
        {"fractional id", {{"id", 7.9}}},
        {"fractional salary day", {{"salary_day", 25.7}}},
    };
    for (const auto& [what, patch] : cases) {
        Json j = minimalUser();
        j.update(patch);
        EXPECT_TRUE(decodeFails(j)) << what;
    }
    // A patch can only add or replace keys, so the missing name needs its own case.
    Json noName = minimalUser();
    noName.erase("name");
    EXPECT_TRUE(decodeFails(noName));
}

TEST(UserRecord, AnAnswerWithAThirdCurrencyIsAnInvalidResponse) {
    Json u = minimalUser();
    u["display_currency"] = "EUR";
    Json body{{"success", true}, {"data", u}};
    try {
        // The DecodeError from inside the payload comes out of parseEnvelope as an ApiException,
        // so a caller sees a bad record as an invalid answer even though "success" is true.
        parseEnvelope(std::optional<Json>(body), Decode::object(&User::fromJson));
        // Reached only when nothing was thrown; without it a successful decode would pass
        // unnoticed.
        FAIL() << "decoded";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), "INVALID_RESPONSE"); }
}

TEST(UserRecord, WriterPutsEveryKeyInOrderAndReadsBackEqual) {
    const User full = readUser(fullUser());
    const Json written = full.toJson();
    // Collected in a vector and not a set, so that a key out of place fails like a missing one.
    std::vector<std::string> keys;
    for (const auto& [k, v] : written.items()) keys.push_back(k);
    const std::vector<std::string> expected = {"id",
                                               "name",
                                               "username",
                                               "requires_username",
                                               "email",
                                               "email_verified",
                                               "phone",
                                               "phone_verified",
                                               "has_password",
                                               "has_google",
                                               "has_apple",
                                               "avatar_url",
                                               "locale",
                                               "theme",
                                               "display_currency",
                                               "salary_day",
                                               "shop_mode",
                                               "account_type",
                                               "needs_account_type",
                                               "ask_account_type",
                                               "account_type_change",
                                               "offer_shop_mode",
                                               "discoverable_by_email",
                                               "discoverable_by_phone",
                                               "created_at",
                                               "needs_acquisition_survey",
                                               "invite_url",
                                               "deletion"};
    EXPECT_EQ(keys, expected);
    // A field that the writer dropped or the reader took from another key would make the two users
    // differ.
    EXPECT_EQ(readUser(written), full);
    EXPECT_EQ(written["display_currency"], "USD");
    EXPECT_EQ(written["account_type_change"]["rejected"]["admin_note"], "نحتاج إلى وثيقة");

    const Json minimal = readUser(minimalUser()).toJson();
    // The same 28 keys as for the full user: values that are not set are written as null and not
    // left out.
    EXPECT_EQ(minimal.size(), 28u);
    EXPECT_TRUE(minimal["username"].is_null());
    EXPECT_TRUE(minimal["deletion"].is_null());
    // An empty change is written as an object with its own nulls and not as null itself.
    EXPECT_EQ(minimal["account_type_change"],
              Json::parse(R"({"pending":null,"rejected":null,"available_at":null,"can_request":false})"));
    // The defaults written out in full must read to the same user as the keys that were missing.
    EXPECT_EQ(readUser(minimal), readUser(minimalUser()));
}

TEST(UserRecord, EqualityAndHashCoverEveryField) {
    const User a = readUser(fullUser());
    const User b = readUser(fullUser());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    Json changed = fullUser();
    // The full user has false here, so this flips one field and nothing else.
    changed["discoverable_by_phone"] = true;
    const User c = readUser(changed);
    EXPECT_NE(a, c);
    // Unequal values may in general share a hash; this pair must not, which shows that the field
    // goes into it.
    EXPECT_NE(qHash(a), qHash(c));
    Json note = fullUser();
    // A change two levels down, to show that the comparison reaches into the nested records.
    note["account_type_change"]["rejected"]["admin_note"] = "other";
    EXPECT_NE(a, readUser(note));
    // a and b fall together and c stays apart, so three users leave two entries.
    EXPECT_EQ(QSet<User>({a, b, c}).size(), 2);
}

TEST(UserRecord, TextFormNamesTheRecordAndItsFieldsInOrder) {
    const QString text = readUser(fullUser()).toString();
    // Absent and present fields share one fixed order, so a field added in the middle changes this
    // text.
    EXPECT_TRUE(text.startsWith("User(id: 42, name: Shilan Aziz, username: shilan.aziz, requiresUsername: true"));
    EXPECT_TRUE(text.contains("accountTypeChange: AccountTypeChange(pending: AccountTypeRequest(id: r1"));
    // The scheduled date is printed as it was sent, while the request time is printed as a parsed
    // time, with six digits of fraction even when they are zero. The last bracket closes the User,
    // so the deletion is its final field.
    EXPECT_TRUE(
        text.endsWith("deletion: PendingDeletion(scheduledFor: 2025-03-09, daysLeft: 12, "
                      "requestedAt: 2025-02-25T09:00:00.000000Z))"))
        << text.toStdString();
}

TEST(PendingDeletionRecord, DateIsTheFirstTenCharacters) {
    // The offset and the time play no part: 23:30 at +03:00 and 01:00 UTC both give the 9th, with
    // no shift to another zone. What follows the tenth character is not checked either, as the
    // last value shows.
    for (const char* sent :
         {"2025-03-09", "2025-03-09T23:30:00+03:00", "2025-03-09T01:00:00Z", "2025-03-09 whatever"}) {
        PendingDeletion d = PendingDeletion::fromJson(JsonReader(Json{{"scheduled_for", sent}}));
        EXPECT_EQ(d.date(), QDate(2025, 3, 9)) << sent;
        // The text is kept whole and the date is worked out from it, so nothing that was sent is
        // lost.
        EXPECT_EQ(d.scheduledFor, sent);
        EXPECT_EQ(d.daysLeft, 0);
    }
}

TEST(AuthModels, AuthResponseDefaultsFailuresAndRedaction) {
    Json j{{"token", "tok-secret-123"}, {"user", minimalUser()}};
    AuthResponse r = AuthResponse::fromJson(JsonReader(j));
    EXPECT_EQ(r.tokenType, "Bearer");
    EXPECT_FALSE(r.isNewUser);
    EXPECT_FALSE(r.requiresUsername);
    // Unlike the printed form, toJson() has to carry the real token, or the record read back would
    // not be equal.
    EXPECT_EQ(AuthResponse::fromJson(JsonReader(r.toJson())), r);

    const QString text = r.toString();
    EXPECT_TRUE(text.startsWith("AuthResponse(token: <redacted>, tokenType: Bearer, user: User(id: 7"));
    EXPECT_FALSE(text.contains("tok-secret-123"));
    QString streamed;
    // The temporary QDebug ends with this statement, so its output is complete in the string
    // before the checks below.
    QDebug(&streamed) << r;
    EXPECT_FALSE(streamed.contains("tok-secret-123"));
    EXPECT_TRUE(streamed.contains("<redacted>"));

    // In order: no user, a user that is not an object, no token, and a flag sent as text. The
    // flags may be absent, but a wrong type is not taken for absent.
    for (const Json& bad : {Json{{"token", "t"}}, Json{{"token", "t"}, {"user", "7"}}, Json{{"user", minimalUser()}},
                            Json{{"token", "t"}, {"user", minimalUser()}, {"is_new_user", "yes"}}}) {
        EXPECT_THROW(AuthResponse::fromJson(JsonReader(bad)), DecodeError) << bad.dump();
    }
}

TEST(AuthModels, OtpTimingDefaults) {
    // An empty object is valid: 600 seconds to expire, 60 to resend, and neither channel nor via.
    OtpTiming t = OtpTiming::fromJson(JsonReader(Json::object()));
    EXPECT_EQ(t, (OtpTiming{600, 60, std::nullopt, std::nullopt}));
    OtpTiming sent = OtpTiming::fromJson(JsonReader(Json::parse(
        R"({"expires_in_seconds": 300.0, "resend_after_seconds": 30, "channel": "phone", "via": "whatsapp"})")));
    EXPECT_EQ(sent, (OtpTiming{300, 30, QStringLiteral("phone"), QStringLiteral("whatsapp")}));
    EXPECT_EQ(OtpTiming::fromJson(JsonReader(sent.toJson())), sent);
    // The text "60" is refused although it spells the default, and 300.9 is refused below although
    // 300.0 was read as 300.
    EXPECT_THROW(OtpTiming::fromJson(JsonReader(Json{{"resend_after_seconds", "60"}})), DecodeError);
    EXPECT_THROW(OtpTiming::fromJson(JsonReader(Json{{"expires_in_seconds", 300.9}})), DecodeError);
}

TEST(AuthModels, UsernameAvailabilityDefaultsAndFailures) {
    // The text has to be valid JSON, since a syntax error would throw nlohmann's own exception and
    // not the DecodeError expected below.
    auto read = [](const char* text) { return UsernameAvailability::fromJson(JsonReader(Json::parse(text))); };
    UsernameAvailability a = read(R"({"username": "shilan", "available": true})");
    // Missing suggestions read as an empty list, so a caller can go through them without a check.
    EXPECT_TRUE(a.suggestions.isEmpty());
    UsernameAvailability taken = read(
        R"({"username": "shilan", "available": false, "reason": "taken", "suggestions": ["shilan1", "shilan.a"]})");
    EXPECT_EQ(taken.suggestions, QStringList({"shilan1", "shilan.a"}));
    EXPECT_EQ(UsernameAvailability::fromJson(JsonReader(taken.toJson())), taken);
    UsernameAvailability reordered = taken;
    // The same names in another order make a different record, so the order received is part of
    // the value.
    reordered.suggestions = {"shilan.a", "shilan1"};
    EXPECT_NE(reordered, taken);

    // One wrong element fails the whole list and is not skipped. "available" has no default: when
    // it is missing or is text, the answer fails instead of reading as free or taken.
    for (const char* bad : {R"({"username": "s", "available": true, "suggestions": ["a", 3]})", R"({"username": "s"})",
                            R"({"username": "s", "available": "true"})"}) {
        EXPECT_THROW(read(bad), DecodeError) << bad;
    }
}
