// Date texts: ISO dates isolated and shaped, month and weekday names with their fall-backs, typed dates.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/stock_texts.h"
#include "tests/support/bidi_marks.h"

#include <gtest/gtest.h>

namespace {

// Checks how dates become text through DateL10n, AppDates and StockTexts, and how typed text
// becomes a date again. Dates for display stand between LRI and PDI marks and follow
// DisplayDigits::current, while the compact form for editing has neither marks nor shaped digits.
// Expected values come partly from the catalog, which ties an index to its entry, and partly from
// literals, which pin the actual wording.
class DatesTest : public ::testing::Test {
protected:
    // Several tests end with eastern digits set, and the ASCII expectations of the next one would
    // fail without this reset.
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};
}  // namespace

TEST_F(DatesTest, MonthAndWeekdayNamesFallBackToDecemberAndSunday) {
    for (const char* lang : {"ckb", "ar", "en"}) {
        auto c = lookupAppLocalizations(QString::fromLatin1(lang));
        AppDates dates(c);
        EXPECT_EQ(DateL10n::monthName(*c, 1), c->frameTexts().month1()) << lang;
        EXPECT_EQ(DateL10n::monthName(*c, 11), c->frameTexts().month11()) << lang;
        // 12 has no special place: it gets December in the same way as 0, 13 and -1, so a bad
        // month number yields a name and not an error.
        for (int other : {0, 12, 13, -1})
            EXPECT_EQ(DateL10n::monthName(*c, other), c->frameTexts().month12()) << lang << other;
        EXPECT_EQ(dates.weekday(1), c->frameTexts().weekday1()) << lang;
        EXPECT_EQ(dates.weekday(6), c->frameTexts().weekday6()) << lang;
        // Weekdays run from 1 for Monday to 7 for Sunday, as in QDate, and whatever is outside 1
        // to 6 reads as Sunday.
        for (int other : {0, 7, 8}) EXPECT_EQ(dates.weekday(other), c->frameTexts().weekday7()) << lang << other;
        EXPECT_EQ(dates.weekdayShort(9), c->frameTexts().weekdayShort7()) << lang;
        // The narrow list starts on Sunday: position 0 holds weekday 7, and positions 1 to 6 hold
        // the weekdays of the same number.
        EXPECT_EQ(dates.narrowWeekdays(), QStringList({c->frameTexts().weekdayShort7(), c->frameTexts().weekdayShort1(),
                                                       c->frameTexts().weekdayShort2(), c->frameTexts().weekdayShort3(),
                                                       c->frameTexts().weekdayShort4(), c->frameTexts().weekdayShort5(),
                                                       c->frameTexts().weekdayShort6()}))
            << lang;
    }
    auto en = lookupAppLocalizations(u"en");
    EXPECT_EQ(DateL10n::monthName(*en, 0), QStringLiteral("December"));
    EXPECT_EQ(AppDates(en).weekday(0), QStringLiteral("Sunday"));
    EXPECT_EQ(AppDates(lookupAppLocalizations(u"ckb")).weekday(8), QString::fromUtf8("یەکشەممە"));
}

TEST_F(DatesTest, FullShortAndCompactDates) {
    const QDate friday(2024, 3, 1);
    const QString iso = LRI + "2024-03-01" + PDI;
    EXPECT_EQ(AppDates(lookupAppLocalizations(u"en")).formatFullDate(friday), "Friday, " + iso);
    EXPECT_EQ(AppDates(lookupAppLocalizations(u"ar")).formatFullDate(friday), QString::fromUtf8("الجمعة، ") + iso);
    EXPECT_EQ(DateL10n::fullDate(friday), iso);
    // The chart form drops the year: 2024-03-07 becomes 03-07.
    EXPECT_EQ(DateL10n::chartDate(QDate(2024, 3, 7)), LRI + "03-07" + PDI);
    // The year is padded to four digits, so 987 becomes 0987.
    EXPECT_EQ(DateL10n::fullDate(QDate(987, 1, 2)), LRI + "0987-01-02" + PDI);

    DisplayDigits::current = Numerals::eastern;
    // Between Arabic-Indic digits a hyphen takes the right-to-left direction, and the parts would
    // show as day, month, year even inside LRI. An LRM on each side of the hyphen keeps the year
    // first.
    const QString shaped = LRI + QString::fromUtf8("٢٠٢٤") + LRM + "-" + LRM + QString::fromUtf8("٠٣") + LRM + "-" +
                           LRM + QString::fromUtf8("٠١") + PDI;
    AppDates en(lookupAppLocalizations(u"en"));
    EXPECT_EQ(en.formatFullDate(friday), "Friday, " + shaped);
    EXPECT_EQ(en.formatShortDate(friday), shaped);
    EXPECT_EQ(DateL10n::chartDate(QDate(2024, 3, 7)),
              LRI + QString::fromUtf8("٠٣") + LRM + "-" + LRM + QString::fromUtf8("٠٧") + PDI);
    EXPECT_EQ(AppDates::formatCompactDate(friday), QStringLiteral("2024-03-01"));  // the editable text stays ASCII
    EXPECT_EQ(en.formatDecimal(31), QString::fromUtf8("٣١"));
}

