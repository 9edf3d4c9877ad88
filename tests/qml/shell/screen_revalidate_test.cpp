// Screens reload the data keys their routes declare: every registered screen of such a route places Revalidate
// fed with its page's keys and current flag, and the home over the fake product API on loopback asks for its
// dashboard again when it is shown again and every minute while it stays shown, but not within 5 s of the last
// fetch, nor while the app is in the background.
#include "app/composition/app_composition.h"
#include "app/core/data/qml/revalidate_item.h"
#include "app/core/network/network_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/app_lifecycle.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using namespace std::chrono_literals;

namespace {

// Every Revalidate below an object, through QObject children and the visual tree (a loader's item, a repeater's).
void collectRevalidates(QObject* from, QList<RevalidateItem*>& out) {
    if (!from) return;
    if (auto* r = qobject_cast<RevalidateItem*>(from); r && !out.contains(r)) out.append(r);
    for (QObject* child : from->children()) collectRevalidates(child, out);
    if (auto* item = qobject_cast<QQuickItem*>(from))
        for (QQuickItem* child : item->childItems()) collectRevalidates(child, out);
}

// A location of the pattern: every parameter segment given a plausible value.
QString sampleLocation(const QString& pattern) {
    QString location = pattern;
    location.replace(QRegularExpression(QStringLiteral(":report\\b")), QStringLiteral("summary"));
    location.replace(QRegularExpression(QStringLiteral(":username\\b")), QStringLiteral("shilan"));
    location.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("42"));
    return location;
}

}  // namespace

TEST(ScreenRevalidate, EveryRegisteredScreenWithDataKeysRevalidatesItsPagesKeysWhileCurrent) {
    const std::shared_ptr<const AppRegistry> registry = composeAppRegistry();
    const AppRouteTable routes(*registry);
    QStringList checked;
    for (const fw::RouteDef& def : routes.table().routes()) {
        if (!def.revalidateKeys || def.screen == kRoutePlaceholder || checked.contains(def.screen)) continue;
        SCOPED_TRACE(def.pattern.toStdString());
        checked << def.screen;
        const QString location = sampleLocation(def.pattern);
        const QStringList keys = def.revalidateKeys(routes.table().stateFor(QUrl(location), {}));
        ASSERT_FALSE(keys.isEmpty());

        QObject owner;
        QmlHarness harness;
        auto* scope = new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()},
                                       {appRegistryProvider.overrideWithValue(registry)});
        scope->signIn(fixtureUser());
        const QVariantMap route{{"location", location},    {"pattern", def.pattern}, {"name", def.name},
                                {"params", QVariantMap{}}, {"query", QVariantMap{}}, {"revalidateKeys", keys}};
        QQuickItem* page = harness.load(QUrl(def.screen), {{"route", route}});
        ASSERT_TRUE(page) << harness.warnings().join("\n").toStdString();
        // As the page host hands them over.
        page->setProperty("current", true);
        page->setProperty("revalidateKeys", keys);
        harness.settle();

        QList<RevalidateItem*> found;
        collectRevalidates(page, found);
        if (found.isEmpty()) {
            ADD_FAILURE() << def.screen.toStdString() << " places no Revalidate";
            continue;
        }
        RevalidateItem* revalidate = found.first();
        EXPECT_EQ(revalidate->keys(), keys);
        EXPECT_TRUE(revalidate->current());
        page->setProperty("current", false);
        EXPECT_FALSE(revalidate->current());
    }
    ASSERT_FALSE(checked.isEmpty());
}

namespace {

// The real route table and page stacks over the composed registry, the home's data from the fake product API.
struct HomeOverLoopback {
    fw::ManualClock clock;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    QObject owner;
    QTemporaryDir dir;
    QmlHarness harness{QSize(800, 800)};
    fw::SheetHost host;
    FixtureScope* scope = nullptr;
    std::shared_ptr<AppRouter> app;
    QQuickItem* root = nullptr;

    HomeOverLoopback() {
        EXPECT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        fw::setRootSheetHost(&host);
        scope =
            new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness.engine()},
                             {appRegistryProvider.overrideWithValue(composeAppRegistry()),
                              apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl()))});
        scope->signIn(fixtureUser());
        app = scope->container().read(routerProvider);
        auto* navigation = new fw::NavigationModel(&app->router(), scope);
        QFile qml(dir.filePath("Host.qml"));
        if (!qml.open(QIODevice::WriteOnly)) return;
        qml.write(
            "import QtQuick\nimport Kivora.Ui\n"
            "NavigationHost {\n"
            "    shell: Component { BranchStacks { navigation: parent ? parent.parent.navigation : null } }\n"
            "}\n");
        qml.close();
        root = harness.load(QUrl::fromLocalFile(qml.fileName()),
                            {{"navigation", QVariant::fromValue<QObject*>(navigation)}});
        harness.settle();
    }
    ~HomeOverLoopback() { fw::setRootSheetHost(nullptr); }

    int dashboards() const { return product->home().dashboardRequests; }
    int analytics() const { return product->home().analyticsRequests; }
    QQuickItem* home() { return findItem(harness.window().contentItem(), "homeScreen"); }
    void settle() {
        harness.settle(2);
        testing_support::drainEvents();
    }
    // Moves the app clock on by whole seconds, letting each second's work run.
    void wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1s);
            settle();
        }
    }
    // Away from the home to a root page and back to it.
    void leaveAndComeBack() {
        app->router().push(QStringLiteral("/activity"));
        settle();
        EXPECT_FALSE(home()->property("current").toBool());
        app->router().pop();
        settle();
        EXPECT_TRUE(home()->property("current").toBool());
    }
};

#define SETTLED_UNTIL(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return e.settle(), (condition); }, 10000))

}  // namespace

TEST(ScreenRevalidate, TheHomeAsksAgainWhenShownAgainAndEveryMinuteButNotWithinFiveSecondsOrInTheBackground) {
    HomeOverLoopback e;
    ASSERT_TRUE(e.root) << e.harness.warnings().join("\n").toStdString();
    ASSERT_EQ(e.app->router().currentLocation(), "/home");
    // Shown for the first time: the home's own load, nothing more.
    SETTLED_UNTIL(e.home() && e.home()->property("current").toBool() && e.dashboards() == 1 && e.analytics() == 1);

    e.wait(6);
    e.leaveAndComeBack();
    SETTLED_UNTIL(e.dashboards() == 2 && e.analytics() == 2);

    // Back within 5 s of that fetch: nothing is asked; the minute counts from this return.
    e.wait(1);
    e.leaveAndComeBack();
    e.wait(59);
    EXPECT_EQ(e.dashboards(), 2);
    e.wait(1);
    SETTLED_UNTIL(e.dashboards() == 3 && e.analytics() == 3);

    // A minute in the background asks nothing; the next minute in the foreground does.
    auto lifecycle = e.scope->container().read(appLifecycleProvider);
    lifecycle->report(LifecycleState::hidden);
    e.wait(60);
    EXPECT_EQ(e.dashboards(), 3);
    lifecycle->report(LifecycleState::resumed);
    e.wait(60);
    SETTLED_UNTIL(e.dashboards() == 4 && e.analytics() == 4);
    e.settle();
    EXPECT_EQ(e.dashboards(), 4);
}
