// Prints key=value lines for scripts/bench: the notification feed over 2,000 notifications spread over many days
// (a day header every few rows, every third unread), scrolled down a screen's height at a time for 200 frames at
// 800 and 1280 px; each frame's time from the scroll to the drawn window, the median, 95th percentile and maximum,
// the median against a bare window's measured in the same run at the same width, and the slowest frame of both
// widths against a 16 ms frame as the ratio (every frame must fit).
#include "app/core/data/account_scope.h"
#include "app/core/registry/app_registry.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/notifications_registration.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/notification_routes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int kCount = 2000;

// The whole feed on page 1, without a page record: the list is loaded at once.
class BulkFeed : public NotificationsRepository {
public:
    QList<AppNotification> all;
    qint64 unread = 0;
    BulkFeed() {
        for (const auto& j : fake_api::NotificationRoutes::bulkFeed(kCount)) {
            all.append(AppNotification::fromJson(JsonReader(j)));
            unread += all.last().isUnread();
        }
    }
    QCoro::Task<ApiResponse<QList<AppNotification>>> list(int, ListQuery, std::optional<fw::CancelToken>) override {
        ApiResponse<QList<AppNotification>> page;
        page.data = all;
        co_return page;
    }
    QCoro::Task<UnreadCount> unreadCount() override {
        UnreadCount count;
        count.total = unread;
        co_return count;
    }
};

QQuickItem* named(QQuickItem* item, const char* name) {
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

struct Frames {
    double median = -1;
    double p95 = -1;
    double max = -1;
};

Frames figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[size_t(times.size() * 0.95)], times.back()};
}

// One frame: the step, the events it posts, the drawn window, and the deletions of the rows let go in it (as
// the client's event loop does after each pass).
template <typename Step>
double frame(QQuickWindow& window, Step step) {
    QElapsedTimer t;
    t.start();
    step();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const QImage drawn = window.grabWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (drawn.isNull()) std::puts("no frame");
    return t.nsecsElapsed() / 1e6;
}

// The baseline: the same window and frame steps with one moving rectangle.
Frames bare(QQmlEngine& engine, int width, int frames) {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { width: 100; height: 100; color: \"steelblue\" }",
                      QUrl(QStringLiteral("bench_bare.qml")));
    std::unique_ptr<QQuickItem> box(qobject_cast<QQuickItem*>(component.create()));
    if (!box) return {};
    box->setParentItem(window.contentItem());
    window.show();
    window.grabWindow();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) times.push_back(frame(window, [&] { box->setY((i * 40) % 700); }));
    return figures(std::move(times));
}

Frames scroll(QQmlEngine& engine, int width, int frames) {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Notifications/NotificationsScreen.qml")));
    // Made as the page stack makes a page: in the window and sized before it completes.
    QObject* made = component.beginCreate(engine.rootContext());
    auto* screen = qobject_cast<QQuickItem*>(made);
    if (!screen) {
        delete made;
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    component.setInitialProperties(screen, {{"route", QVariantMap{}}});
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(width, 800));
    component.completeCreate();
    window.show();
    QQuickItem* list = nullptr;
    for (int i = 0; i < 2000; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        list = named(window.contentItem(), "pagedListViewList");
        if (list && list->property("count").toInt() >= kCount) break;
    }
    if (!list || list->property("count").toInt() < kCount) {
        std::fprintf(stderr, "the feed did not load\n");
        delete screen;
        return {};
    }
    for (int i = 0; i < 5; ++i) frame(window, [] {});
    std::vector<double> times;
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(frame(window, [&] {
            y += 400;
            list->setProperty("contentY", y);
        }));
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures(std::move(times));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kCount = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter feed to try it out
    auto registry = std::make_shared<AppRegistry>();
    registerNotifications(*registry);
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        notificationsRepositoryProvider.overrideWithValue(
            std::shared_ptr<NotificationsRepository>(std::make_shared<BulkFeed>())),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    const Frames bare800 = bare(engine, 800, 200);
    const Frames bare1280 = bare(engine, 1280, 200);
    if (bare800.median < 0 || bare1280.median < 0) return 1;
    scroll(engine, 800, 10);  // warm-up: the engine compiles the components once
    const Frames compact = scroll(engine, 800, 200);
    const Frames desktop = scroll(engine, 1280, 200);
    if (compact.p95 < 0 || desktop.p95 < 0) return 1;
    std::printf("notifications=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n"
                "feed_800_median_ms=%.2f\nfeed_800_p95_ms=%.2f\nfeed_800_max_ms=%.2f\nfeed_800_vs_bare=%.2f\n"
                "feed_1280_median_ms=%.2f\nfeed_1280_p95_ms=%.2f\nfeed_1280_max_ms=%.2f\nfeed_1280_vs_bare=%.2f\n"
                "ratio=%.3f\n",
                kCount, bare800.median, bare1280.median, compact.median, compact.p95, compact.max,
                compact.median / std::max(0.01, bare800.median), desktop.median, desktop.p95, desktop.max,
                desktop.median / std::max(0.01, bare1280.median), std::max(compact.max, desktop.max) / 16.0);
    return 0;
}
