/*
 * Covers small text helpers: form validators, phone masking, digit and direction handling, and the
 * device name. A validator is made once from the localised texts and then called with the field's
 * value; it returns nothing when the value is fine and the message to show otherwise. The messages
 * are compared word for word with the English ones, so rewording those texts means changing the
 * constants here.
 */
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"
#include "app/core/utils/platform_services.h"
#include "app/core/utils/validators.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<const AppLocalizations> en() { return lookupAppLocalizations(u"en"); }
const QString kRequired = QStringLiteral("This field is required.");
const QString kEmail = QStringLiteral("Enter a valid email.");
const QString kRule = QStringLiteral("At least 8 characters, with a letter and a number.");
}  // namespace

TEST(Validators, RequiredAndEmail) {
    auto required = Validators::required(en());
    EXPECT_EQ(required(std::nullopt), kRequired);
    // A no-break space counts as blank too, and a missing value is treated like an empty one.
    EXPECT_EQ(required(QStringLiteral(" \t\u00A0")), kRequired);
    EXPECT_EQ(required(QStringLiteral(" x ")), std::nullopt);

    auto email = Validators::email(en());
    EXPECT_EQ(email(QStringLiteral("   ")), kRequired);  // blank is "required", not "invalid"
    EXPECT_EQ(email(QStringLiteral(" a@b.co ")), std::nullopt);
    EXPECT_EQ(email(QStringLiteral("ئاراس@نموونە.کورد")), std::nullopt);
    // The last address holds an em space, so the check for spaces has to cover more than ASCII.
    for (const char* bad : {"a@b", "a b@c.d", "@b.c", "a@@b.c", "a@b.", "a@\u2003b.c"})
        EXPECT_EQ(email(QString::fromUtf8(bad)), kEmail) << bad;
}

TEST(Validators, MatchesComparesUntrimmed) {
    QString other = QStringLiteral("secret1 ");
    // The other field is read through a callback at each check, not copied when the validator is
    // made. That is why the change to other further down is seen by the same validator.
    auto matches = Validators::matches(en(), [&] { return other; });
    EXPECT_EQ(matches(QStringLiteral("")), kRequired);
    // Only the trailing space differs. Trimming here would accept a confirmation that isn't the
    // password typed.
    EXPECT_EQ(matches(QStringLiteral("secret1")), QStringLiteral("Passwords don't match."));
    EXPECT_EQ(matches(QStringLiteral("secret1 ")), std::nullopt);
    other = QStringLiteral("changed");
    EXPECT_EQ(matches(QStringLiteral("changed")), std::nullopt);
}

TEST(Validators, NewPasswordNeedsLetterAsciiDigitAndEightUnits) {
    auto rule = Validators::newPassword(en());
    struct Case {
        QString text;
        bool valid;
    } cases[] = {
        {QStringLiteral("abcdefgh"), false},
        {QStringLiteral("abcdefg1"), true},
        {QStringLiteral("abcdef1"), false},
        {QStringLiteral("ئاراسی1ب"), true},        // Kurdish letters count
        {QStringLiteral("كلمةسر12"), true},        // Arabic letters count
        {QStringLiteral("abcdefg\u0661"), false},  // an Arabic-Indic digit is not a digit
        {QStringLiteral("12345678"), false},
        {QStringLiteral("\U0001D400\U0001D401\U0001D402a1"), true},  // 8 UTF-16 units, surrogate letters
        {QStringLiteral("       1a"), true},                         // untrimmed
    };
    // Length is counted in UTF-16 units: three letters outside the basic plane take six units, and
    // with a1 they make eight. abcdef1 has only seven.
    for (const auto& c : cases)
        EXPECT_EQ(rule(c.text), c.valid ? std::nullopt : std::optional<QString>(kRule)) << c.text.toStdString();
    // An empty value gets the required message, not the password rule.
    EXPECT_EQ(rule(QString()), kRequired);
}

TEST(Validators, UsernamePattern) {
    // Three to 30 characters, starting with a lowercase ASCII letter; digits, dots and underscores
    // may follow. The longest name here has exactly 30, and the one of 31 below fails.
    for (const char* ok : {"abc", "a_b.c", "ab1", "a23456789012345678901234567890"})
        EXPECT_TRUE(Validators::isUsername(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"1ab", "_ab", "aBc", "ab", "a234567890123456789012345678901", "ab c", "abç"})
        EXPECT_FALSE(Validators::isUsername(QString::fromUtf8(bad))) << bad;
}

TEST(TextUtils, MaskPhone) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"+964 750 123 4567", "+964 750 *** 4567"},
        {"+964(750)-123-4567", "+964 750 *** 4567"},
        {"+44 7911 123456", "+44 791 *** 3456"},
        {"0750 123 4567", "0750 123 4567"},
        {"+964 7501234", "+964 7501234"},            // only 7 digits after the code
        {"+1234567", "+1234567"},                    // fewer than 8 digits
        {"+9647501234567890", "+9647501234567890"},  // more than 15
        {"+964 75a 123 4567", "+964 75a 123 4567"},
    };
    // A number is masked only if it starts with a plus and has 8 to 15 digits and enough of them
    // after the country code. The first three after the code and the last four stay readable.
    // Anything else comes back unchanged, separators included.
    for (const auto& c : cases) EXPECT_EQ(maskPhone(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(TextUtils, NormalizeDigitsAndIsolates) {
    // Both Arabic-Indic and Extended Arabic-Indic digits become ASCII. Letters and the emoji, a
    // surrogate pair, pass through untouched.
    EXPECT_EQ(normalizeDigits(QStringLiteral("\u0661\u0662\u0663 \u06F1\u06F2\u06F3 abc سڵاو \U0001F600")),
              QStringLiteral("123 123 abc سڵاو \U0001F600"));
    // U+2068 lets the text's own first strong letter set its direction, while U+2066 below forces
    // left to right. U+2069 closes either, and empty text is still wrapped.
    EXPECT_EQ(isolate(QStringLiteral("ئاراس")), QStringLiteral("\u2068ئاراس\u2069"));
    EXPECT_EQ(isolateLtr(QStringLiteral("+964 750")), QStringLiteral("\u2066+964 750\u2069"));
    EXPECT_EQ(isolate(QString()), QStringLiteral("\u2068\u2069"));
}

TEST(PlatformServices, DeviceName) {
    EXPECT_EQ(deviceNameFrom([] { return QStringLiteral("  windows "); }), QStringLiteral("windows"));
    EXPECT_EQ(deviceNameFrom([] { return QStringLiteral("   "); }), QStringLiteral("Kivora app"));
    // A source that throws counts as one that gave a blank name, so the caller gets the fallback
    // name and no exception. Long names are cut to 100.
    EXPECT_EQ(deviceNameFrom([]() -> QString { throw std::runtime_error("no"); }), QStringLiteral("Kivora app"));
    EXPECT_EQ(deviceNameFrom([] { return QString(150, u'x'); }).size(), 100);
}
