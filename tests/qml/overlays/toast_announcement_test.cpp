// A toast reaches screen readers as an alert named by the message it shows now. (The offscreen platform has no
// accessibility bridge, so the announcement itself is the platform's; what the bridge reads is checked here.)
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace qml_support;

TEST(Toast, IsAnAlertNamedByTheMessageItShows) {
    QObject owner;
    QmlHarness harness(QSize(800, 700));
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    auto* scope = new FixtureScope(context);
    auto* host = new fw::SheetHost(scope);
    ASSERT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}), nullptr)
        << harness.warnings().join("\n").toStdString();
    auto* toast = harness.root()->findChild<QQuickItem*>("toast");  // inside a popup
    ASSERT_NE(toast, nullptr);
    for (const QString message : {"No connection", "Saved"}) {
        host->toast(message, fw::SheetHost::ToastKind::Error);
        harness.settle();
        ASSERT_TRUE(toast->isVisible());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(toast);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
        EXPECT_EQ(iface->text(QAccessible::Name), message);
    }
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
