/*
 * Loads a named screen fixture into a test window and drives it as a user would. `View` builds the
 * harness and loads the page, `item` finds what is visible through `shown`, and `key` and `type`
 * send input to the window and settle it afterwards. Keys go to whatever holds the focus, so a
 * test focuses or clicks a field first.
 */
#pragma once
// One screen fixture (English unless told) at 1280 px or the window's width, with the visible item of a name and typing
// on the window.
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QQuickItem>
#include <QTest>

namespace qml_support {

// Skips hidden items of the same name; null when none is visible.
inline QQuickItem* shown(QQuickItem* from, const QString& name) {
    for (QQuickItem* i : findItems(from, name))
        if (i->isVisible()) return i;
    return nullptr;
}

struct View {
    QObject owner;
    QmlHarness harness;
    QQuickItem* root = nullptr;
    explicit View(const char* name, int height = 1600, const char* language = "en")
        : View(name, QSize(1280, height), language) {}
    // `root` stays null if the fixture is unknown or fails to load.
    View(const char* name, QSize window, const char* language = "en") : harness(window) {
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        if (!fixture) return;
        FixtureContext context{language, false, window.width(), &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        harness.settle();
    }
    QQuickItem* item(const char* name) { return shown(harness.window().contentItem(), QString::fromLatin1(name)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&harness.window(), k, m);
        harness.settle();
    }
    void type(const QString& text) {
        // Latin-1 characters only: `toLatin1` turns others into 0.
        for (QChar ch : text) QTest::keyClick(&harness.window(), ch.toLatin1());
        harness.settle();
    }
};

}  // namespace qml_support
