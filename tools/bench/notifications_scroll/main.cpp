// Prints key=value lines for scripts/bench: the notification feed over 2,000 notifications spread over many days
// (a day header every few rows, every third unread), scrolled down a screen's height at a time for 200 frames at
// 800 and 1280 px; each frame's time from the scroll to the drawn window, the median, 95th percentile and maximum,
// the median against a bare window's measured in the same run at the same width, and the worse 95th percentile
// frame against a plain list's of the same rows and texts in the same run as the ratio (bench::twoWidths).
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
#include "tools/bench/scroll_bench.h"
#include "tools/bench/steady_heap.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <memory>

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

using bench::Frames;

Frames scroll(QQmlEngine& engine, int width, int frames) {
    return bench::scroll(engine, QStringLiteral("qrc:/qt/qml/Kivora/Notifications/NotificationsScreen.qml"), width,
                         frames, kCount);
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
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
    std::printf("notifications=%d\n", kCount);
    const bool ran =
        bench::twoWidths(engine, "feed", [&](int width, int frames) { return scroll(engine, width, frames); });
    return ran ? 0 : 1;
}
