// The pure rules behind the kit's feedback and inputs: phone numbers and codes, the resend countdown, the
// failed-load texts and the support contacts of a suspended account.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/network/api_exception.h"
#include "app/core/widgets/account_suspended_sheet.h"
#include "app/core/widgets/countdown.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/phone_field.h"
#include "framework/platform/app_timer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Feeds tables of inputs to text, time, error and JSON functions and compares the exact results; a
// scoped trace ties a failing table row to its input or name. The Countdown case instead drives
// one object through a sequence on a manual clock, so its steps depend on the time the earlier
// ones left behind. Expected wording is English because the lookups ask for "en".
TEST(PhoneField, LocalDigitsE164AndValidity) {
    struct Case {
        const char* input;
        const char* local;
        bool valid;
    };
    // Valid means ten local digits starting with 7. "+964 750 123 4567" has thirteen digits
    // starting with 964, so the prefix goes and ten remain; "00964…" does not start with 964, so
    // only its zeros go and thirteen digits stay, which is invalid.
    const Case cases[] = {
        {"0750 123 4567", "7501234567", true},
        {"+964 750 123 4567", "7501234567", true},
        {"٠٧٥٠١٢٣٤٥٦٧", "7501234567", true},             // Arabic-Indic
        {"۰۷۵۰۱۲۳۴۵۶۷", "7501234567", true},             // Extended Arabic-Indic
        {"964750", "964750", false},                     // not more than ten digits: the 964 stays
        {"00964 750 123 4567", "9647501234567", false},  // the 964 test comes before the zeros go
        {"750 123 4567", "7501234567", true},
        {"650 123 4567", "6501234567", false},
        {"750 123 456", "750123456", false},
        {"7501 234 5678", "75012345678", false},
        {"75o 123 4567", "751234567", false},  // letters are dropped, not read as digits
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The digits come back even when the number is invalid, so both columns are checked on
        // every row.
        EXPECT_EQ(PhoneField::localDigits(QString::fromUtf8(c.input)), c.local);
        EXPECT_EQ(PhoneField::isValid(QString::fromUtf8(c.input)), c.valid);
    }
    EXPECT_EQ(PhoneField::toE164(QStringLiteral("750 123 4567")), "+9647501234567");

    const auto validate = PhoneField::validator(lookupAppLocalizations(u"en"));
    // Blank or absent input gets the required message, not the invalid-number one; nullopt from
    // the validator means accepted.
    EXPECT_EQ(validate(QStringLiteral("  ")), "This field is required.");
    EXPECT_EQ(validate(std::nullopt), "This field is required.");
    EXPECT_EQ(validate(QStringLiteral("650 123 4567")), "Enter a valid phone number.");
    EXPECT_EQ(validate(QStringLiteral("750 123 4567")), std::nullopt);
}

