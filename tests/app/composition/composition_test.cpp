// The composed app: what the features hand the core through their register functions alone.
#include "app/composition/app_composition.h"
#include "app/core/data/data_refresher.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/startup/app_boot.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "app/core/tables/product_tables.h"
#include "app/features/app_config/application/app_config_state.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/secure_storage.h"
#include "tests/support/run_task.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reload targets of features that are not built yet. A name leaves this list when its feature registers it.
const QStringList kNotBuiltYet = {};

class CountingAbout : public AppConfigRepository {
public:
    int abouts = 0;
    QCoro::Task<std::pair<AboutInfo, Json>> about() override {
        ++abouts;
        co_return std::pair<AboutInfo, Json>(AboutInfo{}, Json::object());
    }
};

struct Boot {
    QTemporaryDir dir;
    AppBoot boot{std::make_shared<MemoryAppPrefs>(),
                 std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()),
                 LocalDb::openAt(":memory:"), std::make_shared<OutboxBackground>()};
    Boot() { fw::AppFolders::setRootForTests(dir.path()); }
    ~Boot() { fw::AppFolders::setRootForTests({}); }
};

}  // namespace

TEST(Composition, EveryNameOfTheReloadTableIsRegistered) {
    const auto registry = composeAppRegistry();
    const RefreshTargets& targets = registry->refreshTargets();
    const QStringList table = DataRefresher::reloadTargetNames();
    for (const QString& name : table) {
        if (kNotBuiltYet.contains(name)) {
            EXPECT_FALSE(targets.contains(name)) << name.toStdString() << " is registered now: take it off the list";
        } else {
            EXPECT_TRUE(targets.contains(name))
                << name.toStdString() << " is in the reload table but nobody registers it";
        }
    }
    // Nothing registered that the table never reloads (a misspelt or renamed provider).
    for (const QString& name : targets.names()) EXPECT_TRUE(table.contains(name)) << name.toStdString();
    for (const QString& name : kNotBuiltYet) EXPECT_TRUE(table.contains(name)) << name.toStdString();
}

// A screen of the tables either has its feature's view or is still on the not-yet-built list; a feature that
// registers one takes it off the list.
TEST(Composition, EveryScreenIsRegisteredOrNotYetBuilt) {
    const auto registry = composeAppRegistry();
    const auto notBuilt = [](Screen s) {
        return std::find(kScreensNotYetBuilt.begin(), kScreensNotYetBuilt.end(), s) != kScreensNotYetBuilt.end();
    };
    for (const Screen screen : kScreens) {
        if (notBuilt(screen)) {
            EXPECT_FALSE(registry->screen(screen))
                << screenName(screen) << " is registered now: take it off notYetBuilt";
        } else {
            EXPECT_TRUE(registry->screen(screen)) << screenName(screen) << " has no view and is not on notYetBuilt";
        }
    }
}

// A feature's register function names the ports it calls; the composition root must fill every one of them.
TEST(Composition, EveryPortAFeatureNeedsIsBound) {
    const auto registry = composeAppRegistry();
    EXPECT_EQ(registry->unboundPorts().join(QStringLiteral(", ")).toStdString(), "");
}

TEST(Composition, TheOutboxAndTheConfigurationArriveThroughTheSeamAlone) {
    Boot b;
    const auto registry = composeAppRegistry();
    auto repository = std::make_shared<CountingAbout>();
    auto overrides = rootScopeOverrides(b.boot, registry);
    overrides.push_back(
        appConfigRepositoryProvider.overrideWithValue(std::shared_ptr<AppConfigRepository>(repository)));
    fw::ProviderContainer root(std::move(overrides));

    // The boot's background hook reaches the outbox, and its coordinator starts with the other services.
    EXPECT_EQ(root.read(outboxBackgroundProvider), b.boot.background);
    EXPECT_FALSE(root.exists(outboxCoordinatorProvider));
    auto kept = root.read(appRegistryProvider)->keepServices(root);
    EXPECT_TRUE(root.exists(outboxCoordinatorProvider));

    // The "about" key reloads the configuration's about texts.
    auto watching = root.listen(aboutInfoProvider("en"), [](const auto&, const auto&) {});
    testing_support::runTask(root.future(aboutInfoProvider("en")));
    ASSERT_EQ(repository->abouts, 1);
    root.read(dataRefresherProvider)->revalidate({"about"});
    testing_support::drainEvents();
    testing_support::runTask(root.future(aboutInfoProvider("en")));
    EXPECT_EQ(repository->abouts, 2);
}

TEST(Composition, WidgetLinksOpenTheirPageOnlyThroughTheRegisteredParser) {
    GateUser ready;
    ready.id = 1;
    ready.emailVerified = true;
    const auto session = [ready] { return GateSession::signedIn(ready); };
    const auto flags = [] { return LaunchFlagsState{true, true}; };

    AppRouter composed(flags, session, composeAppRegistry());
    composed.router().go("kivora://w/debt/5");
    EXPECT_EQ(composed.router().currentLocation(), "/debts/5");

    // Without the widget feature's registration the address is no in-app location.
    AppRouter bare(flags, session);
    bare.router().go("kivora://w/debt/5");
    EXPECT_EQ(bare.router().currentPage()->routeIndex, -1);
}

// The app's QML modules are static plugins, each listed once: Qt reads the metadata of every listed plugin on each
// plugin look-up (one per accessible class, one per import), so a second listing doubles that work.
TEST(Composition, EveryStaticQmlPluginIsListedOnce) {
    QSet<QString> classes;
    int appPlugins = 0;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        const QString name = plugin.metaData().value(QStringLiteral("className")).toString();
        if (!name.startsWith(QStringLiteral("Kivora"))) { continue; }
        ++appPlugins;
        EXPECT_FALSE(classes.contains(name)) << name.toStdString() << " is listed twice";
        classes.insert(name);
    }
    EXPECT_GT(appPlugins, 0);
}
