// The keyboard list with real key events, left to right and right to left: one Tab stop, the arrows of its
// orientation (a horizontal list's follow the reading direction, a vertical list's Up and Down do not turn),
// Home and End, Enter and Space for the row, the Menu key and Shift+F10 for its menu.
#include "tests/support/qml/qml_harness.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

constexpr const char* kScene = R"(
import QtQuick
import Kivora.Lists
Item {
    id: scene
    property bool mirrored: false
    property bool horizontal: false
    property int activatedIndex: -1
    property int menuIndex: -1
    property point menuAt
    LayoutMirroring.enabled: mirrored
    LayoutMirroring.childrenInherit: true
    width: 600
    height: 400
    Rectangle {
        objectName: "before"
        width: 10; height: 10
        activeFocusOnTab: true
    }
    KList {
        id: list
        objectName: "list"
        y: 20
        width: 500
        height: 300
        orientation: scene.horizontal ? ListView.Horizontal : ListView.Vertical
        accessibleName: "Rows"
        model: 30
        delegate: Item {
            required property int index
            objectName: "row" + index
            width: scene.horizontal ? 100 : list.width
            height: scene.horizontal ? list.height : 40
            Accessible.role: Accessible.ListItem
        }
        onActivated: (index) => scene.activatedIndex = index
        onMenuRequested: (index, at) => { scene.menuIndex = index; scene.menuAt = at }
    }
    Rectangle {
        objectName: "after"
        y: 350
        width: 10; height: 10
        activeFocusOnTab: true
    }
}
)";

struct Scene {
    QTemporaryDir dir;
    QmlHarness harness{QSize(600, 400)};
    QQuickItem* root = nullptr;
    QQuickItem* list = nullptr;
    Scene(bool mirrored, bool horizontal) {
        QFile file(dir.filePath("Scene.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(kScene);
        file.close();
        root = harness.load(QUrl::fromLocalFile(file.fileName()), {{"mirrored", mirrored}, {"horizontal", horizontal}});
        harness.settle();
        list = root ? harness.find("list") : nullptr;
    }
    int current() const { return list->property("currentIndex").toInt(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { harness.keySettled(key, modifiers); }
};

}  // namespace

TEST(KeyboardList, IsOneTabStopAndALabelledListForScreenReaders) {
    Scene s(false, false);
    ASSERT_NE(s.list, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.press(Qt::Key_Tab);
    EXPECT_EQ(s.harness.focusedObjectName(), "before");
    s.press(Qt::Key_Tab);
    EXPECT_TRUE(s.list->hasActiveFocus());  // its current row holds the focus inside it
    s.press(Qt::Key_Down);
    s.press(Qt::Key_Tab);  // the rows are no Tab stops: the next stop is after the list
    EXPECT_EQ(s.harness.focusedObjectName(), "after");
    s.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(s.list->hasActiveFocus());
    EXPECT_EQ(s.current(), 1);  // it comes back to the row it left
    EXPECT_TRUE(s.harness.find("kListFocus")->isVisible());

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s.list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    EXPECT_EQ(iface->text(QAccessible::Name), "Rows");
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(findItem(s.list, "row0"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(KeyboardList, ArrowsHomeAndEndInBothDirections) {
    struct Case {
        bool mirrored;
        bool horizontal;
        QList<int> keys;
        int expected;
    };
    const QList<Case> cases = {
        // Vertical: Down and Up in both directions; the sideways arrows do nothing.
        {false, false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
        {true, false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
        {false, false, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, 1},
        {true, false, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, 1},
        // Horizontal: the arrows follow the reading direction.
        {false, true, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 1},
        {true, true, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}, 1},
        {true, true, {Qt::Key_Right}, 0},  // already at the first row, which is on the right
        {false, true, {Qt::Key_Down, Qt::Key_Up}, 0},
        // Ends, and no step past them.
        {false, false, {Qt::Key_End}, 29},
        {true, true, {Qt::Key_End, Qt::Key_Left}, 29},
        {false, false, {Qt::Key_End, Qt::Key_Home}, 0},
        {false, false, {Qt::Key_Up}, 0},
        {false, false, {Qt::Key_PageDown}, 7},  // a page of 40 px rows in 300 px
    };
    for (const Case& c : cases) {
        Scene s(c.mirrored, c.horizontal);
        ASSERT_NE(s.list, nullptr) << s.harness.warnings().join("\n").toStdString();
        s.list->forceActiveFocus(Qt::TabFocusReason);
        for (int key : c.keys) s.press(key);
        EXPECT_EQ(s.current(), c.expected) << (c.mirrored ? "rtl " : "ltr ")
                                           << (c.horizontal ? "horizontal " : "vertical ") << c.keys.size() << " keys";
        // The current row is in view.
        QQuickItem* row = s.list->property("currentItem").value<QQuickItem*>();
        ASSERT_NE(row, nullptr);
        const QRectF shown = row->mapRectToItem(s.list, QRectF(0, 0, row->width(), row->height()));
        EXPECT_TRUE(QRectF(0, 0, s.list->width(), s.list->height()).contains(shown)) << c.expected;
    }
}

TEST(KeyboardList, EnterAndSpaceActivateAndTheMenuKeysAskForTheRowsMenuAtTheRow) {
    for (const bool mirrored : {false, true}) {
        Scene s(mirrored, false);
        ASSERT_NE(s.list, nullptr);
        s.list->forceActiveFocus(Qt::TabFocusReason);
        s.press(Qt::Key_Down);
        s.press(Qt::Key_Down);
        s.press(Qt::Key_Return);
        EXPECT_EQ(s.root->property("activatedIndex").toInt(), 2);
        s.press(Qt::Key_Up);
        s.press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(s.root->property("activatedIndex").toInt(), 1);

        s.press(Qt::Key_Menu);
        EXPECT_EQ(s.root->property("menuIndex").toInt(), 1);
        const QPointF at = s.root->property("menuAt").toPointF();
        EXPECT_EQ(at.y(), 40 + 20);                   // the middle of the second row
        EXPECT_EQ(at.x(), mirrored ? 500 - 16 : 16);  // near its start side
        s.press(Qt::Key_Down);
        s.press(Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(s.root->property("menuIndex").toInt(), 2);
        // F10 alone and a Control chord are not the menu's.
        s.root->setProperty("menuIndex", -1);
        s.press(Qt::Key_F10);
        s.press(Qt::Key_Menu, Qt::ControlModifier);
        EXPECT_EQ(s.root->property("menuIndex").toInt(), -1);

        // Space presses the row as it presses a button.
        s.press(Qt::Key_Home);
        s.press(Qt::Key_Space);
        EXPECT_EQ(s.root->property("activatedIndex").toInt(), 0);
    }
}
