// Every screen with a fixture walked with Tab: each control that screen readers hear as a button and that can be
// pressed must be reached by the walk. Rows of a keyboard list are reached with its arrows instead (the list is the
// Tab stop), and controls behind a modal sheet, menu or form dialog are out of the walk by design.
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

// The modal layer in front (a popup's, a sheet's or a form dialog's), when one is open: the walk stays inside it.
QQuickItem* modalLayer(QQuickWindow& window) {
    QQuickItem* focus = window.activeFocusItem();
    for (QQuickItem* up = focus; up; up = up->parentItem())
        if (up->inherits("QQuickPopupItem") || up->objectName() == QLatin1String("formDialog")) return up;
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
    return QString("%1 \"%2\" (%3)%4")
        .arg(QString::fromLatin1(item->metaObject()->className()), iface ? iface->text(QAccessible::Name) : QString(),
             path, item->activeFocusOnTab() ? QString(" (a Tab stop the walk missed)") : QString());
}

void show(const ScreenFixture& fixture, QmlHarness& harness, QObject& owner, int width = 1280) {
    FixtureContext context{"en", false, width, &owner, &harness.engine()};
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

    const QList<QQuickItem*> buttons = findItems(window.contentItem(), isPressableButton);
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

// The first shown item of a QML type (by its file's name), with `flag` at flagValue when given.
QQuickItem* firstShown(QQuickItem* from, const char* type, const char* flag, bool flagValue) {
    return findItems(from,
                     [&](QQuickItem* item) {
                         const QByteArray cls = item->metaObject()->className();
                         return item != from && item->isVisible() &&
                                (cls == type || cls.startsWith(QByteArray(type) + "_QML")) && item->width() > 0 &&
                                (!flag || QQmlProperty(item, QString::fromLatin1(flag)).read().toBool() == flagValue);
                     })
        .value(0);
}

// What screen readers are given of `control` and the items inside it.
void collectWithin(QAccessibleInterface* iface, QQuickItem* control, QList<QAccessibleInterface*>& out) {
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        if (auto* item = qobject_cast<QQuickItem*>(child->object()); item && within(item, control)) out << child;
        collectWithin(child, control, out);
    }
}

struct RoleCase {
    const char* fixture;
    int width;         // the compact or the desktop layout
    const char* type;  // the control's QML type
    const char* flag;  // a bool property the shown control must have as flagValue (none when null)
    bool flagValue;
    QAccessible::Role role;
};

void expectHeardAs(const RoleCase& c) {
    const auto& fixtures = screenFixtures();
    auto it = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.name == c.fixture; });
    ASSERT_NE(it, fixtures.end());
    QObject owner;
    QmlHarness harness(QSize(c.width, 800));
    ASSERT_NO_FATAL_FAILURE(show(*it, harness, owner, c.width));
    QQuickItem* control = firstShown(harness.window().contentItem(), c.type, c.flag, c.flagValue);
    ASSERT_TRUE(control);
    const QString name =
        QQmlProperty(control, QStringLiteral("Accessible.name"), qmlContext(control)).read().toString();
    ASSERT_FALSE(name.isEmpty());
    QList<QAccessibleInterface*> heard;
    collectWithin(QAccessible::queryAccessibleInterface(&harness.window()), control, heard);
    QList<QAccessible::Role> roles;
    for (QAccessibleInterface* node : heard) {
        if (node->text(QAccessible::Name) != name) continue;
        roles << node->role();
        if (node->role() == QAccessible::RadioButton) EXPECT_EQ(node->state().checked, c.flagValue) << qPrintable(name);
    }
    EXPECT_TRUE(roles.contains(c.role)) << qPrintable(name) << ": heard " << roles.size() << " times, not as its role";
    EXPECT_FALSE(roles.contains(QAccessible::Button)) << qPrintable(name);
    harness.waitForImages();
}

// Controls built on a button or control template whose role for screen readers is not the template's own: Qt 6.4
// answers the template's role (Button, or none) whatever Accessible.role says, so each is heard with its own role
// (and no button of the same name is heard instead); a radio button also says whether it is picked.
TEST(ControlRoles, AreHeardAsTheirOwn) {
    const RoleCase cases[] = {
        {"debts", 800, "DebtListCard", "listed", true, QAccessible::ListItem},
        {"activity", 800, "GlobalActivityTile", "listed", true, QAccessible::ListItem},
        {"outbox-section", 800, "OutboxTile", "refused", true, QAccessible::Grouping},
        {"LanguageSheet", 800, "ChoiceTile", "selected", true, QAccessible::RadioButton},
        {"LanguageSheet", 800, "ChoiceTile", "selected", false, QAccessible::RadioButton},
        {"kit-money", 1280, "AdaptiveMoneyText", "compact", false, QAccessible::StaticText},
        {"crop-free", 800, "CropView", nullptr, false, QAccessible::Graphic},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.type + (c.flag ? std::string(" ") + c.flag : std::string()));
        expectHeardAs(c);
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
