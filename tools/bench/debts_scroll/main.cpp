// Prints key=value lines for scripts/bench: the debts tab over a list of 10,000 debts, scrolled down a screen's
// height at a time for 200 frames, as cards (800 px wide) and as table rows (1280 px); each frame's time from the
// scroll to the drawn window, the median, 95th percentile and maximum of each, its median against a bare window's
// at the same width, the same figures of a plain list of the same rows and texts in the same run, where the median
// frame's time goes, and the worse 95th percentile frame of both lists against its plain list's as the ratio; also
// the slowest frame against 16 ms and how long each list takes to open over the list already loaded, from making the
// screen to its first frame (neither in the ratio).
#include "app/core/data/account_scope.h"
#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tools/bench/scroll_bench.h"
#include "tools/bench/steady_heap.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int kDebts = 10000;

Debt debtAt(int i) {
    Debt d;
    d.id = QStringLiteral("dbt_%1").arg(i);
    d.reference = QStringLiteral("KV-%1").arg(100000 + i);
    d.type = i % 3 == 0 ? DebtType::open : i % 3 == 1 ? DebtType::oneTime : DebtType::installment;
    d.currency = i % 2 ? Currency::usd : Currency::iqd;
    d.title = QStringLiteral("Debt %1").arg(i);
    d.status = i % 5 == 0 ? DebtStatus::settled : i % 7 == 0 ? DebtStatus::pending : DebtStatus::active;
    if (d.type != DebtType::open) d.principal = Money(100000 + i, d.currency);
    d.myRole = i % 2 ? DebtRole::lender : DebtRole::borrower;
    d.otherParty.id = 1000 + i % 50;
    d.otherParty.name = QStringLiteral("Person %1").arg(i % 50);
    d.balance.remaining = Money(50000 + i, d.currency);
    d.balance.totalLent = Money(100000 + i, d.currency);
    d.balance.totalRepaid = Money(50000, d.currency);
    d.balance.pendingIn = d.balance.pendingOut = Money(0, d.currency);
    d.balance.direction = i % 2 ? BalanceDirection::theyOweMe : BalanceDirection::iOweThem;
    if (d.status == DebtStatus::active && d.type != DebtType::open) d.nextDueDate = QDate(2026, 1, 1).addDays(i % 60);
    d.canReceiveByQr = d.status == DebtStatus::active && d.myRole == DebtRole::lender;
    d.createdAt = fw::Instant::fromMillis(1'767'225'600'000 - qint64(i) * 60'000);
    return d;
}

// Every debt on page 1, without a page record: the whole list is loaded at once.
class AllDebts : public DebtsRepository {
public:
    QList<Debt> all;
    AllDebts() {
        for (int i = 0; i < kDebts; ++i) all.append(debtAt(i));
    }
    QCoro::Task<ApiResponse<QList<Debt>>> debts(int, ListQuery, fw::CancelToken, std::optional<int>) override {
        ApiResponse<QList<Debt>> page{all, std::nullopt, std::nullopt, std::nullopt};
        co_return page;
    }
    QCoro::Task<PendingActions> pendingActions() override { co_return PendingActions{}; }
};

class NoFriends : public FriendsRepository {
public:
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Friend>>{};
    }
};

using bench::Frames;

Frames scroll(QQmlEngine& engine, int width, int frames) {
    return bench::scroll(engine, QStringLiteral("qrc:/qt/qml/Kivora/Debts/DebtsScreen.qml"), width, frames, kDebts);
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kDebts = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter list to try it out
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(std::make_shared<AllDebts>())),
        friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(std::make_shared<NoFriends>())),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    // The baselines first: a torn-down list would finish its deletions during their frames.
    const Frames bareCards = bench::bare(engine, 800, 200);
    const Frames bareTable = bench::bare(engine, 1280, 200);
    if (bareCards.median < 0 || bareTable.median < 0) return 1;
    std::fprintf(stderr, "warm-up\n");
    scroll(engine, 800, 10);  // warm-up: the engine compiles the components once
    // The lists below open over the rows the warm-up loaded, as the tab opens again over its kept list.
    const Frames cards = scroll(engine, 800, 200);
    const Frames table = scroll(engine, 1280, 200);
    if (cards.p95 < 0 || table.p95 < 0) return 1;
    const double ratio = bench::worstVsPlain({&cards, &table});
    if (ratio < 0) return 1;
    std::printf("debts=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n", kDebts, bareCards.median,
                bareTable.median);
    bench::printFrames("cards", cards);
    bench::printFrames("table", table);
    std::printf(
        "cards_vs_bare=%.2f\ntable_vs_bare=%.2f\ncards_open_ms=%.1f\ntable_open_ms=%.1f\nslowest_vs_16ms=%.3f\n"
        "ratio=%.3f\n",
        cards.median / std::max(0.01, bareCards.median), table.median / std::max(0.01, bareTable.median), cards.open,
        table.open, std::max(cards.max, table.max) / 16.0, ratio);
    return 0;
}
