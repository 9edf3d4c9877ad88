// Money and currency: wire form, decimal and display texts, strict parsing.
#include "app/core/money/money.h"  // first: the header compiles on its own
#include "app/core/l10n/numerals.h"
#include "app/core/network/json_reader.h"
#include "app/core/utils/bidi.h"
#include "tests/support/bidi_marks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using L = AppLanguage;

namespace {

// Switches the shared digit setting for one scope. The destructor runs even when an assertion
// leaves the test early, so later tests still find western digits. It sets western outright
// instead of restoring an earlier value, so a nested guard would end the outer one's effect.
struct EasternDigits {
    EasternDigits() { DisplayDigits::current = Numerals::eastern; }
    ~EasternDigits() { DisplayDigits::current = Numerals::western; }
};

// Parsing throws on invalid JSON, so a malformed literal fails before the code under test is
// reached. The ordered type keeps the keys as written.
nlohmann::ordered_json J(const char* text) { return nlohmann::ordered_json::parse(text); }
}  // namespace

// Case is ignored but spaces are not trimmed, so " USD" is as unknown as "eur". The message
// repeats the code exactly as it came in, without upper-casing it.
TEST(Currency, FromCodeIgnoresCaseAndNamesTheUnknownCodeAsGiven) {
    EXPECT_EQ(Currency::fromCode("USD"), Currency::usd);
    EXPECT_EQ(Currency::fromCode("usd"), Currency::usd);
    EXPECT_EQ(Currency::fromCode("Iqd"), Currency::iqd);
    EXPECT_EQ(Currency(Currency::usd).code(), "USD");
    EXPECT_EQ(Currency(Currency::iqd).decimals(), 0);
    for (const char* code : {"eur", "", " USD"}) {
        try {
            Currency::fromCode(code);
            // Reached when no exception was thrown; without it an accepted code would pass
            // unnoticed.
            ADD_FAILURE() << code;
        } catch (const MoneyFormatError& e) { EXPECT_EQ(e.message(), QStringLiteral("Unknown currency: ") + code); }
    }
}

// Amount and currency make up the identity. The formatted text is left out of both the comparison
// and the hash, and the two must agree, or equal amounts would be missed as keys in a QHash.
TEST(Money, EqualityAndHashIgnoreTheFormattedText) {
    const Money a(1050, Currency::usd, QStringLiteral("$10.50"));
    const Money b(1050, Currency::usd);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, Money(1050, Currency::iqd));
    EXPECT_NE(a, Money(1051, Currency::usd));
    EXPECT_EQ(a.toString(), "Money(1050 USD)");
}

// A number written with a decimal point is accepted when it is whole, so 10.0 reads as 10. The
// currency code may come in any case.
TEST(Money, FromJsonReadsNumbersAndCodes) {
    EXPECT_EQ(Money::fromJson(J(R"({"amount":1000,"currency":"usd"})")), Money(1000, Currency::usd));
    EXPECT_EQ(Money::fromJson(J(R"({"amount":10.0,"currency":"IQD"})")), Money(10, Currency::iqd));
    EXPECT_EQ(Money::fromJson(J(R"({"amount":-10.0,"currency":"IQD"})")), Money(-10, Currency::iqd));
    // The accepted range is symmetric: it ends at minus the qint64 maximum, one above the type's
    // lowest value.
    EXPECT_EQ(Money::fromJson(J(R"({"amount":-9223372036854775807,"currency":"IQD"})")).amount,
              -std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromJson(J(R"({"amount":9223372036854775807,"currency":"IQD"})")).amount,
              std::numeric_limits<qint64>::max());
    const Money withText = Money::fromJson(J(R"({"amount":5,"currency":"USD","formatted":"$0.05"})"));
    EXPECT_EQ(withText.formatted, QStringLiteral("$0.05"));
    // A null text counts as absent, not as an error or an empty string.
    EXPECT_FALSE(Money::fromJson(J(R"({"amount":5,"currency":"USD","formatted":null})")).formatted);
}

// Numbers are not coerced: a quoted number or a boolean is refused, and a fraction such as 10.9 is
// refused instead of being cut to 10. An optional "formatted" of the wrong type also fails the
// whole object.
TEST(Money, FromJsonRefusesMalformedObjects) {
    // The limits are tried from both number forms of the parser. 9223372036854775808 is one above
    // the qint64 maximum and 1e19 is beyond it as a double, so each needs a range check before
    // conversion. The lowest value comes both as an integer and as a double.
    for (const char* text :
         {R"({"amount":"1000","currency":"USD"})", R"({"currency":"USD"})", R"({"amount":1,"currency":5})",
          R"({"amount":1})", R"({"amount":1,"currency":"EUR"})", R"({"amount":1,"currency":"USD","formatted":3})",
          R"({"amount":true,"currency":"USD"})", R"({"amount":9223372036854775808,"currency":"USD"})",
          R"({"amount":1e19,"currency":"USD"})", R"({"amount":10.9,"currency":"IQD"})",
          R"({"amount":-0.5,"currency":"IQD"})",
          // the lowest value has no positive counterpart to show
          R"({"amount":-9223372036854775808,"currency":"USD"})",
          R"({"amount":-9.223372036854775808e18,"currency":"USD"})", R"([1])", R"(null)"}) {
        EXPECT_THROW(Money::fromJson(J(text)), MoneyFormatError) << text;
    }
    try {
        Money::fromJson(J(R"({"amount":1,"currency":"EUR"})"));
    } catch (const MoneyFormatError& e) { EXPECT_EQ(e.message(), "Unknown currency: EUR"); }
}

