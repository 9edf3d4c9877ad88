// The kit's pure rules: avatar initials and colours, emphasised sentences, the scene frame, the success mark's
// curves and the scenes' palette.
#include "app/core/theme/app_theme.h"
#include "app/core/widgets/avatar_rules.h"
#include "app/core/widgets/brand_art.h"
#include "app/core/widgets/check_painter.h"
#include "app/core/widgets/emphasis.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(AvatarInitials, OneOrTwoWholeCharacters) {
    const struct {
        QString name;
        QString initials;
    } cases[] = {
        {"karwan", "K"},
        {"shilan aziz", "SA"},
        {"  rebin   omar  hama ", "RO"},
        {"", "?"},
        {" \t\n ", "?"},
        {QString::fromUtf8("ئارام عەلی"), QString::fromUtf8("ئ")},  // Arabic script: first letter only
        {QString::fromUtf8("هەژار"), QString::fromUtf8("\u06BE")},  // heh shown as the Kurdish heh
        {QString::fromUtf8("هێمن کەریم"), QString::fromUtf8("\u06BE")},
        {QString::fromUtf8("e\u0301mile zola"), QString::fromUtf8("E\u0301Z")},  // letter with a combining mark
        {QString::fromUtf8("\U0001F469\u200D\U0001F4BB dev"), QString::fromUtf8("\U0001F469\u200D\U0001F4BBD")},
        {QString::fromUtf8("\U0001D49C"), QString::fromUtf8("\U0001D49C")},  // outside the BMP, whole
        {QString::fromUtf8("ßara"), "SS"},
        {QString::fromUtf8("\u00A0anna\u00A0berg"), "AB"},  // no-break spaces separate words
    };
    for (const auto& c : cases) EXPECT_EQ(AppAvatar::initials(c.name), c.initials) << c.name.toStdString();
}

TEST(AvatarPalette, IndexIsFixedForEveryRunAndFollowsTheUntrimmedName) {
    // Expected values of FNV-1a over UTF-16 code units; a per-process seeded hash would not keep them.
    const struct {
        QString name;
        int index;
    } cases[] = {{"", 1},
                 {"Karwan", 1},
                 {"Karwan ", 1},
                 {"Karwan  ", 3},
                 {"Shilan Aziz", 0},
                 {"Dilan", 5},
                 {"Ahmad Ali", 4},
                 {"a", 4},
                 {QString::fromUtf8("ئارام"), 5},
                 {QString::fromUtf8("هەژار"), 3},
                 {QString::fromUtf8("😀"), 2}};
    for (const auto& c : cases) EXPECT_EQ(AppAvatar::paletteIndex(c.name), c.index) << c.name.toStdString();

    EXPECT_EQ(AppAvatar::paletteColors(0, false), (AppAvatar::AvatarColors{QColor("#d1e4ff"), QColor("#003c67")}));
    EXPECT_EQ(AppAvatar::paletteColors(0, true), (AppAvatar::AvatarColors{QColor("#00497c"), QColor("#d1e4ff")}));
    EXPECT_EQ(AppAvatar::paletteColors(5, true), (AppAvatar::AvatarColors{QColor("#4f1d33"), QColor("#ffd9e6")}));
}

TEST(Emphasis, SplitKeepsWhatTouchesTheMarker) {
    const QString m = QChar(kEmphasisMarker);
    const struct {
        QString text;
        EmphasisParts parts;
    } cases[] = {
        {"You owe " + m + ".", {"You owe ", "", ".", ""}},                  // full stop joins the value
        {"You owe " + m + " in total", {"You owe ", "", "", " in total"}},  // a space before: no lead
        {"No marker here", {"No marker here", "", "", ""}},
        {"Total: " + m + "IQD due", {"Total: ", "", "IQD", " due"}},  // attached suffix
        {"owed to" + m + " you", {"owed ", "to", "", " you"}},
        {"pay (" + m + ") now", {"pay ", "(", ")", " now"}},
        {m, {"", "", "", ""}},
        {"a " + m + " b " + m, {"a ", "", "", " b " + m}},  // only the first marker
    };
    for (const auto& c : cases) {
        const EmphasisParts parts = splitEmphasis(c.text);
        EXPECT_EQ(parts, c.parts) << c.text.toStdString() << " -> [" << parts.before.toStdString() << "|"
                                  << parts.lead.toStdString() << "|" << parts.trail.toStdString() << "|"
                                  << parts.after.toStdString() << "]";
    }
}

