// Amounts in words in the three languages, and amounts inside sentences.
#include "app/core/money/amount_words.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/numerals.h"
#include "tests/support/bidi_marks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using L = AppLanguage;

namespace {

// Amounts are in minor units, so 12345 in dollars means 123 dollars and 45 cents, while a dinar
// row is the number of dinars.
struct Case {
    qint64 amount;
    Currency currency;
    QString expected;
};

// A mismatch is reported at the EXPECT inside this helper, not at the row that caused it, so the
// amount and currency code are printed to find the row.
void check(L language, std::initializer_list<Case> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(amountInWords(Money(c.amount, c.currency), language), c.expected)
            << c.amount << " " << c.currency.code().toStdString();
}

}  // namespace

// The words carry no sign: -500 reads as five hundred dinars, so a caller that needs the direction
// has to show it separately.
TEST(AmountInWords, English) {
    // The singular is used when the whole count is exactly one, so 101 dinars stays plural.
    // Dollars split by 100: 12345 gives 123 and 45, joined by "and". A part that is zero is left
    // out, as in "one cent" or "one dollar", unless the whole amount is zero.
    check(L::en,
          {
              {0, Currency::iqd, "zero dinars"},
              {1, Currency::iqd, "one dinar"},
              {2, Currency::iqd, "two dinars"},
              {3, Currency::iqd, "three dinars"},
              {10, Currency::iqd, "ten dinars"},
              {11, Currency::iqd, "eleven dinars"},
              {21, Currency::iqd, "twenty-one dinars"},
              {40, Currency::iqd, "forty dinars"},
              {100, Currency::iqd, "one hundred dinars"},
              {101, Currency::iqd, "one hundred one dinars"},
              {105, Currency::iqd, "one hundred five dinars"},
              {1000, Currency::iqd, "one thousand dinars"},
              {2000, Currency::iqd, "two thousand dinars"},
              {1000000, Currency::iqd, "one million dinars"},
              {1005000, Currency::iqd, "one million five thousand dinars"},
              {-500, Currency::iqd, "five hundred dinars"},
              {999999999999, Currency::iqd,
               "nine hundred ninety-nine billion nine hundred ninety-nine million nine hundred ninety-nine thousand "
               "nine hundred ninety-nine dinars"},
              {0, Currency::usd, "zero dollars"},
              {1, Currency::usd, "one cent"},
              {100, Currency::usd, "one dollar"},
              {12345, Currency::usd, "one hundred twenty-three dollars and forty-five cents"},
              {101, Currency::usd, "one dollar and one cent"},
          });
}

// The Arabic noun changes with the count. One and two are expressed by the noun itself, three to
// ten take the plural, eleven to ninety-nine the accusative singular, and round hundreds the plain
// singular. Within larger numbers the last two digits decide, so 103 takes the plural like 3,
// while 101 takes the plain singular.
TEST(AmountInWords, Arabic) {
    // Scale words follow the same pattern and also depend on what comes next. The dual loses its
    // final letter directly before the noun, so 2000 and 2500 spell the thousands differently;
    // 2000000 and 2001000 do the same with millions. Likewise 11000 has the bare word for
    // thousand, but 11500 has the accusative because more number words follow.
    check(L::ar, {
                     {0, Currency::iqd, u"صفر دينار"_s},
                     {1, Currency::iqd, u"دينار واحد"_s},
                     {2, Currency::iqd, u"ديناران"_s},
                     {3, Currency::iqd, u"ثلاثة دنانير"_s},
                     {5, Currency::iqd, u"خمسة دنانير"_s},
                     {10, Currency::iqd, u"عشرة دنانير"_s},
                     {11, Currency::iqd, u"أحد عشر ديناراً"_s},
                     {21, Currency::iqd, u"واحد وعشرون ديناراً"_s},
                     {100, Currency::iqd, u"مئة دينار"_s},
                     {101, Currency::iqd, u"مئة وواحد دينار"_s},
                     {103, Currency::iqd, u"مئة وثلاثة دنانير"_s},
                     {200, Currency::iqd, u"مئتا دينار"_s},
                     {1000, Currency::iqd, u"ألف دينار"_s},
                     {2000, Currency::iqd, u"ألفا دينار"_s},
                     {2500, Currency::iqd, u"ألفان وخمسمئة دينار"_s},
                     {3000, Currency::iqd, u"ثلاثة آلاف دينار"_s},
                     {10000, Currency::iqd, u"عشرة آلاف دينار"_s},
                     {11000, Currency::iqd, u"أحد عشر ألف دينار"_s},
                     {11500, Currency::iqd, u"أحد عشر ألفاً وخمسمئة دينار"_s},
                     {250000, Currency::iqd, u"مئتان وخمسون ألف دينار"_s},
                     {1000000, Currency::iqd, u"مليون دينار"_s},
                     {2000000, Currency::iqd, u"مليونا دينار"_s},
                     {2001000, Currency::iqd, u"مليونان وألف دينار"_s},
                     {5000000, Currency::iqd, u"خمسة ملايين دينار"_s},
                     {3000000000, Currency::iqd, u"ثلاثة مليارات دينار"_s},
                     {15000000000, Currency::iqd, u"خمسة عشر مليار دينار"_s},
                     {2, Currency::usd, u"سنتان"_s},
                     {1250, Currency::usd, u"اثنا عشر دولاراً وخمسون سنتاً"_s},
                     {100, Currency::usd, u"دولار واحد"_s},
                     {205, Currency::usd, u"دولاران وخمسة سنتات"_s},
                 });
}

