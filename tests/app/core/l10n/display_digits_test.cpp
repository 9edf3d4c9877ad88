// Digit shaping of finished texts, and typed digits back to ASCII.
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "framework/platform/input_limits.h"
#include "tests/support/bidi_marks.h"

#include <QFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QString eastern(const char* ascii) {  // ASCII digits written as Arabic-Indic ones
    QString out = QString::fromUtf8(ascii);
    for (QChar& c : out)
        if (c >= u'0' && c <= u'9') c = QChar(char16_t(c.unicode() + 0x630));
    return out;
}

class DisplayDigitsTest : public ::testing::Test {
protected:
    void SetUp() override { DisplayDigits::current = Numerals::eastern; }
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};

}  // namespace

TEST_F(DisplayDigitsTest, ShapesOutsideAndInsideNumericRunsButKeepsIdentifierRuns) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
    struct Case {
        QString in, out;
    };
    const std::vector<Case> cases = {
        {"Paid 250", "Paid " + eastern("250")},
        {"A4", "A" + eastern("4")},
        {"-5", "-" + eastern("5")},  // outside a run a minus gets no marks
        {LRI + "2024-05-01" + PDI,
         LRI + eastern("2024") + LRM + "-" + LRM + eastern("05") + LRM + "-" + LRM + eastern("01") + PDI},
        {LRI + "1,250.50" + PDI, LRI + eastern("1,250.50") + PDI},
        {LRI + "@ali99" + PDI, LRI + "@ali99" + PDI},
        {LRI + "+9647501234567" + PDI, LRI + "+9647501234567" + PDI},
        {LRI + "ab_12-3" + PDI, LRI + "ab_12-3" + PDI},
        {LRI + "K7Q2" + PDI, LRI + "K7Q2" + PDI},
        {LRI + "user_7" + PDI, LRI + "user_7" + PDI},
        {FSI + QString::fromUtf8("ئاسۆ2") + PDI, FSI + QString::fromUtf8("ئاسۆ") + eastern("2") + PDI},
        {LRI + "12", LRI + eastern("12")},  // no PDI after it: an ordinary character
        {LRI + PDI + "7", LRI + PDI + eastern("7")},
        // A kept run next to a converted one; each run ends at its own PDI.
        {"Code " + LRI + "AB12" + PDI + " on " + LRI + "2024-01-02" + PDI,
         "Code " + LRI + "AB12" + PDI + " on " + LRI + eastern("2024") + LRM + "-" + LRM + eastern("01") + LRM + "-" +
             LRM + eastern("02") + PDI},
        // An LRI inside a run belongs to the run's content.
        {LRI + "1" + LRI + "2" + PDI + "3" + PDI, LRI + eastern("1") + LRI + eastern("2") + PDI + eastern("3") + PDI},
        {emoji + "5" + LRI + emoji + "9-1" + PDI,
         emoji + eastern("5") + LRI + emoji + eastern("9") + LRM + "-" + LRM + eastern("1") + PDI},
        // Marks after the last PDI have no partner; the ones before it open a run that ends there.
        {"1" + LRI + LRI + "2" + PDI + LRI + "3" + LRI + "4",
         eastern("1") + LRI + LRI + eastern("2") + PDI + LRI + eastern("3") + LRI + eastern("4")},
        // Arabic-Indic and Extended Arabic-Indic digits already there stay.
        {QString::fromUtf8("٣ ۴ 5"), QString::fromUtf8("٣ ۴ ") + eastern("5")},
        // A date and time: the space between them is held left to right as the hyphens are.
        {LRI + "2026-12-17 16:33" + PDI, LRI + eastern("2026") + LRM + "-" + LRM + eastern("12") + LRM + "-" + LRM +
                                             eastern("17") + LRM + " " + LRM + eastern("16:33") + PDI},
        // The middle dot between parts becomes the eastern separator, also beside digits already shaped.
        {QString::fromUtf8("Done · 2"), QString::fromUtf8("Done\u00A0–\u00A0") + eastern("2")},
        {QString::fromUtf8("تم · ٢"), QString::fromUtf8("تم\u00A0–\u00A0٢")},
        {QString::fromUtf8("a\u00A0·\u00A0b · c"), QString::fromUtf8("a\u00A0–\u00A0b\u00A0–\u00A0c")},
        {QString::fromUtf8("x·y ·z· 1"), QString::fromUtf8("x·y ·z· ") + eastern("1")},  // not between two spaces
        {LRI + "@a · 1" + PDI, LRI + "@a · 1" + PDI},
    };
    for (const Case& c : cases) EXPECT_EQ(displayDigits(c.in), c.out) << c.in.toStdString();
}

