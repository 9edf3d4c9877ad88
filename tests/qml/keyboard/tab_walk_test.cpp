// Every screen with a fixture walked with Tab: each control that screen readers hear as a button and that can be
// pressed must be reached by the walk. Rows of a keyboard list are reached with its arrows instead (the list is the
// Tab stop), and controls behind a modal sheet or menu are out of the walk by design.
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

bool inKeyboardList(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->property("keyboardList").toBool()) return true;
    return false;
}

// Screen readers skip an ignored item (its children stand in for it).
bool accessibleIgnored(QQuickItem* item) {
    return QQmlProperty(item, QStringLiteral("Accessible.ignored"), qmlContext(item)).read().toBool();
}

bool isPressableButton(QQuickItem* item) {
    if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0) return false;
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up->opacity() <= 0) return false;
    if (accessibleIgnored(item)) return false;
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

void show(const ScreenFixture& fixture, QmlHarness& harness, QObject& owner) {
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
}

class TabWalk : public testing::TestWithParam<const ScreenFixture*> {};

TEST_P(TabWalk, ReachesEveryButton) {
    const ScreenFixture& fixture = *GetParam();
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    ASSERT_NO_FATAL_FAILURE(show(fixture, harness, owner));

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
        missed << describe(button);
    }
    EXPECT_TRUE(missed.isEmpty()) << "not reached by Tab:\n  " << missed.join("\n  ").toStdString();
    harness.waitForImages();
}

void collectAnnounced(QAccessibleInterface* iface, QMultiHash<QString, QAccessible::Role>& out) {
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        out.insert(child->text(QAccessible::Name), child->role());
        collectAnnounced(child, out);
    }
}

// Controls without an action (a settings row without a handler, a filter pill shown as a sample, a finished step)
// are heard as their text, not as buttons that do nothing.
TEST(InertControls, AreHeardAsText) {
    const struct {
        const char* fixture;
        const char* name;
    } cases[] = {
        {"account-type-rows", "Account type"},
        {"kit-buttons", "Archived only"},
        {"home-getting-started", "Add your first friend, Done"},
    };
    for (const auto& c : cases) {
        const auto& fixtures = screenFixtures();
        auto it = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == c.fixture; });
        ASSERT_NE(it, fixtures.end()) << c.fixture;
        QObject owner;
        QmlHarness harness(QSize(1280, 800));
        ASSERT_NO_FATAL_FAILURE(show(*it, harness, owner));
        QMultiHash<QString, QAccessible::Role> announced;
        collectAnnounced(QAccessible::queryAccessibleInterface(&harness.window()), announced);
        const QList<QAccessible::Role> roles = announced.values(QString::fromUtf8(c.name));
        EXPECT_TRUE(roles.contains(QAccessible::StaticText)) << c.fixture << ": " << c.name;
        EXPECT_FALSE(roles.contains(QAccessible::Button)) << c.fixture << ": " << c.name;
        harness.waitForImages();
    }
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
