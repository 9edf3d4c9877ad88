// F6 with real keys in the desktop shell: the keyboard goes to the sidebar, and Shift+F6 comes back to it when it
// is the only pane (the debts tab's own panes are walked in the debts tests).
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <gtest/gtest.h>

using namespace qml_support;

// Loads the AppShell fixture at 1280 wide and moves between panes with key events, F6 and Shift+F6
// in one test, Ctrl+Tab and Ctrl+Shift+Tab in the other. Where the keyboard is gets judged by
// climbing from the window's focus item until desktopSidebar is met or the parents run out.
// Between the forward and the backward key both tests force focus to the content item.
TEST(ShellPanes, F6AndShiftF6GiveTheKeyboardToTheSidebar) {
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    const ScreenFixture* fixture = findScreenFixture("AppShell");
    ASSERT_TRUE(fixture);
    QQuickItem* root = harness.load(fixture->url, fixture->properties({"en", false, 1280, &owner, &harness.engine()}));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickWindow& window = harness.window();
    const auto inSidebar = [&] {
        QQuickItem* sidebar = findItem(window.contentItem(), "desktopSidebar");
        for (QQuickItem* up = window.activeFocusItem(); sidebar && up; up = up->parentItem())
            if (up == sidebar) return true;
        return false;
    };
    harness.keySettled(Qt::Key_F6);
    EXPECT_TRUE(inSidebar());
    // Moves off the item F6 chose, so meeting this same item again after Shift+F6 shows that the
    // place was remembered, not that the pane started over.
    harness.keySettled(Qt::Key_Tab);
    QQuickItem* left = window.activeFocusItem();
    window.contentItem()->forceActiveFocus();
    harness.keySettled(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(window.activeFocusItem(), left);  // the place the keyboard left in it
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

TEST(ShellPanes, CtrlTabAndCtrlShiftTabMoveBetweenPanesAsF6Does) {
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    const ScreenFixture* fixture = findScreenFixture("AppShell");
    ASSERT_TRUE(fixture);
    QQuickItem* root = harness.load(fixture->url, fixture->properties({"en", false, 1280, &owner, &harness.engine()}));
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickWindow& window = harness.window();
    // Looked up once and asserted, so the climb below needs no null check for it.
    QQuickItem* sidebar = findItem(window.contentItem(), "desktopSidebar");
    ASSERT_TRUE(sidebar);
    const auto inSidebar = [&] {
        for (QQuickItem* up = window.activeFocusItem(); up; up = up->parentItem())
            if (up == sidebar) return true;
        return false;
    };
    harness.keySettled(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(inSidebar());
    window.contentItem()->forceActiveFocus();
    // Qt reports Tab with Shift held as Key_Backtab.
    harness.keySettled(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(inSidebar());
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