// The Kurdish noun keeps one form for each count, so the care lies in the number words.
TEST(AmountInWords, Kurdish) {
    // A single hundred or thousand is said without "one", but a single million is said with it;
    // 1001000 shows both in one number. Groups and the parts inside them are joined by the same
    // "and": 1500250 is one million, five hundred thousand, two hundred and fifty.
    check(L::ckb, {
                      {0, Currency::iqd, u"سفر دینار"_s},
                      {1, Currency::iqd, u"یەک دینار"_s},
                      {2, Currency::iqd, u"دوو دینار"_s},
                      {11, Currency::iqd, u"یازدە دینار"_s},
                      {25, Currency::iqd, u"بیست و پێنج دینار"_s},
                      {101, Currency::iqd, u"سەد و یەک دینار"_s},
                      {1000, Currency::iqd, u"هەزار دینار"_s},
                      {2000, Currency::iqd, u"دوو هەزار دینار"_s},
                      {1000000, Currency::iqd, u"یەک ملیۆن دینار"_s},
                      {1001000, Currency::iqd, u"یەک ملیۆن و هەزار دینار"_s},
                      {1500250, Currency::iqd, u"یەک ملیۆن و پێنجسەد هەزار و دووسەد و پەنجا دینار"_s},
                      {7000000000, Currency::iqd, u"حەوت ملیار دینار"_s},
                      {50, Currency::usd, u"پەنجا سەنت"_s},
                      {1050, Currency::usd, u"دە دۆلار و پەنجا سەنت"_s},
                      {300, Currency::usd, u"سێ دۆلار"_s},
                  });
}

// Here the amount stays a figure and keeps its sign, unlike the version in words. In Arabic and
// Kurdish the full currency word follows outside the isolate marks, and dollars lose their sign in
// favour of the word. English keeps its usual IQD and $ forms.
TEST(SpokenMoney, FigureWithTheCatalogWord) {
    const auto ar = lookupAppLocalizations(u"ar");
    const auto ckb = lookupAppLocalizations(u"ckb");
    const auto en = lookupAppLocalizations(u"en");
    EXPECT_EQ(spokenMoney(*ar, Money(-250000, Currency::iqd), L::ar), LRI + "-250,000" + PDI + u" دينار"_s);
    EXPECT_EQ(spokenMoney(*ckb, Money(1050, Currency::usd), L::ckb), LRI + "10.50" + PDI + u" دۆلار"_s);
    EXPECT_EQ(spokenMoney(*en, Money(-250000, Currency::iqd), L::en), LRI + "-250,000" + PDI + " IQD");
    EXPECT_EQ(spokenMoney(*en, Money(1050, Currency::usd), L::en), LRI + "$10.50" + PDI);

    // Shared by the whole process and set back below, as later tests count on western digits.
    DisplayDigits::current = Numerals::eastern;
    EXPECT_EQ(spokenMoney(*ar, Money(2500, Currency::iqd), L::ar), LRI + u"٢,٥٠٠"_s + PDI + u" دينار"_s);
    // The minus gets left-to-right marks on both sides once the digits are eastern; the western
    // case above has a bare minus.
    EXPECT_EQ(spokenMoney(*ar, Money(-5, Currency::iqd), L::ar),
              LRI + QChar(0x200E) + "-" + QChar(0x200E) + u"٥"_s + PDI + u" دينار"_s);
    DisplayDigits::current = Numerals::western;
}
