// One action list drawn as a menu, and the form field bound to its FieldState: real clicks and keys in a scene of
// the kit's components.
#include "app/core/widgets/action_list.h"
#include "app/core/widgets/form_support.h"
#include "tests/support/qml/qml_harness.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The actions and both field states come from C++ as initial properties. Only the second field is
// marked last, so its done signal is the one that raises the counter; the first has to pass the
// keyboard on.
constexpr const char* kScene = R"(
import QtQuick
import Kivora.Widgets
Item {
    id: scene
    property ActionList actions: null
    property FieldState first: null
    property FieldState second: null
    property int done: 0
    width: 800
    height: 600
    function openMenu() { menu.popup(scene, 10, 10) }
    ActionMenu {
        id: menu
        objectName: "menu"
        actions: scene.actions
    }
    Column {
        y: 100
        width: 400
        FormField {
            objectName: "firstField"
            width: parent.width
            field: scene.first
        }
        FormField {
            objectName: "secondField"
            width: parent.width
            field: scene.second
            last: true
            onDone: scene.done += 1
        }
    }
}
)";

// Writes the scene to a temporary file and loads it with the C++ objects bound in. The folder is
// declared before the harness, so the file exists until the scene is gone.
struct Scene {
    QTemporaryDir dir;
    QmlHarness harness{QSize(800, 600)};
    ActionList actions;
    // The check returns an error or nothing: missing and empty text both give "Required", other
    // text is valid.
    FieldState first{[](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? std::nullopt : std::optional<QString>("Required");
    }};
    FieldState second;
    QQuickItem* root = nullptr;
    Scene() {
        // The first flag is the enabled state, so "archive" is the one row that cannot be chosen.
        actions.setActions({{"edit", "Edit", QString(), "Ctrl+E", true, false},
                            {"archive", "Archive", QString(), "Ctrl+R", false, false},
                            {"delete", "Delete", QString(), "Delete", true, true}});
        first.setLabel("Name");
        second.setLabel("Note");
        QFile file(dir.filePath("Scene.qml"));
        file.open(QIODevice::WriteOnly);
        file.write(kScene);
        file.close();
        root = harness.load(QUrl::fromLocalFile(file.fileName()), {{"actions", QVariant::fromValue<QObject*>(&actions)},
                                                                   {"first", QVariant::fromValue<QObject*>(&first)},
                                                                   {"second", QVariant::fromValue<QObject*>(&second)}});
        harness.settle();
    }
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
};

}  // namespace

// The same ids in the same order update rows in place, which lets a view keep its items. Other
// ids, or the same ones reordered, reset the model.
TEST(ActionList, UpdatesRowsInPlaceAndResetsForOtherIds) {
    ActionList list;
    // Watches the model throughout the test and aborts on a signal or index that breaks the item
    // model's contract.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setActions({{"a", "A"}, {"b", "B"}});
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    // Only the second row differs, now disabled, so a single change for row 1 is expected and no
    // reset.
    list.setActions({{"a", "A"}, {"b", "B", QString(), QString(), false}});
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
    // Both ids are known but have swapped places, which counts as another list.
    list.setActions({{"b", "B"}, {"a", "A"}});
    EXPECT_EQ(resets.size(), 1);

    QSignalSpy triggered(&list, &ActionList::triggered);
    list.setActions({{"a", "A"}, {"b", "B", QString(), QString(), false}});
    // The result says whether the action ran: disabled and unknown ids return false and send no
    // signal, so one signal remains from three calls.
    EXPECT_TRUE(list.trigger("a"));
    EXPECT_FALSE(list.trigger("b"));  // disabled
    EXPECT_FALSE(list.trigger("missing"));
    ASSERT_EQ(triggered.size(), 1);
    EXPECT_EQ(triggered[0][0].toString(), "a");
}

TEST(ActionList, TheMenuTriggersFromTheListAndFollowsItsChanges) {
    Scene s;
    ASSERT_NE(s.root, nullptr) << s.harness.warnings().join("\n").toStdString();
    QSignalSpy triggered(&s.actions, &ActionList::triggered);

    // The menu: rows in the list's order with the shortcuts written out; a chosen row triggers.
    QMetaObject::invokeMethod(s.root, "openMenu");
    s.harness.settle();
    QQuickItem* edit = s.find("actionMenu_edit");
    ASSERT_NE(edit, nullptr);
    // Shortcuts are written differently on each platform, so the expected text is built by Qt in
    // its native form.
    EXPECT_EQ(findItem(edit, "actionMenuShortcut")->property("text").toString(),
              QKeySequence("Ctrl+E").toString(QKeySequence::NativeText));
    EXPECT_FALSE(s.find("actionMenu_archive")->isEnabled());
    // A screen reader hears a menu item it can press, and its press chooses the row.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(edit);
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_EQ(row->role(), QAccessible::MenuItem);
    EXPECT_TRUE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Stands for a screen reader's press. It must choose the row as a click does, and the menu is
    // opened again for the next choice.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    s.harness.settle();
    QMetaObject::invokeMethod(s.root, "openMenu");
    s.harness.settle();
    s.harness.click(s.find("actionMenu_delete"));

    QStringList ids;
    for (const auto& args : triggered) ids << args[0].toString();
    // Both ways of choosing end in the list's own signal, in the order they were made.
    EXPECT_EQ(ids, QStringList({"edit", "delete"}));

    // A changed list changes the menu's rows.
    s.actions.setActions({{"edit", "Change", QString(), "Ctrl+E", false, false}});
    QMetaObject::invokeMethod(s.root, "openMenu");
    s.harness.settle();
    // The old row has to be gone, not merely hidden, because the search is by object name.
    EXPECT_EQ(s.find("actionMenu_delete"), nullptr);
    EXPECT_FALSE(s.find("actionMenu_edit")->isEnabled());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(FormField, TakesItsLabelAndErrorFromTheStateAndEnterMovesOn) {
    Scene s;
    ASSERT_NE(s.root, nullptr) << s.harness.warnings().join("\n").toStdString();
    // The field wraps the item that takes the keyboard; focus and accessibility are checked on
    // that inner item.
    QQuickItem* firstInput = s.find("firstField")->property("input").value<QQuickItem*>();
    QQuickItem* secondInput = s.find("secondField")->property("input").value<QQuickItem*>();
    ASSERT_TRUE(firstInput && secondInput);
    EXPECT_EQ(findItem(s.find("firstField"), "fieldLabel")->property("text").toString(), "Name");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(firstInput);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Name");

    // Leaving the empty field shows its error, read as the field's description.
    firstInput->forceActiveFocus(Qt::TabFocusReason);
    // Return moves the focus to the second field, and that departure validates the empty first
    // one. The form must not report done, as the field is not the last.
    s.harness.keySettled(Qt::Key_Return);
    EXPECT_TRUE(secondInput->hasActiveFocus());
    EXPECT_EQ(s.first.errorText(), "Required");
    EXPECT_EQ(iface->text(QAccessible::Description), "Required");
    EXPECT_EQ(s.root->property("done").toInt(), 0);

    // Enter on the last field is the form's: it reports done and keeps the keyboard.
    s.harness.keySettled(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(s.root->property("done").toInt(), 1);
    EXPECT_TRUE(secondInput->hasActiveFocus());

    // The label is changed after loading, so the accessible name has to follow the state and not
    // keep its first value.
    s.first.setLabel("Full name");
    s.harness.settle();
    EXPECT_EQ(iface->text(QAccessible::Name), "Full name");
}
