// The list views over handles of scripted lists (the lists gallery): rows with separators between them only and
// a footer, placeholders while loading, the error view with its retry, and the search field's clear button.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/stock_texts.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QQmlProperty>
#include <cmath>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads the lists gallery and collects its visible list views, which the tests address by
// position, so reordering the gallery changes what each index means. Without the fixture `root`
// stays null and `views` empty; check `root` before indexing. `owner` is declared before the
// harness and so outlives it.
struct Gallery {
    QObject owner;
    QmlHarness harness{QSize(800, 1400)};
    QQuickItem* root = nullptr;
    QList<QQuickItem*> views;
    Gallery() {
        const ScreenFixture* fixture = findScreenFixture("kit-lists");
        if (!fixture) return;
        FixtureContext context{"en", false, 800, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        harness.settle();
        views = findVisibleItems(harness.window().contentItem(), "pagedListView");
    }
};

}  // namespace

TEST(ListViews, ReadyRowsAreSeparatedBetweenRowsOnlyAndEndWithTheFooter) {
    Gallery g;
    ASSERT_TRUE(g.root) << g.harness.warnings().join("\n").toStdString();
    ASSERT_EQ(g.views.size(), 7);  // the eighth list is shown as a body with "Show more"
    QQuickItem* ready = g.views[1];
    // Three rows have two gaps between them, hence two dividers.
    EXPECT_EQ(findVisibleItems(ready, "pagedRow").size(), 3);
    EXPECT_EQ(findVisibleItems(ready, "pagedDivider").size(), 2);  // none after the last row
    const auto footers = findVisibleItems(ready, "pagedFooter");
    ASSERT_EQ(footers.size(), 1);
    EXPECT_EQ(footers[0]->height(), 8);  // no more pages: the gap
    EXPECT_TRUE(findVisibleItems(ready, "pagedSkeleton").isEmpty());

    // Each index is a list in another state: 0 is loading its first page and shows placeholders
    // only, 2 is loading a further page, 3 failed to load one and offers a retry in the footer,
    // and 5 failed with the error view and its action.
    EXPECT_EQ(findVisibleItems(g.views[0], "pagedSkeleton").size(), 6);
    EXPECT_TRUE(findVisibleItems(g.views[0], "pagedRow").isEmpty());
    EXPECT_EQ(findVisibleItems(g.views[2], "pagedFooterSpinner").size(), 1);
    EXPECT_EQ(findVisibleItems(g.views[3], "pagedFooterRetry").size(), 1);
    EXPECT_EQ(findVisibleItems(findVisibleItems(g.views[5], "pagedError").value(0), "stateAction").size(), 1);
    EXPECT_TRUE(findVisibleItems(g.views[5], "pagedSkeleton").isEmpty());
    // The search starts from the root because the list with "Show more" is not among `views`.
    EXPECT_EQ(findVisibleItems(g.root, "pagedFooterShowMore").size(), 1);
    EXPECT_TRUE(g.harness.warnings().isEmpty()) << g.harness.warnings().join("\n").toStdString();
}

TEST(ListViews, SearchClearButtonShowsOnlyWithTextAndCarriesTheStockTooltip) {
    Gallery g;
    ASSERT_TRUE(g.root);
    QQuickItem* clear = findItem(g.root, "searchFieldClear");
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->isVisible());  // the query's search "rent"
    // The expected tooltip is looked up in English, the language of the gallery's context, rather
    // than spelled out here.
    StockTexts stock(lookupAppLocalizations(u"en"));
    // `ToolTip.text` is an attached property. Its name resolves only through the imports of the
    // item's QML context, so the context has to be passed along.
    EXPECT_EQ(QQmlProperty::read(clear, "ToolTip.text", qmlContext(clear)).toString(), stock.deleteButtonTooltip());
    g.harness.click(clear);
    g.harness.settle();
    EXPECT_FALSE(clear->isVisible());
}