TEST(PhoneField, FormattersGroupTrimAndPutTheCaretAtTheEnd) {
    struct Case {
        const char* input;
        const char* phone;
        const char* code;
    };
    // The phone is grouped 3-3-4 after the prefix or leading zero goes, while a code keeps every
    // digit up to six: "07501234567" gives "750 123 4567" but "075012". The formatter does not
    // judge validity, so "12345678" is grouped too.
    const Case cases[] = {
        {"07501234567", "750 123 4567", "075012"},  // pasted national number
        {"0", "", "0"},                             // a lone 0 typed first vanishes from the number
        {"750", "750", "750"},
        {"7501", "750 1", "7501"},
        {"750123", "750 123", "750123"},
        {"7501234", "750 123 4", "750123"},
        {"750123456789", "750 123 4567", "750123"},  // too long: the first ten / six
        {"+964 750 123 4567", "750 123 4567", "964750"},
        {"١٢٣ ٤٥٦", "123 456", "123456"},
        {"12345678", "123 456 78", "123456"},
        {"abc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The caret goes in at 1 and must come out at the end, spaces counted: 12 for "750 123
        // 4567".
        const FormattedText phone = formatIraqiPhone(QString::fromUtf8(c.input), 1);
        EXPECT_EQ(phone.text, c.phone);
        EXPECT_EQ(phone.cursor, phone.text.size());
        const FormattedText code = formatOtp(QString::fromUtf8(c.input), 1);
        EXPECT_EQ(code.text, c.code);
        EXPECT_EQ(code.cursor, code.text.size());
    }
}

TEST(Countdown, SecondsLeftRoundUpWholeMilliseconds) {
    const fw::Instant now = fw::Instant::fromMillis(1'000'000);
    // No deadline stays distinct from a deadline that has passed, which gives 0.
    EXPECT_EQ(secondsLeftUntil(std::nullopt, now), std::nullopt);
    struct Case {
        qint64 micros;
        int seconds;
    };
    // Microseconds are first cut to whole milliseconds, then rounded up to seconds: 1'001'000 is
    // 1001 ms and gives 2, while 999 is 0 ms and gives 0. Negative time is held at 0.
    const Case cases[] = {{59'200'000, 60}, {400'000, 1}, {1'000, 1}, {1'000'000, 1},
                          {1'001'000, 2},   {999, 0},     {0, 0},     {-5'000'000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micros);
        EXPECT_EQ(secondsLeftUntil(now + std::chrono::microseconds(c.micros), now), c.seconds);
    }
}

TEST(Countdown, TicksOnlyWhileSecondsAreLeftAndRestartsForALaterDeadline) {
    // The countdown is not handed this clock, yet follows its advances. Declared first, the clock
    // is destroyed after the countdown.
    fw::ManualClock clock;
    Countdown countdown;
    QSignalSpy ticks(&countdown, &Countdown::secondsLeftChanged);
    // The plain value uses -1 for no deadline, since 0 already means ready.
    EXPECT_EQ(countdown.secondsLeftValue(), -1);

    countdown.setDeadline(clock.now() - 1s);  // in the past: ready at once, no timer
    EXPECT_EQ(countdown.secondsLeft(), 0);
    EXPECT_FALSE(countdown.running());

    countdown.setDeadline(clock.now() + 2400ms);
    // 2400 ms rounds up to 3; one second later 1400 ms are left and show 2; two more seconds pass
    // the deadline, which gives 0 and stops the timer.
    EXPECT_EQ(countdown.secondsLeft(), 3);
    EXPECT_TRUE(countdown.running());
    clock.advance(1s);
    EXPECT_EQ(countdown.secondsLeft(), 2);
    clock.advance(2s);
    EXPECT_EQ(countdown.secondsLeft(), 0);
    EXPECT_FALSE(countdown.running());
    // The count is kept so that a timer still signalling after zero would show up in the next five
    // seconds.
    const int seen = ticks.count();
    clock.advance(5s);
    EXPECT_EQ(ticks.count(), seen);

    // A new code was sent: the countdown comes back.
    countdown.setDeadline(clock.now() + 30s);
    EXPECT_EQ(countdown.secondsLeft(), 30);
    EXPECT_TRUE(countdown.running());
    // An empty QVariant removes the deadline, so the value returns to -1 rather than 0 and ticking
    // ends.
    countdown.setDeadlineValue(QVariant());
    EXPECT_EQ(countdown.secondsLeftValue(), -1);
    EXPECT_FALSE(countdown.running());
}

TEST(ErrorState, OfflineAndFailedTexts) {
    const auto l10n = lookupAppLocalizations(u"en");
    auto textOf = [&](std::exception_ptr e) { return errorStateText(e, *l10n); };
    EXPECT_EQ(textOf(std::make_exception_ptr(ApiException::networkError())),
              (ErrorStateText{true, "You're offline", "No internet connection. Check your connection and try again."}));
    // A timeout shares the offline flag and title but keeps its own message.
    EXPECT_EQ(textOf(std::make_exception_ptr(ApiException::timeout())),
              (ErrorStateText{true, "You're offline", "This is taking too long. Please try again."}));
    EXPECT_EQ(textOf(std::make_exception_ptr(ApiException(503, "SERVER_ERROR", QStringLiteral("Maintenance")))),
              (ErrorStateText{false, "Couldn't load this", "Maintenance"}));
    // Only an ApiException's message reaches the screen; the "boom" of another exception is
    // replaced by the general text.
    EXPECT_EQ(textOf(std::make_exception_ptr(std::runtime_error("boom"))),
              (ErrorStateText{false, "Couldn't load this", "Something went wrong. Please try again."}));
}

TEST(AccountSuspended, SupportContactsReadOnlyTexts) {
    using json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        json meta;
        SuspensionContacts contacts;
    };
    // A contact of the wrong type is left empty instead of throwing or being converted, so the
    // numeric whatsapp value yields nothing. Texts are passed on unchanged, spaces included.
    const Case cases[] = {
        {"no meta", json::object(), {}},
        {"support not a map", json{{"support", "+9647501234567"}}, {}},
        {"e-mail only", json{{"support", {{"email", "help@kivora.example"}}}}, {std::nullopt, "help@kivora.example"}},
        {"both",
         json{{"support", {{"whatsapp", "+964 750 123 4567"}, {"email", "help@kivora.example"}}}},
         {"+964 750 123 4567", "help@kivora.example"}},
        {"values not texts", json{{"support", {{"whatsapp", 9647501234567}, {"email", json::array({"a@b.c"})}}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(supportContacts(c.meta), c.contacts);
    }
}
