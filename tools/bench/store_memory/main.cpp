// Prints key=value lines for scripts/bench: resident memory of a signed-in client with no list open, before and
// after a long scroll through the debts tab (10,000 debts, fetched page by page as the list reaches its end, as
// cards at 800 px) and the tab closed again, and after against before as the ratio. The list's pages pass
// through the entity store, which must let them go once nobody shows them. Before is taken after a short visit of
// the same tab, so that what the engine keeps of the components once made counts on both sides.
#include "app/core/data/account_scope.h"
#include "app/core/data/friends_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "app/features/debts/application/debts_providers.h"
#include "app/features/debts/data/debts_repository.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

int kDebts = 10000;
constexpr int kPage = 50;

Debt debtAt(int i) {
    Debt d;
    d.id = QStringLiteral("dbt_%1").arg(i);
    d.reference = QStringLiteral("KV-%1").arg(100000 + i);
    d.type = i % 3 == 0 ? DebtType::open : i % 3 == 1 ? DebtType::oneTime : DebtType::installment;
    d.currency = i % 2 ? Currency::usd : Currency::iqd;
    d.title = QStringLiteral("Debt %1 for the shop's spring order").arg(i);
    d.note = QStringLiteral("Goods taken on credit, to be paid back in parts (%1)").arg(i);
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
    d.createdAt = fw::Instant::fromMillis(1'767'225'600'000 - qint64(i) * 60'000);
    return d;
}

// The debts page by page, each made anew as the server's answer is.
class PagedDebts : public DebtsRepository {
public:
    QCoro::Task<ApiResponse<QList<Debt>>> debts(int page, ListQuery, fw::CancelToken, std::optional<int>) override {
        ApiResponse<QList<Debt>> answer;
        const int first = (page - 1) * kPage;
        for (int i = first; i < std::min(kDebts, first + kPage); ++i) answer.data.append(debtAt(i));
        answer.pagination = Pagination{page, kDebts, (kDebts + kPage - 1) / kPage};
        co_return answer;
    }
    QCoro::Task<PendingActions> pendingActions() override { co_return PendingActions{}; }
};

class NoFriends : public FriendsRepository {
public:
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Friend>>{};
    }
};

QQuickItem* named(QQuickItem* item, const char* name) {
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

qint64 statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Memory {
    double rssMb = -1;
    double heapMb = -1;  // bytes in use on the heap: what the process holds, whatever the allocator keeps mapped
};

// With no list open: after everything released went (the store lets go a moment after its holders).
Memory measure() {
    settle(1500);
    return {statusKb("VmRSS:") / 1024.0, mallinfo2().uordblks / 1048576.0};
}

// Opens the debts tab, scrolls a screen at a time until `rows` rows were reached (loading pages as it goes), closes
// it. Gives the rows the list had.
int visit(QQmlEngine& engine, int rows) {
    QQuickWindow window;
    window.resize(800, 800);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Debts/DebtsScreen.qml")));
    QObject* made = component.beginCreate(engine.rootContext());
    auto* screen = qobject_cast<QQuickItem*>(made);
    if (!screen) {
        delete made;
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    component.setInitialProperties(screen, {{"route", QVariantMap{}}});
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(800, 800));
    component.completeCreate();
    window.show();
    QQuickItem* list = nullptr;
    for (int i = 0; i < 2000 && !(list && list->property("count").toInt() > 0); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        list = named(window.contentItem(), "pagedListViewList");
    }
    int count = list ? list->property("count").toInt() : 0;
    for (int step = 0; list && step < 20000; ++step) {
        count = list->property("count").toInt();
        const double end = list->property("contentHeight").toDouble() - list->property("height").toDouble();
        if (count >= rows && list->property("contentY").toDouble() >= end - 1) break;
        list->setProperty("contentY", std::min(end, list->property("contentY").toDouble() + 800));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        window.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kDebts = std::max(200, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter list to try it out
    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(1)),
        debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(std::make_shared<PagedDebts>())),
        friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(std::make_shared<NoFriends>())),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);

    if (visit(engine, 2 * kPage) < kPage) return 1;  // the short visit
    const Memory before = measure();
    const int rows = visit(engine, kDebts);
    if (rows < kDebts) {
        std::fprintf(stderr, "the list reached %d rows\n", rows);
        return 1;
    }
    const Memory after = measure();
    std::printf("debts=%d\nrss_before_mb=%.1f\nrss_after_mb=%.1f\nheap_before_mb=%.1f\nheap_after_mb=%.1f\nratio=%.3f\n",
                rows, before.rssMb, after.rssMb, before.heapMb, after.heapMb, after.rssMb / before.rssMb);
    return 0;
}