TEST_F(DatesTest, MonthYearGluesTheKurdishSuffixAndShapesTheYear) {
    const QDate may(2024, 5, 20);
    auto ckb = lookupAppLocalizations(u"ckb");
    EXPECT_EQ(AppDates(ckb).formatMonthYear(may), QString::fromUtf8("ئایاری 2024"));
    EXPECT_EQ(AppDates(lookupAppLocalizations(u"ar")).formatMonthYear(may), QString::fromUtf8("أيار 2024"));
    EXPECT_EQ(AppDates(lookupAppLocalizations(u"en")).formatMonthYear(may), QStringLiteral("May 2024"));
    // The Kurdish form comes from a catalog message that takes the month name and the year, so the
    // suffix belongs to that message and not to the month name. The day, 20, leaves no trace.
    EXPECT_EQ(AppDates(ckb).formatMonthYear(may), ckb->reportsTexts().monthYear(ckb->frameTexts().month5(), 2024));
    DisplayDigits::current = Numerals::eastern;
    EXPECT_EQ(AppDates(ckb).formatMonthYear(may), QString::fromUtf8("ئایاری ٢٠٢٤"));
    EXPECT_EQ(AppDates(ckb).formatYear(may), QString::fromUtf8("٢٠٢٤"));
}

TEST_F(DatesTest, WeekdayNamesComeFromThePlainCatalogEvenUnderEasternDigits) {
    DisplayDigits::current = Numerals::eastern;
    StockTexts stock(lookupAppLocalizations(u"ar"));
    EXPECT_EQ(stock.weekday(5), QString::fromUtf8("الجمعة"));
    // The first entry is Sunday's, as the narrow list does not start on Monday.
    EXPECT_EQ(stock.narrowWeekdays().first(), QString::fromUtf8("ح"));
}

TEST(ParseCompactDate, AcceptsIsoDatesInEveryDigitSetAndRejectsTheRest) {
    const QDate may1(2024, 5, 1);
    // Month and day may have one digit or two, spaces around the text are ignored, and both Arabic
    // digit sets count as ASCII ones.
    for (const char* text : {"2024-5-1", " 2024-05-01 ", "٢٠٢٤-٠٥-٠١", "۲۰۲۴-۵-۱"})
        EXPECT_EQ(AppDates::parseCompactDate(QString::fromUtf8(text)), may1) << text;
    // The first four have the right shape but name no real day. The others break the shape: a
    // two-digit year, slashes, a trailing letter, no text at all, a three-digit month.
    for (const char* text : {"2024-02-30", "2024-13-01", "2024-00-10", "2024-01-00", "24-05-01", "2024/05/01",
                             "2024-05-01x", "", "2024-005-01"})
        EXPECT_EQ(AppDates::parseCompactDate(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(AppDates::parseCompactDate(std::nullopt), std::nullopt);
    // 2024 is a leap year, so this day exists, unlike the 30th above.
    EXPECT_EQ(AppDates::parseCompactDate(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
}

TEST_F(DatesTest, KurdishCounterAndLicenceTextsTakeTheirExactForms) {
    StockTexts ckb(lookupAppLocalizations(u"ckb"));
    // Zero and one have sentences of their own without a digit; 12 takes the general form with the
    // number filled in.
    EXPECT_EQ(ckb.remainingTextFieldCharacterCount(0), QString::fromUtf8("هیچ پیتێک نەماوە"));
    EXPECT_EQ(ckb.remainingTextFieldCharacterCount(1), QString::fromUtf8("یەک پیت ماوە"));
    EXPECT_EQ(ckb.remainingTextFieldCharacterCount(12), QString::fromUtf8("12 پیت ماوە"));
    EXPECT_EQ(ckb.licensesPackageDetailText(3), QString::fromUtf8("3 مۆڵەت"));
    EXPECT_EQ(ckb.modalBarrierDismissHint(QStringLiteral("X")), QString::fromUtf8("داخستنی X"));
    EXPECT_EQ(ckb.dateRangeStartLabel(QStringLiteral("D")), QString::fromUtf8("لە D"));
    EXPECT_EQ(ckb.backButtonTooltip(), QString::fromUtf8("گەڕانەوە"));
    EXPECT_EQ(ckb.dateFormatHint(), QStringLiteral("yyyy-mm-dd"));

    StockTexts en(lookupAppLocalizations(u"en"));
    EXPECT_EQ(en.remainingTextFieldCharacterCount(1), QStringLiteral("1 character remaining"));
    EXPECT_EQ(en.remainingTextFieldCharacterCount(2), QStringLiteral("2 characters remaining"));
    StockTexts ar(lookupAppLocalizations(u"ar"));
    // Arabic has a dual form that needs no number, while 11 takes the form for many.
    EXPECT_EQ(ar.remainingTextFieldCharacterCount(2), QString::fromUtf8("حرفان متبقيان"));
    EXPECT_EQ(ar.remainingTextFieldCharacterCount(11), QString::fromUtf8("11 حرفًا متبقيًا"));

    // The same ckb object gave ASCII digits above, so the style is read at each call and not fixed
    // at construction.
    DisplayDigits::current = Numerals::eastern;
    EXPECT_EQ(ckb.remainingTextFieldCharacterCount(12), QString::fromUtf8("١٢ پیت ماوە"));
}
