// Prints key=value lines for scripts/bench: the find-a-friend list over 5,000 people (every seventh a shop with
// the business mark, every eleventh being deleted, each with its compact relationship button in one of its
// states), scrolled down 400 px a frame for 200 frames at 800 and 1280 px; each frame's time from the scroll to
// the drawn window, the median, 95th percentile and maximum, the median against a bare window's at the same width,
// the same figures of a plain list of the same rows and texts in the same run, where the median frame's time goes,
// and the worst 95th percentile frame of every list against its plain list's as the ratio; also the slowest frame
// against 16 ms and how long the screen takes to open over the list already loaded (neither in the ratio). The same for
// the friends tab's list of 5,000 friends with balance lines (the compact page at 800, the 380-px pane of the desktop
// view at 1280) and the shop's customers list of 5,000.
#include "app/core/data/account_scope.h"
#include "app/core/data/friends_repository.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/features/shop/data/shop_repository.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tools/bench/scroll_bench.h"
#include "tools/bench/steady_heap.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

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
    case 1:
        p.relationship = {RelationshipStatus::friends, std::nullopt, fw::Instant::fromMillis(1'767'225'600'000)};
        break;
    case 2: p.relationship = {RelationshipStatus::requestSent, i, std::nullopt}; break;
    default: p.relationship = {RelationshipStatus::requestReceived, i, std::nullopt}; break;
    }
    return p;
}

QList<CurrencyBalance> balancesAt(int i) {
    QList<CurrencyBalance> out;
    for (const Currency currency : {Currency(Currency::iqd), Currency(Currency::usd)}) {
        if (currency == Currency::usd && i % 3 != 0) continue;
        CurrencyBalance b;
        b.currency = currency;
        const qint64 amount = currency == Currency::usd ? 1250 * (1 + i % 9) : 25'000 * (1 + i % 17);
        const bool mine = i % 5 == 0;
        b.theyOweMe = Money(mine ? 0 : amount, currency);
        b.iOweThem = Money(mine ? amount : 0, currency);
        b.net = Money(mine ? -amount : amount, currency);
        b.direction = mine ? BalanceDirection::iOweThem : BalanceDirection::theyOweMe;
        out.append(b);
    }
    return out;
}

// Everyone on page 1, without a page record: the whole list is loaded at once.
class Everyone : public FriendsRepository {
public:
    QList<UserProfile> all;
    QList<Friend> friendsAll;
    Everyone() {
        for (int i = 0; i < kPeople; ++i) {
            all.append(personAt(i));
            Friend f;
            f.person = all.last().user;
            f.friendshipId = 50'000 + i;
            f.friendsSince = fw::Instant::fromMillis(1'767'225'600'000 - qint64(i) * 86'400'000);
            // Every fourth without balances shows its friends-since date instead.
            if (i % 4 != 0) f.balances = balancesAt(i);
            friendsAll.append(f);
        }
    }
    QCoro::Task<ApiResponse<QList<UserProfile>>> search(int, ListQuery, std::optional<fw::CancelToken>) override {
        co_return ApiResponse<QList<UserProfile>>{all, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Friend>>{friendsAll, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<ApiResponse<QList<FriendRequest>>> requests(RequestDirection, int, std::optional<fw::CancelToken>,
                                                            std::optional<int>) override {
        co_return ApiResponse<QList<FriendRequest>>{{}, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<qint64> incomingCount() override { co_return 0; }
};

class Customers : public ShopRepository {
public:
    QList<Customer> all;
    Customers() {
        for (int i = 0; i < kPeople; ++i) {
            Customer c;
            c.user = personAt(i).user;
            c.balances = balancesAt(i);
            for (const CurrencyBalance& b : c.balances) {
                CustomerAccount a;
                a.id = QStringLiteral("dbt_bench_%1_%2").arg(i).arg(b.currency.code());
                a.currency = b.currency;
                a.canAddCharge = true;
                c.accounts.append(a);
            }
            c.lastActivityAt = fw::Instant::fromMillis(1'767'225'600'000 - qint64(i) * 3'600'000);
            all.append(c);
        }
    }
    QCoro::Task<ApiResponse<QList<Customer>>> customers(int, ListQuery, fw::CancelToken) override {
        co_return ApiResponse<QList<Customer>>{all, std::nullopt, std::nullopt, std::nullopt};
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

// The friends tab: its first list is the friends list (compact page, or the desktop view's pane from 900 px).
Frames scrollFriends(QQmlEngine& engine, int width, int frames) {
    return bench::scroll(engine, QStringLiteral("qrc:/qt/qml/Kivora/FriendsScreens/FriendsScreen.qml"), width, frames,
                         kPeople);
}

Frames scrollCustomers(QQmlEngine& engine, int width, int frames) {
    return bench::scroll(engine, QStringLiteral("qrc:/qt/qml/Kivora/Shop/CustomersScreen.qml"), width, frames, kPeople);
}

void print(const char* name, const Frames& narrow, const Frames& wide, const Frames& bareNarrow,
           const Frames& bareWide) {
    bench::printFrames(QByteArray(name) + "_narrow", narrow);
    bench::printFrames(QByteArray(name) + "_wide", wide);
    std::printf("%s_narrow_vs_bare=%.2f\n%s_wide_vs_bare=%.2f\n%s_narrow_open_ms=%.1f\n%s_wide_open_ms=%.1f\n", name,
                narrow.median / std::max(0.01, bareNarrow.median), name, wide.median / std::max(0.01, bareWide.median),
                name, narrow.open, name, wide.open);
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kPeople = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter list to try it out
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(std::make_shared<Everyone>())),
        shopRepositoryProvider.overrideWithValue(std::shared_ptr<ShopRepository>(std::make_shared<Customers>())),
        snapshotStoreProvider.overrideWithValue(nullptr),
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
    scrollFriends(engine, 800, 10);
    const Frames friendsNarrow = scrollFriends(engine, 800, 200);
    const Frames friendsPane = scrollFriends(engine, 1280, 200);
    if (friendsNarrow.p95 < 0 || friendsPane.p95 < 0) return 1;
    scrollCustomers(engine, 800, 10);
    const Frames customersNarrow = scrollCustomers(engine, 800, 200);
    const Frames customersWide = scrollCustomers(engine, 1280, 200);
    if (customersNarrow.p95 < 0 || customersWide.p95 < 0) return 1;
    std::printf("people=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n", kPeople, bareNarrow.median,
                bareWide.median);
    print("search", narrow, wide, bareNarrow, bareWide);
    print("friends", friendsNarrow, friendsPane, bareNarrow, bareWide);
    print("customers", customersNarrow, customersWide, bareNarrow, bareWide);
    const double slowest =
        std::max({narrow.max, wide.max, friendsNarrow.max, friendsPane.max, customersNarrow.max, customersWide.max});
    const double ratio =
        bench::worstVsPlain({&narrow, &wide, &friendsNarrow, &friendsPane, &customersNarrow, &customersWide});
    if (ratio < 0) return 1;
    std::printf("slowest_vs_16ms=%.3f\nratio=%.3f\n", slowest / 16.0, ratio);
    return 0;
}