TEST_F(DisplayDigitsTest, ThePartSeparatorFollowsTheDigitStyle) {
    EXPECT_EQ(partSeparator(), QString::fromUtf8("\u00A0–\u00A0"));
    EXPECT_EQ(displayDigits(QStringLiteral("Total") + partSeparator(Numerals::western) + "3"),
              displayDigits("Total" + partSeparator() + "3"));
    DisplayDigits::current = Numerals::western;
    EXPECT_EQ(partSeparator(), QString::fromUtf8(" · "));
}

TEST_F(DisplayDigitsTest, AShapedDateAndTimeReadsInItsOwnOrderInsideRightToLeftText) {
    // "Made on 2026-12-17 16:33" in Arabic: year, month, day, hour and minute from left to right on screen.
    const QString text = QString::fromUtf8("أعدّ في ") + displayDigits(LRI + "2026-12-17 16:33" + PDI);
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    // The digits from left to right on screen, each at the left of its two edges (the run's last one has no edge
    // of its own after it).
    QList<std::pair<qreal, QChar>> placed;
    for (int i = 0; i + 1 < text.size() && text[i + 1] != PDI[0]; ++i)
        if (text[i].unicode() >= 0x0660 && text[i].unicode() <= 0x0669)
            placed.append({std::min(line.cursorToX(i), line.cursorToX(i + 1)), text[i]});
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString seen;
    for (const auto& [x, c] : placed) seen.append(c);
    EXPECT_EQ(seen, eastern("20261217163"));
}

TEST_F(DisplayDigitsTest, TextsWithoutAsciiDigitsAndWesternDigitsComeBackUntouched) {
    const QString noDigits = LRI + "a-b" + PDI + " - " + LRI + PDI;
    EXPECT_EQ(displayDigits(noDigits).constData(), noDigits.constData());  // the same text, no copy

    DisplayDigits::current = Numerals::western;
    const QString mixed = LRI + "2024-05-01" + PDI + " A4 -5";
    EXPECT_EQ(displayDigits(mixed).constData(), mixed.constData());
}

TEST_F(DisplayDigitsTest, ShapingTwiceWrapsHyphensAgainOnlyWhileAKeptRunHoldsAsciiDigits) {
    const QString withKept = LRI + "@a1" + PDI + LRI + "1-2" + PDI;
    const QString twice = displayDigits(displayDigits(withKept));
    EXPECT_EQ(twice, LRI + "@a1" + PDI + LRI + eastern("1") + LRM + LRM + "-" + LRM + LRM + eastern("2") + PDI);

    const QString full = LRI + "1-2" + PDI;
    EXPECT_EQ(displayDigits(displayDigits(full)), displayDigits(full));
}

TEST(NormalizeDigits, TurnsBothArabicDigitSetsIntoAscii) {
    EXPECT_EQ(normalizeDigits(QString::fromUtf8("١٢٣ ۱۲۳ 4")), QStringLiteral("123 123 4"));
    const QString letters = QString::fromUtf8("abc ئاسۆ \xF0\x9F\x98\x80");
    EXPECT_EQ(normalizeDigits(letters), letters);
}

TEST(NumeralsCodes, OnlyExactEasternIsEastern) {
    EXPECT_EQ(numeralsFromCode(QStringLiteral("eastern")), Numerals::eastern);
    for (const char* code : {"Eastern", "EASTERN", "1", "", "western"})
        EXPECT_EQ(numeralsFromCode(QString::fromLatin1(code)), Numerals::western) << code;
    EXPECT_EQ(numeralsFromCode(std::nullopt), Numerals::western);
    EXPECT_EQ(toString(Numerals::eastern), QStringLiteral("Numerals.eastern"));
}

TEST(CapServerText, CutsLongTextsAtACodePointBoundary) {
    const auto max = qsizetype(fw::limits::kMaxServerTextChars);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fits(max, u'a');
    EXPECT_EQ(capServerText(fits).constData(), fits.constData());
    EXPECT_EQ(capServerText(fits + "b"), fits);
    // A pair across the limit goes as a whole.
    const QString split = QString(max - 1, u'a') + emoji;
    EXPECT_EQ(capServerText(split), QString(max - 1, u'a'));
}
