// Amount entry: normaliser, parser, caret rule, presets, suggestions, compact forms and masks.
#include "app/core/money/amount_input.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/numerals.h"
#include "tests/support/bidi_marks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using L = AppLanguage;

// Formatting is lenient: it drops what does not fit instead of refusing the text. The sign and
// letters go, a second point goes but the digits after it stay ("1.2.3" gives 1.23), and leading
// zeros shrink to what is needed.
TEST(AmountInput, FormatNormalisesTypedText) {
    struct Case {
        QString typed;
        Currency currency;
        QString expected;
    };
    // Surplus digits are cut, not rounded or shifted. Dollars keep 8 whole digits, so 123456789
    // becomes 12,345,678, and two decimals. Dinars have no decimals, so the text ends at the
    // point: "1.5" gives 1 and ".5" gives nothing. A trailing point survives for dollars because
    // the user may still be typing the cents.
    const Case cases[] = {
        {"1234567", Currency::usd, "1,234,567"},
        {"12.345", Currency::usd, "12.34"},
        {".", Currency::usd, "0."},
        {u"٫٥"_s, Currency::usd, "0.5"},
        {"1.2.3", Currency::usd, "1.23"},
        {"-5", Currency::usd, "5"},
        {"abc", Currency::usd, ""},
        {"", Currency::usd, ""},
        {"12.", Currency::usd, "12."},
        {"00.5", Currency::usd, "0.5"},
        {"123456789", Currency::usd, "12,345,678"},
        {"1.5", Currency::iqd, "1"},
        {".5", Currency::iqd, ""},
        {"0005", Currency::iqd, "5"},
        {"000", Currency::iqd, "0"},
        {"123456789012", Currency::iqd, "12,345,678,901"},
        {u"١٢٣٤ ۵"_s, Currency::iqd, "12,345"},
        {u"1٬234"_s, Currency::iqd, "1,234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountInput::format(c.typed, c.currency), c.expected) << c.typed.toStdString();
}

TEST(AmountInput, FormatShapesDigitsForDisplay) {
    // This setting is shared by the whole test process, so it must be put back at the end. The
    // checks between are EXPECTs, which carry on after a mismatch and so still reach the reset.
    DisplayDigits::current = Numerals::eastern;
    EXPECT_EQ(AmountInput::format("1234.5", Currency::usd), u"١,٢٣٤.٥"_s);
    // The shaped field text reads back as the same amount.
    EXPECT_EQ(AmountInput::parse(u"١,٢٣٤.٥"_s, Currency::usd), 123450);
    DisplayDigits::current = Numerals::western;
}

// Parsing gives minor units: "12." is 12 dollars, hence 1200 cents, while dinars map one to one.
// Empty text is no amount, which differs from "0.", a real zero. A second point is refused here
// although format would drop it.
TEST(AmountInput, ParseAndTextFor) {
    EXPECT_EQ(AmountInput::parse("12.", Currency::usd), 1200);
    EXPECT_EQ(AmountInput::parse(" 1,250 ", Currency::iqd), 1250);
    EXPECT_EQ(AmountInput::parse("", Currency::iqd), std::nullopt);
    EXPECT_EQ(AmountInput::parse("0.", Currency::usd), 0);
    EXPECT_EQ(AmountInput::parse("12..", Currency::usd), std::nullopt);

    // Only what the field can show parses: 8 whole digits for USD, 11 for IQD, leading zeros aside.
    struct Case {
        const char* text;
        Currency currency;
        std::optional<qint64> minor;
    };
    // The digit limit counts from the first nonzero digit: 00012345678 has eleven characters but
    // eight digits that matter, so it parses to 12,345,678 dollars, or 1234567800 cents. The
    // twenty nines would not even fit a qint64.
    for (const Case& c :
         {Case{"99999999.99", Currency::usd, 9999999999}, Case{"100000000", Currency::usd, std::nullopt},
          Case{"00012345678", Currency::usd, 1234567800}, Case{"99,999,999,999", Currency::iqd, 99999999999},
          Case{"100000000000", Currency::iqd, std::nullopt},
          Case{"99999999999999999999", Currency::iqd, std::nullopt}}) {
        EXPECT_EQ(AmountInput::parse(c.text, c.currency), c.minor) << c.text;
        // An accepted text must keep its value after formatting. Refused texts are left out
        // because format shortens them to something valid: 100000000 dollars would turn into
        // 10,000,000.
        if (c.minor)
            EXPECT_EQ(AmountInput::parse(AmountInput::format(c.text, c.currency), c.currency), c.minor) << c.text;
    }

    // Text for a stored amount has both dollar decimals, padded where needed, so 5 cents reads
    // 0.05 and 1000 cents reads 10.00.
    EXPECT_EQ(AmountInput::textFor(1050, Currency::usd), "10.50");
    EXPECT_EQ(AmountInput::textFor(1000, Currency::usd), "10.00");
    EXPECT_EQ(AmountInput::textFor(5, Currency::usd), "0.05");
    EXPECT_EQ(AmountInput::textFor(250000, Currency::iqd), "250,000");
    EXPECT_EQ(AmountInput::textFor(0, Currency::iqd), "0");
}

// Separators come and go while typing, so the caret is placed by the digits before it and not by
// its old index. In "1,2345" index 6 has five digits before it, and the fifth digit of "12,345"
// also ends at index 6.
TEST(AmountInputFormatter, CaretStaysAfterTheSameDigits) {
    struct Case {
        const char* label;
        QString text;
        int base, extent;
        Currency currency;
        QString expected;
        int caret;
    };
    // Bad positions end up at the end of the text: -1 and 9 both give 5 in "1,234". When digits
    // are cut the caret cannot pass the new end, so index 5 of "1.234" becomes 4 in "1.23". For a
    // range from 5 to 2 the extent counts, which leaves the caret after two digits.
    const Case cases[] = {
        {"typing at the end", "1,2345", 6, 6, Currency::iqd, "12,345", 6},
        {"typing after the first digit", "19,234", 2, 2, Currency::iqd, "19,234", 2},
        {"deleting a separator", "1234", 1, 1, Currency::iqd, "1,234", 1},
        {"caret at the start", "51,234", 0, 0, Currency::iqd, "51,234", 0},
        {"invalid selection goes to the end", "1234", -1, -1, Currency::iqd, "1,234", 5},
        {"extent beyond the text is clamped", "1234", 9, 9, Currency::iqd, "1,234", 5},
        {"dropped leading zero", "01234", 1, 1, Currency::iqd, "1,234", 1},
        {"Arabic-Indic digits and decimal sign", u"١٢٫٥"_s, 3, 3, Currency::usd, "12.5", 3},
        {"extra decimals dropped", "1.234", 5, 5, Currency::usd, "1.23", 4},
        {"selection uses its extent", "12345", 5, 2, Currency::iqd, "12,345", 2},
    };
    for (const auto& c : cases) {
        const AmountInputFormatter formatter(c.currency);
        // The old value is passed empty, so these results rest on the new text and selection. The
        // returned selection is collapsed, with base and extent at the same caret.
        const auto out = formatter.formatEditUpdate({}, {c.text, c.base, c.extent});
        EXPECT_EQ(out.text, c.expected) << c.label;
        EXPECT_EQ(out.selectionBase, c.caret) << c.label;
        EXPECT_EQ(out.selectionExtent, c.caret) << c.label;
    }
}

// The second argument is an upper limit in minor units and is inclusive: 1000 cents still offers
// the 10 dollar preset, 999 offers none. Without a limit the full list comes back in rising order.
TEST(AmountHints, QuickAmounts) {
    EXPECT_EQ(quickAmounts(Currency::iqd, 60000), (QList<qint64>{5000, 10000, 25000, 50000}));
    EXPECT_EQ(quickAmounts(Currency::usd, 1000), (QList<qint64>{1000}));
    EXPECT_TRUE(quickAmounts(Currency::usd, 999).isEmpty());
    EXPECT_EQ(quickAmounts(Currency::usd), (QList<qint64>{1000, 2000, 5000, 10000}));
    EXPECT_EQ(quickAmounts(Currency::iqd), (QList<qint64>{5000, 10000, 25000, 50000, 100000, 250000}));
}

// A suggestion is the nearest multiple of 250 dinars, with the halfway point going up: 5125 gives
// 5250 and 5124 gives 5000. It is never 0, so 1 and 100 give 250. Nothing is suggested for
// dollars, for zero, negative or absent amounts, or when the amount is already such a multiple.
TEST(AmountHints, SuggestedAmount) {
    struct Case {
        std::optional<qint64> amount;
        Currency currency;
        std::optional<qint64> expected;
    };
    // Above 100,000,000 the amount is first divided by 1000: 123456789 becomes 123456.789 and
    // rounds to 123500. The limit itself is not divided, and as a multiple of 250 it gives no
    // suggestion.
    const Case cases[] = {
        {5100, Currency::iqd, 5000},
        {5125, Currency::iqd, 5250},
        {5124, Currency::iqd, 5000},
        {5000, Currency::iqd, std::nullopt},
        {100, Currency::iqd, 250},
        {1, Currency::iqd, 250},
        {250000000, Currency::iqd, 250000},
        {123456789, Currency::iqd, 123500},
        {100000000, Currency::iqd, std::nullopt},
        {100000001, Currency::iqd, 100000},
        {100124999, Currency::iqd, 100000},
        {5100, Currency::usd, std::nullopt},
        {0, Currency::iqd, std::nullopt},
        {-5100, Currency::iqd, std::nullopt},
        {std::nullopt, Currency::iqd, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suggestedAmount(c.amount, c.currency), c.expected) << (c.amount ? *c.amount : -1);
}

// The short form starts at one million whole units, so 99999999 cents, one cent below a million
// dollars, has none.
TEST(AmountHints, CompactMoney) {
    const auto en = lookupAppLocalizations(u"en");
    struct Case {
        qint64 amount;
        Currency currency;
        std::optional<QString> expected;
    };
    // The one decimal is cut, not rounded, and left out when zero. That keeps 999,999,999 at
    // 999.9M instead of a rounded 1000M, and 1,999,999,999 at 1.9B. The lowest qint64 is included
    // because its magnitude cannot be held in a qint64.
    const Case cases[] = {
        {999999, Currency::iqd, std::nullopt},
        {99999999, Currency::usd, std::nullopt},
        {1000000, Currency::iqd, LRI + "1" + PDI + "M IQD"},
        {1550000, Currency::iqd, LRI + "1.5" + PDI + "M IQD"},
        {2000000, Currency::iqd, LRI + "2" + PDI + "M IQD"},
        {-2500000000, Currency::usd, LRI + "-$25" + PDI + "M"},
        {1999999999, Currency::iqd, LRI + "1.9" + PDI + "B IQD"},
        {999999999, Currency::iqd, LRI + "999.9" + PDI + "M IQD"},
        {250000000000, Currency::usd, LRI + "$2.5" + PDI + "B"},
        {std::numeric_limits<qint64>::min(), Currency::iqd, LRI + "-9223372036.8" + PDI + "B IQD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compactMoney(*en, Money(c.amount, c.currency), L::en), c.expected) << c.amount;

    // Just the figure sits inside the isolate marks. The scale word and the currency follow
    // outside, so they run in the direction of the sentence.
    EXPECT_EQ(compactMoney(*lookupAppLocalizations(u"ckb"), Money(1550000, Currency::iqd), L::ckb),
              LRI + "1.5" + PDI + u" ملیۆن د.ع"_s);
    EXPECT_EQ(compactMoney(*lookupAppLocalizations(u"ar"), Money(-2500000000, Currency::iqd), L::ar),
              LRI + "-2.5" + PDI + u" مليار د.ع"_s);
    DisplayDigits::current = Numerals::eastern;
    // With eastern digits the minus is wrapped in left-to-right marks (U+200E), which the western
    // form does not have.
    EXPECT_EQ(compactMoney(*en, Money(-1550000, Currency::iqd), L::en),
              LRI + QChar(0x200E) + "-" + QChar(0x200E) + u"١.٥"_s + PDI + "M IQD");
    DisplayDigits::current = Numerals::western;
}

// A mask replaces the number together with its sign and currency and has the same six dots for any
// size, so its length tells nothing of the amount.
TEST(AmountHints, MaskAmounts) {
    const QString mask = u"••••••"_s;
    struct Case {
        QString text;
        QString expected;
    };
    // A number is masked when a dollar sign stands before it or a currency follows after a space,
    // a no-break space included. Without the gap, as in "250,000IQD", or with eastern digits, the
    // text stays as it is, and so do plain numbers such as page counts.
    const Case cases[] = {
        {"You paid $1,250.50 today", "You paid " + mask + " today"},
        {"Owes 250,000 IQD", "Owes " + mask},
        {u"-250,000 د.ع باقی"_s, mask + u" باقی"_s},
        {"-$5 and $7.5", mask + " and " + mask},
        {"250,000IQD", "250,000IQD"},
        {u"٢٥٠ د.ع"_s, u"٢٥٠ د.ع"_s},
        {u"$٢٥٠"_s, u"$٢٥٠"_s},
        {"Page 2 of 5", "Page 2 of 5"},
        {u"250,000\u00a0IQD"_s, mask},
    };
    for (const auto& c : cases) EXPECT_EQ(maskAmounts(c.text), c.expected) << c.text.toStdString();
}