// Keys come out in a fixed order, and the currency is written in its canonical upper case even
// when "iqd" was read. A text received from outside is passed on unchanged.
TEST(Money, ToJsonWritesFormattedOnlyWhenPresent) {
    EXPECT_EQ(Money(-150, Currency::usd).toJson().dump(), R"({"amount":-150,"currency":"USD"})");
    const auto read = Money::fromJson(J(R"({"amount":2,"currency":"iqd","formatted":"2 IQD"})"));
    EXPECT_EQ(read.toJson().dump(), R"({"amount":2,"currency":"IQD","formatted":"2 IQD"})");
}

// The two texts serve different ends: the decimal one keeps the sign and has no separators, the
// number one has separators and drops the sign, leaving that to its caller.
TEST(Money, DecimalAndNumberTexts) {
    struct Case {
        qint64 amount;
        Currency currency;
        const char* decimal;
        const char* number;
    };
    // Dollar amounts below one unit are padded, so 5 gives 0.05. For the lowest qint64 the
    // magnitude is 9223372036854775808, which a qint64 cannot hold, so it must not be found by
    // plain negation.
    const Case cases[] = {
        {5, Currency::usd, "0.05", "0.05"},
        {-150, Currency::usd, "-1.50", "1.50"},
        {123456, Currency::usd, "1234.56", "1,234.56"},
        {123456789, Currency::usd, "1234567.89", "1,234,567.89"},
        {0, Currency::usd, "0.00", "0.00"},
        {250000, Currency::iqd, "250000", "250,000"},
        {-7, Currency::iqd, "-7", "7"},
        {-2500000, Currency::iqd, "-2500000", "2,500,000"},
        {std::numeric_limits<qint64>::min(), Currency::iqd, "-9223372036854775808", "9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        const Money m(c.amount, c.currency);
        EXPECT_EQ(m.toDecimalString(), c.decimal) << c.amount;
        EXPECT_EQ(m.formatNumber(), c.number) << c.amount;
    }
    // Groups are counted from the right, and a separator never leads: three digits stay bare, the
    // fourth brings the first comma.
    EXPECT_EQ(groupThousands("1234567"), "1,234,567");
    EXPECT_EQ(groupThousands("123"), "123");
    EXPECT_EQ(groupThousands("1234"), "1,234");
    EXPECT_EQ(groupThousands("0"), "0");
}

// The minus comes before the dollar sign, and both belong to the isolated run with the figure. The
// dinar unit stands after the closing mark and depends on the language, while the dollar form is
// the same in the three languages.
TEST(Money, FormatPerCurrencyAndLanguage) {
    struct Case {
        qint64 amount;
        Currency currency;
        L language;
        bool isolate;
        QString expected;
    };
    const QString dinar = QStringLiteral(" د.ع");
    const Case cases[] = {
        {0, Currency::usd, L::en, false, "$0.00"},
        {0, Currency::iqd, L::en, false, "0 IQD"},
        {0, Currency::iqd, L::ar, false, "0" + dinar},
        {0, Currency::iqd, L::ckb, false, "0" + dinar},
        {-1234567, Currency::usd, L::en, true, LRI + "-$12,345.67" + PDI},
        {-1234567, Currency::usd, L::en, false, "-$12,345.67"},
        {-1234567, Currency::usd, L::ckb, false, "-$12,345.67"},
        {-150, Currency::usd, L::ar, true, LRI + "-$1.50" + PDI},
        {250000, Currency::iqd, L::ckb, true, LRI + "250,000" + PDI + dinar},
        {-250000, Currency::iqd, L::en, true, LRI + "-250,000" + PDI + " IQD"},
        {-250000, Currency::iqd, L::ar, false, "-250,000" + dinar},
    };
    for (const auto& c : cases) {
        const Money m(c.amount, c.currency);
        // The language is printed as its number, since the same amount occurs in several rows.
        EXPECT_EQ(m.format(c.language, c.isolate), c.expected) << c.amount << " " << int(c.language);
        // Western digits: display is the format text itself.
        EXPECT_EQ(m.display(c.language, c.isolate), c.expected);
    }
}

// Only the digits change shape: the comma and the point remain the western characters. The minus
// is wrapped in left-to-right marks, and the isolate marks still enclose the whole dollar text.
TEST(Money, DisplayShapesDigitsAndKeepsSeparators) {
    // Stays in force to the end of the test, so the last check shows that format ignores the digit
    // setting that display follows.
    EasternDigits eastern;
    EXPECT_EQ(Money(1050, Currency::usd).display(L::en), u"$١٠.٥٠"_s);
    EXPECT_EQ(Money(1234567, Currency::iqd).display(L::ar, true), LRI + u"١,٢٣٤,٥٦٧"_s + PDI + u" د.ع"_s);
    EXPECT_EQ(Money(-5, Currency::usd).display(L::ckb, true), LRI + LRM + "-" + LRM + u"$٠.٠٥"_s + PDI);
    // The western form stays available for accessibility texts.
    EXPECT_EQ(Money(1050, Currency::usd).format(L::en), "$10.50");
}

// Strict parsing gives no value for doubtful text instead of repairing it. This differs from the
// amount field's parser, which reads "12." as 12 while this one refuses it.
TEST(Money, ParseMinorAcceptsStrictAmountsOnly) {
    struct Case {
        QString text;
        Currency currency;
        std::optional<qint64> expected;
    };
    // Outer spaces, Unicode ones included, and commas are ignored, and a single decimal is padded:
    // 1,250.5 gives 125050 cents. Too many decimals are refused, not rounded, so 1.255 has no
    // value. Eastern digits are read, but the Arabic thousands and decimal signs are not, and
    // neither is a sign. Twenty nines overflow a qint64 and give no value.
    const Case cases[] = {
        {" 1,250.5 ", Currency::usd, 125050},
        {"1250", Currency::usd, 125000},
        {"0.05", Currency::usd, 5},
        {"12.34", Currency::usd, 1234},
        {u"\u00a01,000\u2003"_s, Currency::iqd, 1000},
        {u"١٢٣"_s, Currency::iqd, 123},
        {u"۱۲۳.۴"_s, Currency::usd, 12340},
        {"99999999999", Currency::iqd, 99999999999},
        {"1.255", Currency::usd, std::nullopt},
        {"12.5", Currency::iqd, std::nullopt},
        {"12.", Currency::usd, std::nullopt},
        {".5", Currency::usd, std::nullopt},
        {u"١٢٬٣"_s, Currency::iqd, std::nullopt},
        {u"12٫5"_s, Currency::usd, std::nullopt},
        {"", Currency::iqd, std::nullopt},
        {"-5", Currency::iqd, std::nullopt},
        {"+5", Currency::iqd, std::nullopt},
        {"1.2.3", Currency::usd, std::nullopt},
        {"12a", Currency::iqd, std::nullopt},
        {"99999999999999999999", Currency::iqd, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::parseMinor(c.text, c.currency), c.expected) << c.text.toStdString();
}

TEST(Bidi, IsolatesWrapTheValue) {
    // U+2068 lets the wrapped text choose its own direction, which suits names; the second helper
    // forces left to right. Empty input still gets its pair of marks.
    EXPECT_EQ(isolate("Ali 2"), QString(QChar(0x2068)) + "Ali 2" + PDI);
    EXPECT_EQ(isolateLtr(""), LRI + PDI);
}

// Reading through a JsonReader applies the same rules as reading raw JSON, but failures arrive as
// DecodeError, which knows where in the document it happened.
TEST(Money, ReaderFormNamesThePathOfTheFailure) {
    const auto debt = J(R"({"balance":{"amount":12.0,"currency":"iqd","formatted":"12 IQD"},
                            "bad":{"amount":1,"currency":"EUR"},"text":{"amount":"1","currency":"USD"},
                            "part":{"amount":12.75,"currency":"IQD"},
                            "lowest":{"amount":-9223372036854775808,"currency":"IQD"}})");
    const JsonReader r(debt);
    const Money balance = Money::fromJson(r.object("balance"));
    EXPECT_EQ(balance, Money(12, Currency::iqd));
    EXPECT_EQ(balance.formatted, QStringLiteral("12 IQD"));
    try {
        Money::fromJson(r.object("bad"));
        ADD_FAILURE();
    } catch (const DecodeError& e) {
        // The path leads to the field at fault, not just to the money object, and the text of the
        // currency error is kept inside the message.
        EXPECT_EQ(e.path(), "$.bad.currency");
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("Unknown currency: EUR"), -1);
    }
    // A quoted number, a fraction and the lowest qint64 are refused here too, so the reader form
    // is no way round the raw form's limits.
    EXPECT_THROW(Money::fromJson(r.object("text")), DecodeError);
    EXPECT_THROW(Money::fromJson(r.object("part")), DecodeError);
    EXPECT_THROW(Money::fromJson(r.object("lowest")), DecodeError);
}
