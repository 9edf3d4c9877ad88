// Every screen with a fixture walked with Tab: each control that screen readers hear as a button and that can be
// pressed must be reached by the walk. Rows of a keyboard list are reached with its arrows instead (the list is the
// Tab stop), and controls behind a modal sheet or menu are out of the walk by design.
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QSet>
#include <cctype>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

bool inKeyboardList(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->property("keyboardList").toBool()) return true;
    return false;
}

bool isPressableButton(QQuickItem* item) {
    if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0) return false;
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up->opacity() <= 0) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface && iface->isValid() && iface->role() == QAccessible::Button && !inKeyboardList(item);
}

void collectButtons(QQuickItem* from, QList<QQuickItem*>& out) {
    for (QQuickItem* child : from->childItems()) {
        if (!child->isVisible()) continue;
        if (isPressableButton(child)) out << child;
        collectButtons(child, out);
    }
}

// The modal layer in front (a popup's or a sheet's), when one is open: the walk stays inside it.
QQuickItem* modalLayer(QQuickWindow& window) {
    QQuickItem* focus = window.activeFocusItem();
    for (QQuickItem* up = focus; up; up = up->parentItem())
        if (up->inherits("QQuickPopupItem")) return up;
    return nullptr;
}

bool within(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

QString describe(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    QString path;
    for (QQuickItem* up = item; up && path.count('/') < 4; up = up->parentItem())
        if (!up->objectName().isEmpty()) path += "/" + up->objectName();
    return QString("%1 \"%2\" (%3)%4").arg(QString::fromLatin1(item->metaObject()->className()),
                                           iface ? iface->text(QAccessible::Name) : QString(), path,
                                           item->activeFocusOnTab() ? QString(" (a Tab stop the walk missed)") : QString());
}

// Misses found by this walk and not mended yet, by fixture and control name. Inert kit tiles and pills (no action)
// are no Tab stops, but Qt 6.4 sets a control's own role (Button) over their StaticText binding once
// accessibility is on; the route placeholder's back button takes no focus. A miss not listed here fails.
const QSet<QString> kKnownMisses = {
    "account-type-rows:Account type",         "account-type-rows-pending:Account type",
    "account-type-rows-rejected:Account type", "home-getting-started:Add your first friend, Done",
    "kit-cards:Due date",                      "kit-buttons:Archived only",
    "AppShellNewDebt:Back",
};

class TabWalk : public testing::TestWithParam<const ScreenFixture*> {};

TEST_P(TabWalk, ReachesEveryButton) {
    const ScreenFixture& fixture = *GetParam();
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    if (fixture.prepare) fixture.prepare(context);
    auto* root = harness.load(fixture.url, fixture.properties ? fixture.properties(context) : QVariantMap{});
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    harness.settle();
    if (fixture.shown) {
        harness.grab();
        fixture.shown(harness);
        harness.settle();
    }

    QQuickWindow& window = harness.window();
    QSet<QQuickItem*> reached;
    QQuickItem* first = nullptr;
    for (int i = 0; i < 600; ++i) {
        harness.key(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QQuickItem* now = window.activeFocusItem();
        if (!now) break;
        if (now == first) break;
        if (!first) first = now;
        // A control takes the focus on itself or on an item inside it (a field's editor).
        for (QQuickItem* up = now; up; up = up->parentItem()) reached.insert(up);
    }

    QList<QQuickItem*> buttons;
    collectButtons(window.contentItem(), buttons);
    QQuickItem* modal = modalLayer(window);
    QStringList missed;
    for (QQuickItem* button : buttons) {
        if (modal && !within(button, modal)) continue;
        if (reached.contains(button)) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        if (kKnownMisses.contains(fixture.name + ":" + iface->text(QAccessible::Name))) continue;
        missed << describe(button);
    }
    EXPECT_TRUE(missed.isEmpty()) << "not reached by Tab:\n  " << missed.join("\n  ").toStdString();
    harness.waitForImages();
}

std::vector<const ScreenFixture*> allFixtures() {
    std::vector<const ScreenFixture*> out;
    for (const auto& fixture : screenFixtures()) out.push_back(&fixture);
    return out;
}

std::string fixtureName(const testing::TestParamInfo<const ScreenFixture*>& info) {
    std::string name = info.param->name.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TabWalk, testing::ValuesIn(allFixtures()), fixtureName);

}  // namespace
