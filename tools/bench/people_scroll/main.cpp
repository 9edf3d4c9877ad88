// Prints key=value lines for scripts/bench: the find-a-friend list over 5,000 people (every seventh a shop with
// the business mark, every eleventh being deleted, each with its compact relationship button in one of its
// states), scrolled down 400 px a frame for 200 frames at 800 and 1280 px; each frame's time from the scroll to
// the drawn window, the median, 95th percentile and maximum, the median against a bare window's at the same width,
// and the slowest frame of both widths against a 16 ms frame as the ratio; also how long the screen takes to open
// over the list already loaded (not in the ratio).
#include "app/core/data/account_scope.h"
#include "app/core/data/friends_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tools/bench/scroll_bench.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int kPeople = 5000;

UserProfile personAt(int i) {
    UserProfile p;
    p.user.id = 10000 + i;
    p.user.name = QStringLiteral("Person %1").arg(i);
    p.user.username = QStringLiteral("person%1").arg(i);
    if (i % 7 == 0) p.user.accountType = AccountType::business;
    if (i % 11 == 0) p.user.deletionDaysLeft = i % 30;
    switch (i % 4) {
        case 0: break;
        case 1: p.relationship = {RelationshipStatus::friends, std::nullopt, fw::Instant::fromMillis(1'767'225'600'000)}; break;
        case 2: p.relationship = {RelationshipStatus::requestSent, i, std::nullopt}; break;
        default: p.relationship = {RelationshipStatus::requestReceived, i, std::nullopt}; break;
    }
    return p;
}

// Everyone on page 1, without a page record: the whole list is loaded at once.
class Everyone : public FriendsRepository {
public:
    QList<UserProfile> all;
    Everyone() {
        for (int i = 0; i < kPeople; ++i) all.append(personAt(i));
    }
    QCoro::Task<ApiResponse<QList<UserProfile>>> search(int, ListQuery, std::optional<fw::CancelToken>) override {
        co_return ApiResponse<QList<UserProfile>>{all, std::nullopt, std::nullopt, std::nullopt};
    }
};

using bench::Frames;

Frames scroll(QQmlEngine& engine, int width, int frames) {
    const QString url = QStringLiteral("qrc:/qt/qml/Kivora/FriendsScreens/FriendSearchScreen.qml");
    return bench::scroll(engine, url, width, frames, kPeople, [](QQuickItem* screen) {
        if (auto* model = qvariant_cast<QObject*>(screen->property("model")))
            QMetaObject::invokeMethod(model, "search", Q_ARG(QString, QStringLiteral("person")));
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kPeople = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter list to try it out
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(std::make_shared<Everyone>())),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    // The baselines first: a torn-down list would finish its deletions during their frames.
    const Frames bareNarrow = bench::bare(engine, 800, 200);
    const Frames bareWide = bench::bare(engine, 1280, 200);
    if (bareNarrow.median < 0 || bareWide.median < 0) return 1;
    std::fprintf(stderr, "warm-up\n");
    scroll(engine, 800, 10);  // warm-up: the engine compiles the components once
    const Frames narrow = scroll(engine, 800, 200);
    const Frames wide = scroll(engine, 1280, 200);
    if (narrow.p95 < 0 || wide.p95 < 0) return 1;
    std::printf("people=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\nnarrow_median_ms=%.2f\nnarrow_p95_ms=%.2f\nnarrow_max_ms=%.2f\n"
                "narrow_vs_bare=%.2f\nwide_median_ms=%.2f\nwide_p95_ms=%.2f\nwide_max_ms=%.2f\nwide_vs_bare=%.2f\n"
                "narrow_open_ms=%.1f\nwide_open_ms=%.1f\nratio=%.3f\n",
                kPeople, bareNarrow.median, bareWide.median, narrow.median, narrow.p95, narrow.max,
                narrow.median / std::max(0.01, bareNarrow.median), wide.median, wide.p95, wide.max,
                wide.median / std::max(0.01, bareWide.median), narrow.open, wide.open, std::max(narrow.max, wide.max) / 16.0);
    return 0;
}
