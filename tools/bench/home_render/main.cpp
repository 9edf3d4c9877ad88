// Prints key=value lines for scripts/bench: the time from creating the home screen over the "dashboard" snapshot
// of an account with 1,000 overdue dues (both currencies, recent activity, a plan) to its loaded layout drawn, in
// the compact page and in the desktop grid, and the larger against the 500 ms budget as the ratio.
#include "app/core/data/account_scope.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/home/presentation/home_screen.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/home_routes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kAccount = 1;

// Milliseconds from creating the screen to its loaded layout drawn at the width.
double renderMs(fw::ProviderContainer& container, QQmlEngine& engine, int width) {
    QQuickWindow window;
    window.resize(width, 800);
    QElapsedTimer t;
    t.start();
    auto* state = new HomeScreenState(&window);
    state->setContainer(&container);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Home/HomeScreen.qml")));
    auto* screen = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(state)}}));
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(width, 800));
    while (state->appearance() != HomeScreenState::Loaded) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QImage frame = window.grabWindow();
    const double ms = t.nsecsElapsed() / 1e6;
    if (frame.isNull()) std::puts("no frame");
    delete screen;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = LocalDb::openAt(dir.path() + QStringLiteral("/kivora.sqlite"));
    const QDate today = baghdadToday();
    // The dashboard exists only as the snapshot: its read always goes there.
    fw::ProviderContainer container({
        localDbProvider.overrideWithValue(db),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(kAccount)),
        dashboardProvider.overrideWith([](fw::Ref& ref) -> QCoro::Task<Dashboard> {
            auto saved = co_await ref.read(snapshotStoreProvider)->load(kAccount, QStringLiteral("dashboard"));
            co_return Dashboard::fromJson(JsonReader(*saved));
        }),
        dashboardAnalyticsProvider.overrideWith(
            [today](fw::Ref&) -> QCoro::Task<DashboardAnalytics> { co_return fake_api::demoAnalytics(today); }),
    });
    const auto bulk = fake_api::bulkDashboard(today, 1000).toJson();
    bool saved = false;
    auto store = [](fw::ProviderContainer* c, nlohmann::ordered_json value, bool* done) -> QCoro::Task<void> {
        co_await c->read(snapshotStoreProvider)->save(kAccount, QStringLiteral("dashboard"), std::move(value));
        *done = true;
    };
    auto storing = store(&container, bulk, &saved);
    while (!saved) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    renderMs(container, engine, 800);  // warm-up: the engine compiles and caches the components once
    const double compact = renderMs(container, engine, 800);
    const double desktop = renderMs(container, engine, 1280);
    if (compact < 0 || desktop < 0) return 1;
    std::printf("dues=1000\ncompact_ms=%.1f\ndesktop_ms=%.1f\nratio=%.3f\n", compact, desktop,
                std::max(compact, desktop) / 500.0);
    return 0;
}
