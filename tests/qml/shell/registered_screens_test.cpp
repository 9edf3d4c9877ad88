// Every screen a feature registers is a QML file that loads as the page host makes it: over the composed registry,
// signed in, with the route of its first path.
#include "app/composition/app_composition.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qml_support;

// Walks kScreens, skips a screen the composed registry has no source for, and loads the others one
// by one in a fresh harness. The route map handed to the page comes from the first route
// definition bearing the screen's name. A missing definition stops the test; a page that does not
// load, or a warning left once it has settled, fails it under that route's pattern.
TEST(RegisteredScreens, EachLoadsWithoutAWarning) {
    const std::shared_ptr<const AppRegistry> registry = composeAppRegistry();
    const AppRouteTable routes(*registry);
    int loaded = 0;
    for (const Screen screen : kScreens) {
        const auto source = registry->screen(screen);
        if (!source) continue;
        const auto& defs = routes.table().routes();
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const fw::RouteDef& d) {
            return d.name == QLatin1String(screenName(screen));
        });
        ASSERT_NE(def, defs.end()) << screenName(screen);
        SCOPED_TRACE(def->pattern.toStdString());
        QString location = def->pattern;
        // A pattern such as /items/:id becomes /items/42. The value is in the location alone, as
        // params stays empty.
        location.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("42"));

        QObject owner;
        QmlHarness harness;
        auto* scope = new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()},
                                       {appRegistryProvider.overrideWithValue(registry)});
        scope->signIn(fixtureUser());
        const QVariantMap route{{"location", location},   {"pattern", def->pattern},
                                {"name", def->name},      {"params", QVariantMap{}},
                                {"query", QVariantMap{}}, {"revalidateKeys", QStringList{}}};
        QQuickItem* page = harness.load(QUrl(*source), {{"route", route}});
        EXPECT_TRUE(page) << harness.warnings().join("\n").toStdString();
        harness.settle();
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
        ++loaded;
    }
    // A registry without a source for any screen would skip every pass of the loop and otherwise
    // succeed.
    EXPECT_GT(loaded, 0);
}
