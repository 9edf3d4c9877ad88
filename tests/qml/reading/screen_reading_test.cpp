// What a screen reader gets of the screens outside the debt's page: the entry sheet's facts and field lines, each
// person's row as one list item, and the tab rows (sign-in's Email/Phone, the report periods) as page tabs with the
// chosen one selected.
#include "app/core/utils/baghdad_calendar.h"
#include "tests/support/qml/accessible_tree.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A day counted from today in the UTC+3 calendar, as the fixtures date their records.
QString day(int offset, int months = 0) { return isoDate(addMonths(baghdadToday(), months).addDays(offset)); }

// The fixture shown as the screenshot tool shows it, and its accessibility tree.
QList<AccessibleNode> treeOf(const char* name, const char* language, QmlHarness& harness, QObject& owner) {
    const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
    if (!fixture) return {};
    FixtureContext context{QString::fromLatin1(language), false, 1280, &owner, &harness.engine()};
    if (fixture->prepare) fixture->prepare(context);
    if (!harness.load(fixture->url, fixture->properties ? fixture->properties(context) : QVariantMap{})) return {};
    harness.grab();
    if (fixture->shown) fixture->shown(harness);
    harness.settle();
    return accessibleTree(harness.window());
}

}  // namespace

TEST(ScreenReading, TheFactsOfEachScreenAreInTheTree) {
    using R = QAccessible::Role;
    const struct {
        const char* fixture;
        const char* language;
        std::vector<SpokenFact> facts;
    } cases[] = {
        {"entry-sheet-payment",
         "en",
         {{R::StaticText, "Aram Karim pays you."},
          {R::StaticText, "Left now: 500,000 IQD"},
          {R::EditableText, "Up to 500,000 IQD", true},
          {R::Button, day(0) + ". The day the money actually changed hands", true}}},
        {"entry-sheet-payment",
         "ckb",
         {{R::StaticText, "Aram Karim پارەکە بە تۆ دەداتەوە."},
          {R::StaticText, "ئێستا ماوە: 500,000 دینار"},
          {R::EditableText, "تا 500,000 د.ع", true}}},
        {"people",
         "en",
         {{R::ListItem, "Aram Karim. @aram101"},
          {R::ListItem, "Baban Bakery Store. @babanbakery. 2026-02-14"},
          {R::ListItem, "Sherzad Najm. @sherzad158. Deleting their account · today"}}},
    };
    for (const auto& c : cases) {
        QObject owner;
        QmlHarness harness(QSize(1280, 1600));
        const QList<AccessibleNode> tree = treeOf(c.fixture, c.language, harness, owner);
        ASSERT_FALSE(tree.isEmpty()) << c.fixture << ": " << harness.warnings().join("\n").toStdString();
        const QStringList missing = missingFacts(tree, c.facts);
        EXPECT_TRUE(missing.isEmpty()) << c.fixture << " (" << c.language << "): no " << qPrintable(missing.join(", "))
                                       << " in\n"
                                       << qPrintable(dumpTree(tree));
        harness.waitForImages();
    }
}

// Rows of tabs are page tabs in a page tab list, only the chosen one selected and none of them checked.
TEST(ScreenReading, TabRowsArePageTabsWithTheChosenOneSelected) {
    const struct {
        const char* fixture;
        QStringList tabs;
        QString selected;
    } cases[] = {
        {"login-password", {"Email", "Phone"}, "Email"},
        {"ReportSummary", {"This month", "Last month", "Last 3 months", "This year", "Custom"}, "This month"},
    };
    for (const auto& c : cases) {
        QObject owner;
        QmlHarness harness(QSize(1280, 800));
        const QList<AccessibleNode> tree = treeOf(c.fixture, "en", harness, owner);
        ASSERT_FALSE(tree.isEmpty()) << c.fixture;
        QStringList tabs;
        for (int i = 0; i < tree.size(); ++i) {
            if (tree[i].role != QAccessible::PageTab) continue;
            tabs << tree[i].name;
            EXPECT_TRUE(tree[i].state.selectable) << c.fixture << ": " << qPrintable(tree[i].name);
            EXPECT_FALSE(tree[i].state.checked) << c.fixture << ": " << qPrintable(tree[i].name);
            int parent = i;
            while (parent > 0 && tree[parent].depth >= tree[i].depth) --parent;
            EXPECT_EQ(tree[parent].role, QAccessible::PageTabList) << c.fixture << ": " << qPrintable(tree[i].name);
        }
        EXPECT_EQ(tabs, c.tabs) << c.fixture << "\n" << qPrintable(dumpTree(tree));
        EXPECT_EQ(selectedTabs(tree), QStringList{c.selected}) << c.fixture;
        harness.waitForImages();
    }
}
