// What a screen reader gets of a debt's page: every fact a sighted user reads (the header's type, status,
// progress and due box, the promise, the info rows, each entry, installment and event as one list item) and the
// tabs as page tabs with the chosen one selected.
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "tests/support/qml/accessible_tree.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// A day counted from today in the UTC+3 calendar, as the fixtures date their records.
QString day(int offset, int months = 0) { return isoDate(addMonths(baghdadToday(), months).addDays(offset)); }

struct Page {
    QObject owner;
    // Tall enough that the list makes every row of the fixture's debt.
    QmlHarness harness{QSize(1280, 3000)};
    DebtDetailScreenModel* model = nullptr;

    Page(const char* fixtureName, const char* language) {
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(fixtureName));
        if (!fixture) return;
        FixtureContext context{QString::fromLatin1(language), false, 1280, &owner, &harness.engine()};
        if (fixture->prepare) fixture->prepare(context);
        QQuickItem* root = harness.load(fixture->url, fixture->properties(context));
        if (!root) return;
        model = qobject_cast<DebtDetailScreenModel*>(root->property("model").value<QObject*>());
        harness.grab();
        harness.settle();
    }
    ~Page() { harness.waitForImages(); }
    QList<AccessibleNode> tree() { return accessibleTree(harness.window()); }
};

}  // namespace

TEST(DebtPageReading, TheFactsOfThePageAreInTheTree) {
    const struct {
        const char* fixture;
        const char* language;
        std::vector<SpokenFact> facts;
    } cases[] = {
        {"debt-installment-overdue",
         "en",
         {{QAccessible::StaticText, "Installments"},
          {QAccessible::StaticText, "Overdue"},
          {QAccessible::StaticText, "$400.00 of $1,200.00 paid"},
          {QAccessible::StaticText, "Overdue 1 day. Due: " + day(-1)},
          {QAccessible::Grouping, "Your promise. Promised: " + day(5) + " · $200.00. «After the salary»"},
          {QAccessible::StaticText, "Total. $1,200.00"},
          {QAccessible::StaticText, "Reference. KV-1A02"},
          {QAccessible::Heading, "January 2026"},
          {QAccessible::ListItem, "Loan amount. $1,200.00"},
          {QAccessible::ListItem, "You paid Dilan Hassan. $400.00"}}},
        {"debt-installment-overdue",
         "ckb",
         {{QAccessible::StaticText, "400.00 لە 1,200.00 دۆلار دراوەتەوە"},
          {QAccessible::StaticText, "ژمارەی قەرز. KV-1A02"},
          {QAccessible::ListItem, "بڕی قەرز. $1,200.00"}}},
        {"debt-one-time",
         "en",
         {{QAccessible::StaticText, "One-time loan"},
          {QAccessible::StaticText, "Due in 3 days. Due: " + day(3)},
          {QAccessible::Grouping, "Aram Karim's promise. Promised: " + day(-2) + ". Promise date passed"},
          {QAccessible::StaticText, "Paid the garage in cash; the rest after the holiday."}}},
        {"debt-schedule",
         "en",
         {{QAccessible::ListItem, day(0, -2) + ". 100,000 IQD. Paid. Paid by: 100,000 IQD on 2026-02-14"},
          {QAccessible::ListItem, day(0) + ". 200,000 IQD. Next due. Includes 100,000 IQD carried over"}}},
        {"debt-history",
         "en",
         {{QAccessible::Heading, day(-11)},
          {QAccessible::ListItem, "Recorded a payment of 25,000 IQD. 12:30. via Galaxy A54"}}},
    };
    for (const auto& c : cases) {
        Page page(c.fixture, c.language);
        ASSERT_TRUE(page.model) << c.fixture << ": " << page.harness.warnings().join("\n").toStdString();
        const QList<AccessibleNode> tree = page.tree();
        const QStringList missing = missingFacts(tree, c.facts);
        EXPECT_TRUE(missing.isEmpty()) << c.fixture << " (" << c.language << "): no " << qPrintable(missing.join(", "))
                                       << " in\n"
                                       << qPrintable(dumpTree(tree));
        EXPECT_TRUE(page.harness.warnings().isEmpty()) << page.harness.warnings().join("\n").toStdString();
    }
}

// The tabs are page tabs in a tab list, the chosen one selected (not checked), and the choice follows a press.
TEST(DebtPageReading, TabsArePageTabsWithTheChosenOneSelected) {
    Page page("debt-installment-overdue", "en");
    ASSERT_TRUE(page.model);
    QList<AccessibleNode> tree = page.tree();
    const AccessibleNode* schedule = findNode(tree, QAccessible::PageTab, QStringLiteral("Schedule"));
    ASSERT_TRUE(schedule) << qPrintable(dumpTree(tree));
    EXPECT_TRUE(schedule->state.selectable);
    EXPECT_FALSE(schedule->state.checked);
    EXPECT_TRUE(schedule->actions.contains(QAccessibleActionInterface::pressAction()));
    // Its parent in the tree: the nearest node above it one level up.
    int list = int(schedule - tree.constData());
    while (list > 0 && tree[list].depth >= schedule->depth) --list;
    EXPECT_EQ(tree[list].role, QAccessible::PageTabList);
    EXPECT_EQ(selectedTabs(tree), QStringList{"Money in and out"});

    // Pressed as a screen reader presses it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(schedule->object);
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    page.harness.settle();
    EXPECT_EQ(page.model->effectiveTabName(), "schedule");
    EXPECT_EQ(selectedTabs(page.tree()), QStringList{"Schedule"});
}