TEST(MoneyViews, NarrowAmountTurnsCompactAndOneThatFitsAtThreeQuartersShrinks) {
    QObject owner;
    QmlHarness harness(QSize(800, 700));
    const ScreenFixture* fixture = findScreenFixture("kit-money");
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickItem* compact = findItem(root, "compactMoney");
    QQuickItem* scaled = findItem(root, "scaledMoney");
    QQuickItem* hidden = findItem(root, "hiddenMoney");
    ASSERT_TRUE(compact && scaled && hidden);
    // The two amounts take different ways out of a narrow space: one changes to its compact form,
    // the other keeps its full form and is scaled down. The scale is therefore read from the line
    // inside the second one.
    EXPECT_TRUE(compact->property("compact").toBool());
    EXPECT_TRUE(compact->isEnabled());  // a button only while compact
    EXPECT_FALSE(scaled->property("compact").toBool());
    EXPECT_FALSE(scaled->isEnabled());
    QQuickItem* line = findItem(scaled, "adaptiveMoneyLine");
    ASSERT_TRUE(line);
    EXPECT_LT(line->scale(), 1.0);
    // A hidden amount puts six bullets in place of its text, so no digit reaches the item.
    EXPECT_EQ(findItem(hidden, "adaptiveMoneyLine")->property("text").toString(), QString::fromUtf8("••••••"));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(DateViews, TheRangeDialogMarksItsEndsAndATapStartsANewRange) {
    // The clock is set before the fixture is built, because the range is laid around today: 12 to
    // 18 June, all within one month.
    fw::ManualClock clock(fw::Instant::fromMillis(1'781'514'000'000));  // 15 June 2026: the range stays in June
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    const ScreenFixture* fixture = findScreenFixture("kit-dates-range");
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    const auto days = findVisibleItems(harness.window().contentItem(), "datePickerDay");
    // The grid is six weeks of seven days, whatever the length of the month.
    ASSERT_EQ(days.size(), 42);
    // The flags are read from the same 42 items each time, so the counts after the tap show those
    // items changing state.
    const auto count = [&](const char* flag) {
        return std::count_if(days.begin(), days.end(), [&](QQuickItem* d) { return d->property(flag).toBool(); });
    };
    // The fixture's range: three days either side of today.
    EXPECT_EQ(count("chosen"), 2);
    // The seven days from 12 to 18 June are two ends and the five days from 13 to 17 between them.
    EXPECT_EQ(count("between"), 5);
    QQuickItem* first =
        *std::find_if(days.begin(), days.end(), [](QQuickItem* d) { return d->property("chosen").toBool(); });
    // Tapping a day while a complete range stands drops that range and makes the day the only end,
    // so the counts go from 2 and 5 to 1 and 0.
    harness.click(first);
    harness.settle();
    EXPECT_EQ(count("chosen"), 1);
    EXPECT_EQ(count("between"), 0);
    // The root host is global, so it is cleared before this test's objects go out of scope.
    fw::setRootSheetHost(nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(DateViews, EachMonthChevronPointsToItsOwnSideInEveryLanguage) {
    // Previous sits at the reading start and points there, next at the end: mirrored as a pair right to left.
    fw::ManualClock clock(fw::Instant::fromMillis(1'781'514'000'000));
    // Each language gets its own harness and owner, so no layout direction carries over from the
    // one before.
    for (const char* language : {"ckb", "ar", "en"}) {
        SCOPED_TRACE(language);
        QObject owner;
        QmlHarness harness(QSize(1280, 800));
        const ScreenFixture* fixture = findScreenFixture("kit-dates");
        ASSERT_TRUE(fixture);
        FixtureContext context{language, false, 1280, &owner, &harness.engine()};
        QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
        ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
        harness.settle();
        QQuickItem* content = harness.window().contentItem();
        QQuickItem* previous = findItem(content, "datePickerPrevious");
        QQuickItem* next = findItem(content, "datePickerNext");
        ASSERT_TRUE(previous && next);
        const bool rtl = QString::fromLatin1(language) != u"en";
        // Positions are compared in scene coordinates, so they tell where the buttons really stand
        // after any mirroring by their parents.
        const double previousX = previous->mapToScene(QPointF()).x(), nextX = next->mapToScene(QPointF()).x();
        // Right to left, the previous button has the larger x; in English it has the smaller one.
        EXPECT_EQ(previousX > nextX, rtl);
        const QString left = QStringLiteral("\U000F0141"), right = QStringLiteral("\U000F0142");
        // Place and glyph have to turn together. In Kurdish and Arabic the previous button stands
        // on the right and carries the right glyph; in English it stands on the left with the left
        // one. Mirroring only one of the two would make the chevrons point at each other.
        EXPECT_EQ(previous->property("text").toString(), rtl ? right : left);
        EXPECT_EQ(next->property("text").toString(), rtl ? left : right);
        fw::setRootSheetHost(nullptr);
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

namespace {

// Relative luminance of an sRGB colour: each channel is made linear first, then weighted. The
// weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The lighter colour goes on top, so the order of the arguments does not matter. Black on white
// gives 1.05 / 0.05 = 21, and equal colours give 1. The added 0.05 also keeps black from dividing
// by zero.
double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace

// The filters sheet's chips in both themes: every chip's outline reads at 3:1 on the sheet, and a chosen chip
// stands apart by an outline that reads at 3:1 too.
TEST(FilterChips, OutlinesAndTheChosenChipReadOnTheSheetInBothThemes) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QObject owner;
        QmlHarness harness(QSize(800, 900));
        const ScreenFixture* fixture = findScreenFixture("kit-filters");
        ASSERT_TRUE(fixture);
        FixtureContext context{"ckb", dark, 800, &owner, &harness.engine()};
        QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
        ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
        harness.settle();
        harness.settle();
        const QList<QQuickItem*> options = findVisibleItems(harness.window().contentItem(), "filterOption");
        // Two chips are the least that can show both states after one click: one chosen, one not.
        ASSERT_GE(options.size(), 2);
        // The sheet's ground, in the gap just above a chip.
        const QColor behind =
            harness.grab().pixelColor(options[0]->mapToScene(QPointF(options[0]->width() / 2, -3)).toPoint());
        // The ground was sampled before this click. Afterwards `options` may point at chips that
        // are gone, so the loop below searches for them again.
        harness.click(options[0]);
        harness.settle();
        // These flags keep the loop from passing on chips of one kind only, or on none.
        bool sawChosen = false, sawOther = false;
        // The chips are made anew with the choice.
        for (QQuickItem* option : findVisibleItems(harness.window().contentItem(), "filterOption")) {
            QQuickItem* frame = findVisibleItems(option, "filterOptionFrame").value(0);
            ASSERT_TRUE(frame);
            // The border is a grouped property; `QQmlProperty` resolves the dotted name, which a
            // plain `property()` call does not.
            const QColor outline = QQmlProperty::read(frame, "border.color").value<QColor>();
            const bool chosen = option->property("checked").toBool();
            (chosen ? sawChosen : sawOther) = true;
            // The outline is measured against the sheet, not against the chip's own fill.
            EXPECT_GE(contrast(outline, behind), 3.0)
                << (chosen ? "chosen " : "") << outline.name().toStdString() << " on " << behind.name().toStdString();
            // The chosen chip also needs a thicker outline, so the choice does not rest on colour
            // alone.
            if (chosen) EXPECT_GT(QQmlProperty::read(frame, "border.width").toReal(), 1);
        }
        EXPECT_TRUE(sawChosen && sawOther);
        fw::setRootSheetHost(nullptr);
    }
}