TEST(Emphasis, BadgeFollowsTheFirstNameInBeforeAndAfterButNeverTheValue) {
    using R = EmphasisRun;
    const QString m = QChar(kEmphasisMarker);
    const struct {
        QString sentence;
        QString value;
        QString badgeName;
        QList<EmphasisRun> runs;
    } cases[] = {
        {"Sara lent Sara " + m + ".",
         "5",
         "Sara",
         {{R::plain, "Sara"}, {R::badge, {}}, {R::plain, " lent Sara "}, {R::emphasis, "5."}}},
        {"You owe " + m + " to Sara, Sara",
         "5",
         "Sara",
         {{R::plain, "You owe "}, {R::emphasis, "5"}, {R::plain, " to Sara"}, {R::badge, {}}, {R::plain, ", Sara"}}},
        {"Sara owes " + m + " to Sara",
         "5",
         "Sara",
         {{R::plain, "Sara"},
          {R::badge, {}},
          {R::plain, " owes "},
          {R::emphasis, "5"},
          {R::plain, " to Sara"},
          {R::badge, {}}}},
        {"You owe " + m, "Sara", "Sara", {{R::plain, "You owe "}, {R::emphasis, "Sara"}}},    // the value: no badge
        {"Karwan owes " + m, "5", "Sara", {{R::plain, "Karwan owes "}, {R::emphasis, "5"}}},  // name absent
        {"Karwan owes " + m, "5", "", {{R::plain, "Karwan owes "}, {R::emphasis, "5"}}},
        // An isolated name keeps its isolate whole: the badge follows the closing mark.
        {"\u2068Sara\u2069 owes " + m,
         "5",
         "Sara",
         {{R::plain, "\u2068Sara\u2069"}, {R::badge, {}}, {R::plain, " owes "}, {R::emphasis, "5"}}},
        {"Sara and \u2068Sara\u2069 " + m,
         "5",
         "Sara",
         {{R::plain, "Sara and \u2068Sara\u2069"}, {R::badge, {}}, {R::plain, " "}, {R::emphasis, "5"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(emphasisRuns(splitEmphasis(c.sentence), c.value, c.badgeName), c.runs) << c.sentence.toStdString();
}

// The words the flow places: split at the script engine's whitespace outside isolates, a stop after an isolated
// name its own word right to left, a run of words against the layout's direction (with the weak words between)
// one word, a space after a run landing on the word before it.
TEST(Emphasis, WordsAsTheFlowPlacesThem) {
    using R = EmphasisRun;
    const QString kurdishOwes = "\u0642\u06D5\u0631\u0632\u0627\u0631\u06D5";
    const struct {
        QList<EmphasisRun> runs;
        bool rightToLeft;
        QList<EmphasisWord> words;
    } cases[] = {
        {{{R::plain, "You owe \u2068Sara\u2069 "}, {R::emphasis, "5,000 IQD."}},
         false,
         {{R::plain, "You", true},
          {R::plain, "owe", true},
          {R::plain, "\u2068Sara\u2069", true},
          {R::emphasis, "5,000 IQD.", false}}},
        {{{R::plain, "\u2068Sara Ali\u2069\u060C " + kurdishOwes + " "}, {R::emphasis, "\u0665\u0660\u0660"}},
         true,
         {{R::plain, "\u2068Sara Ali\u2069", false},
          {R::plain, "\u060C", true},
          {R::plain, kurdishOwes, true},
          {R::emphasis, "\u0665\u0660\u0660", false}}},
        {{{R::plain, "\u2068Sara Ali\u2069\u060C " + kurdishOwes + " "}, {R::emphasis, "\u0665\u0660\u0660"}},
         false,
         {{R::plain, "\u2068Sara Ali\u2069\u060C", true},
          {R::plain, kurdishOwes, true},
          {R::emphasis, "\u0665\u0660\u0660", false}}},
        {{{R::plain, "Karwan Omar 2 Ali " + kurdishOwes + " "}, {R::emphasis, "5"}},
         true,
         {{R::plain, "Karwan Omar 2 Ali", true}, {R::plain, kurdishOwes, true}, {R::emphasis, "5", false}}},
        {{{R::plain, "\u0628\u06C6 Sara 12"}},
         true,
         {{R::plain, "\u0628\u06C6", true}, {R::plain, "Sara", true}, {R::plain, "12", false}}},
        {{{R::plain, "Pay \u0633\u0627\u0631\u0627 \u00B7 \u0639\u0644\u064A now"}},
         false,
         {{R::plain, "Pay", true},
          {R::plain, "\u0633\u0627\u0631\u0627 \u00B7 \u0639\u0644\u064A", true},
          {R::plain, "now", false}}},
        {{{R::emphasis, "5"}, {R::plain, " to Sara"}},
         false,
         {{R::emphasis, "5", true}, {R::plain, "to", true}, {R::plain, "Sara", false}}},
        {{{R::plain, "Sara"}, {R::badge, {}}, {R::plain, " owes "}, {R::emphasis, "5"}},
         false,
         {{R::plain, "Sara", false}, {R::badge, {}, true}, {R::plain, "owes", true}, {R::emphasis, "5", false}}},
        // U+0085 joins, U+FEFF and the no-break space split, as the script engine's whitespace.
        {{{R::plain,
           "a\u00A0b  c\u0085d\uFEFF"
           "e\tf"}},
         false,
         {{R::plain, "a", true},
          {R::plain, "b", true},
          {R::plain, "c\u0085d", true},
          {R::plain, "e", true},
          {R::plain, "f", false}}},
        {{{R::plain,
           "x \u2067\u2068"
           "a b\u2069 c\u2069 w"}},
         false,
         {{R::plain, "x", true},
          {R::plain,
           "\u2067\u2068"
           "a b\u2069 c\u2069",
           true},
          {R::plain, "w", false}}},
        {{{R::plain, "\U0001F600 ok \U0001F600"}},
         false,
         {{R::plain, "\U0001F600", true}, {R::plain, "ok", true}, {R::plain, "\U0001F600", false}}},
        {{{R::plain, "  lead"}, {R::emphasis, ""}}, true, {{R::plain, "lead", false}, {R::emphasis, "", false}}},
    };
    for (const auto& c : cases) {
        const QList<EmphasisWord> words = emphasisWords(c.runs, c.rightToLeft);
        EXPECT_EQ(words, c.words) << c.runs.first().text.toStdString() << (c.rightToLeft ? " rtl" : " ltr");
    }
}

TEST(SceneFrame, WholeSceneCentredInAnyBox) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double w, h;
        SceneTransform t;
    } cases[] = {
        {320, 220, {1, 0, 0}},  // exact
        {640, 440, {2, 0, 0}},
        {1000, 220, {1, 340, 0}},  // wide: bars left and right
        {320, 1000, {1, 0, 390}},  // tall: bars above and below
        {160, 500, {0.5, 0, 195}},
        {0, 220, {}},
        {nan, 220, {}},
        {-5, 220, {}},
    };
    for (const auto& c : cases) {
        const SceneTransform t = sceneTransform(c.w, c.h);
        EXPECT_DOUBLE_EQ(t.s, c.t.s) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(t.dx, c.t.dx) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(t.dy, c.t.dy) << c.w << "x" << c.h;
    }
}

TEST(SuccessCheck, PopThenStrokeAlongTheStandardCurves) {
    // The curves themselves: ends exact, known midpoints of the two Béziers, and the back curve's overshoot.
    EXPECT_EQ(easeOutCubic(0), 0);
    EXPECT_EQ(easeOutCubic(1), 1);
    EXPECT_NEAR(easeOutCubic(0.5), 0.8751, 1e-3);
    EXPECT_NEAR(easeOutBack(0.5), 1.0676, 1e-3);
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easeOutBack(i / 100.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_LT(peak, 1.15);

    const struct {
        double v, p, q;
    } cases[] = {
        {0, 0, 0},
        {0.275, easeOutBack(0.5), 0},       // popping, no tick yet
        {0.4, easeOutBack(0.4 / 0.55), 0},  // the tick starts here
        {0.55, 1, easeOutCubic(0.25)},      // pop done
        {0.7, 1, easeOutCubic(0.5)},
        {1, 1, 1},
        {1.5, 1, 1},  // clamped
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        const CheckProgress progress = successCheckProgress(c.v);
        EXPECT_NEAR(progress.p, c.p, 1e-9) << c.v;
        EXPECT_NEAR(progress.q, c.q, 1e-9) << c.v;
    }
}

// At the height of the pop the halo still lies inside what the painter draws: nothing of it is cut at the edges.
TEST(SuccessCheck, TheOvershootingHaloFitsThePainter) {
    double peak = 0;
    for (double v = 0; v <= 0.55; v += 0.005)
        if (successCheckProgress(v).p > successCheckProgress(peak).p) peak = v;
    ASSERT_GT(successCheckProgress(peak).p, 1.0);
    CheckPainter painter;
    const int side = int(112 * CheckPainter::kRoom);
    painter.setSize(QSizeF(side, side));
    painter.setValue(peak);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        painter.paint(&p);
    }
    int edgeInk = 0;
    for (int i = 0; i < side; ++i)
        for (const QPoint at : {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i), QPoint(side - 1, i)})
            if (qAlpha(image.pixel(at)) > 0) ++edgeInk;
    EXPECT_EQ(edgeInk, 0);
    // The disc at rest is the mark's full size: 112 across.
    painter.setValue(1);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        painter.paint(&p);
    }
    const int middle = side / 2;
    int across = 0;
    for (int x = 0; x < side; ++x)
        if (qAlpha(image.pixel(x, middle)) > 128) ++across;
    EXPECT_NEAR(across, 112, 2);
}

TEST(ArtPalette, TwelveColoursFollowTheTheme) {
    const ThemeData light = AppTheme::light();
    const ThemeData dark = AppTheme::dark();
    const ArtPalette l = artPalette(light);
    const ArtPalette d = artPalette(dark);

    EXPECT_EQ(l.primaryInk, light.scheme.primary);
    EXPECT_EQ(l.card, light.colors.card);
    EXPECT_EQ(l.backdrop.rgb(), light.scheme.primaryContainer.rgb());
    EXPECT_NEAR(l.backdrop.alphaF(), 0.70, 0.01);
    EXPECT_NEAR(d.backdrop.alphaF(), 0.45, 0.01);
    EXPECT_EQ(l.primarySoft, lerpColor(light.scheme.primary, light.colors.card, 0.35));
    EXPECT_EQ(d.accentSoft, lerpColor(dark.scheme.tertiary, dark.colors.card, 0.35));
    EXPECT_EQ(l.line, QColor("#e1e7ec"));
    EXPECT_EQ(d.line, dark.scheme.outlineVariant);
    EXPECT_EQ(l.successInk, QColor("#15803d"));
    EXPECT_EQ(d.successInk, QColor("#4ade80"));
    EXPECT_EQ(l.dangerInk, QColor("#c0342c"));
    EXPECT_EQ(d.dangerInk, QColor("#f87171"));
    EXPECT_EQ(l.gold, QColor("#f4b740"));
    EXPECT_EQ(d.goldDark, QColor("#d08f12"));
    EXPECT_NEAR(l.shadow.alphaF(), 0.08, 0.01);
    EXPECT_NEAR(d.shadow.alphaF(), 0.35, 0.01);
    EXPECT_EQ(d.shadow.rgb(), QColor(Qt::black).rgb());
    EXPECT_NE(l, d);  // a theme switch gives the painter other colours to repaint with
}
