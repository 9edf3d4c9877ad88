// Prints key=value lines for scripts/bench: resident memory of a signed-in client on its home page before and
// after a long scroll through the debts tab (10,000 debts) and the activity list (2,000 events), back on home,
// and after against before as the ratio. The pages come from the fake product API through the app's own HTTP
// client (an in-process transport), page by page as the list nears its end, and pass through the entity store,
// which must let them go once nobody shows them. Before is taken after a short visit of both lists, so that
// what the engine keeps of the components once made counts on both sides. The fake API lives in this process (its
// world of debts and the rendered pages count on both sides too): rss_after_mb - rss_before_mb is the client's growth.
#include "app/core/data/account_scope.h"
#include "app/core/data/data_refresher.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/network/api_client.h"
#include "app/core/network/http_client.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/stored_session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/fake_api/route_helpers.h"
#include "tools/bench/in_process_api.h"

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
int kEvents = 2000;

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

// Where the run's time goes, on standard error.
void phase(const char* what) {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    std::fprintf(stderr, "%7.1f s  %s\n", clock.elapsed() / 1000.0, what);
}

struct Memory {
    double rssMb = -1;
    double heapMb = -1;  // bytes in use on the heap: what the process holds, whatever the allocator keeps mapped
};

// A screen in its own 800 px window (the compact layout), made and shown; deleted with the window.
struct Shown {
    QQuickWindow window;
    QQuickItem* screen = nullptr;

    Shown(QQmlEngine& engine, const char* module, const char* file) {
        window.resize(800, 800);
        const QString address =
            QStringLiteral("qrc:/qt/qml/Kivora/%1/%2").arg(QLatin1String(module), QLatin1String(file));
        QQmlComponent component(&engine, QUrl(address));
        QObject* made = component.beginCreate(engine.rootContext());
        screen = qobject_cast<QQuickItem*>(made);
        if (!screen) {
            delete made;
            std::fprintf(stderr, "%s: %s\n", file, qPrintable(component.errorString()));
            return;
        }
        component.setInitialProperties(screen, {{"route", QVariantMap{}}});
        screen->setParentItem(window.contentItem());
        screen->setSize(QSizeF(800, 800));
        component.completeCreate();
        window.show();
    }
    ~Shown() {
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void frame() {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        window.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Home until its dashboard shows, a few frames drawn; false when it never does.
bool home(QQmlEngine& engine) {
    Shown shown(engine, "Home", "HomeScreen.qml");
    if (!shown.screen) return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        shown.frame();
        if (named(shown.screen, "homeRow-balancesHeader") || named(shown.screen, "homeRow-gettingStarted")) {
            for (int j = 0; j < 5; ++j) shown.frame();
            return true;
        }
    }
    std::fprintf(stderr, "home: the dashboard never showed\n");
    return false;
}

// The requests the fake API was sent (the last `last` of them), for a run that stopped short.
const fake_api::InProcessTransport* sent = nullptr;
void tellRequests(int last) {
    if (!sent) return;
    const auto& all = sent->requests();
    for (qsizetype i = std::max<qsizetype>(0, all.size() - last); i < all.size(); ++i)
        std::fprintf(stderr, "  sent %s %s?%s\n", all[i].method.constData(), all[i].rawPath.constData(),
                     all[i].rawQuery.constData());
}

// Opens a list screen and scrolls it a screen a frame until `rows` rows were reached (and, with `toTheEnd`, its end),
// each step reported to the list as a movement does (which asks for the next page near the end). Gives the rows the
// list had.
int scroll(QQmlEngine& engine, const char* file, int rows, bool toTheEnd) {
    Shown shown(engine, "Debts", file);
    if (!shown.screen) return -1;
    QQuickItem* list = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && !(list && list->property("count").toInt() > 0)) {
        shown.frame();
        list = named(shown.window.contentItem(), "pagedListViewList");
    }
    if (!list) return 0;
    // The list's handle, on the paged list view around it.
    QObject* handle = nullptr;
    for (QQuickItem* up = list->parentItem(); up && !handle; up = up->parentItem())
        handle = up->property("list").value<QObject*>();
    if (!handle) std::fprintf(stderr, "%s: no list handle around the list\n", file);
    // The scroll starts at the first row, below the list's header (its waiting items and filters), which no page
    // of rows follows.
    for (int i = 0; i < 3; ++i) shown.frame();  // the screen's own move to the top first
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 1 /* ListView.Beginning */));
    shown.frame();
    // Ends at the last row, or when no page came for 30 s.
    int count = list->property("count").toInt();
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    while (handle && sinceGrowth.elapsed() < 30000) {
        if (const int now = list->property("count").toInt(); now != count) {
            count = now;
            sinceGrowth.restart();
        }
        const double height = list->property("height").toDouble();
        const double end = list->property("contentHeight").toDouble() - height;
        const double origin = list->property("originY").toDouble();
        const double y = list->property("contentY").toDouble();
        if (count >= rows && (!toTheEnd || y >= origin + end - 1)) break;
        const double next = std::min(origin + end, y + height);
        list->setProperty("contentY", next);
        QMetaObject::invokeMethod(handle, "scrolled", Q_ARG(qreal, end), Q_ARG(qreal, next - origin));
        shown.frame();
    }
    if (count < rows) {
        std::fprintf(stderr, "%s: stopped at %d rows, content %.0f of it in view %.0f at %.0f\n", file, count,
                     list->property("contentHeight").toDouble(), list->property("height").toDouble(),
                     list->property("contentY").toDouble());
        tellRequests(8);
    }
    return count;
}

// The whole list at `path` as the fake API renders it for `token`, in one page.
nlohmann::ordered_json wholeList(fake_api::ProductApi& api, const QByteArray& path, int count, const QString& token) {
    fake_api::RecordedRequest r;
    r.method = "GET";
    r.rawPath = path;
    r.rawQuery = "page=1&per_page=" + QByteArray::number(count);
    r.headers.set("Authorization", "Bearer " + token.toUtf8());
    r.headers.set("Accept-Language", "en");
    const auto answer = api.handle(r);
    return answer ? nlohmann::ordered_json::parse(answer->body.toStdString())["data"] : nlohmann::ordered_json::array();
}

// Answers `path` page by page from the list rendered once: the fake API renders, filters and sorts its whole list
// on every request, which at these sizes would make the run measure the fake instead of the client.
void servePages(fake_api::ProductApi& api, const QByteArray& path, nlohmann::ordered_json list) {
    auto rows = std::make_shared<const nlohmann::ordered_json>(std::move(list));
    const auto answer = [rows](const fake_api::RecordedRequest& r) -> std::optional<fake_api::Answer> {
        const qint64 page = std::max<qint64>(1, fake_api::queryValue(r, QStringLiteral("page")).toLongLong());
        qint64 per = fake_api::queryValue(r, QStringLiteral("per_page")).toLongLong();
        if (per <= 0) per = 20;
        const qint64 total = qint64(rows->size());
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (qint64 i = (page - 1) * per; i < std::min(total, page * per); ++i) items.push_back((*rows)[i]);
        const qint64 last = std::max<qint64>(1, (total + per - 1) / per);
        return fake_api::Answer::envelope(
            items,
            {{"meta",
              {{"pagination", {{"current_page", page}, {"per_page", per}, {"total", total}, {"last_page", last}}}}}});
    };
    api.routes().addFirst("GET", QString::fromLatin1(path), fake_api::RouteTable::Access::signedIn, answer);
}

// A few waiting items of each kind: a quarter of the generated debts wait on the user, and the debts list shows
// every waiting item above its rows, thousands of cards that would make the run measure them instead of the store.
void serveFewWaiting(fake_api::ProductApi& api, const QString& token) {
    fake_api::RecordedRequest r;
    r.method = "GET";
    r.rawPath = "/api/v1/me/pending-actions";
    r.headers.set("Authorization", "Bearer " + token.toUtf8());
    r.headers.set("Accept-Language", "en");
    const auto answer = api.handle(r);
    if (!answer) return;
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(answer->body.toStdString())["data"];
    for (auto& [key, value] : data.items())
        if (value.is_array() && value.size() > 3) value.erase(value.begin() + 3, value.end());
    api.routes().addFirst("GET", QStringLiteral("/api/v1/me/pending-actions"), fake_api::RouteTable::Access::signedIn,
                          [data](const fake_api::RecordedRequest&) -> std::optional<fake_api::Answer> {
                              return fake_api::Answer::envelope(data);
                          });
}

Memory measure() {
    settle(1500);  // the store lets go a moment after the last holder
    return {statusKb("VmRSS:") / 1024.0, mallinfo2().uordblks / 1048576.0};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // Shorter lists to try it out.
    if (argc > 1) kDebts = std::max(200, QString::fromLocal8Bit(argv[1]).toInt());
    if (argc > 2) kEvents = std::max(100, QString::fromLocal8Bit(argv[2]).toInt());

    auto api = std::make_shared<fake_api::ProductApi>();
    api->auth().addDemoAccounts();
    api->serveDemoDebts().seedMany(kDebts);
    api->activity().seedMany(kEvents, AppClock::now());
    const qint64 account = fake_api::DemoWorld::kShilan;
    const QString token = api->auth().issueToken(account);
    servePages(*api, "/api/v1/debts", wholeList(*api, "/api/v1/debts", kDebts, token));
    servePages(*api, "/api/v1/activity", wholeList(*api, "/api/v1/activity", kEvents, token));
    serveFewWaiting(*api, token);
    auto transport = std::make_shared<fake_api::InProcessTransport>(api);
    sent = transport.get();
    const auto client = bench::inProcessClient(transport, token);

    fw::ProviderContainer container({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(account)),
        apiClientProvider.overrideWithValue(client),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);

    // The short visit: two pages of each list.
    phase("start");
    if (!home(engine)) return 1;
    phase("home");
    for (const char* file : {"DebtsScreen.qml", "ActivityScreen.qml"}) {
        if (const int rows = scroll(engine, file, 40, false); rows < 40) {
            std::fprintf(stderr, "%s: the list reached %d rows\n", file, rows);
            return 1;
        }
        phase(file);
    }
    if (!home(engine)) return 1;
    const Memory before = measure();
    phase("before");
    const int requestsBefore = int(transport->requests().size());
    const int debts = scroll(engine, "DebtsScreen.qml", kDebts, true);
    phase("the debts");
    const int events = scroll(engine, "ActivityScreen.qml", kEvents, true);
    phase("the activity");
    if (debts < kDebts || events < kEvents) {
        std::fprintf(stderr, "the lists reached %d debts and %d events\n", debts, events);
        return 1;
    }
    if (!home(engine)) return 1;
    const Memory after = measure();
    const auto store = container.read(entityStoreProvider);
    const auto refresher = container.read(dataRefresherProvider);
    std::printf(
        "debts=%d\nevents=%d\nrequests=%d\nstore_debts=%lld\nfetch_times=%lld\n"
        "rss_before_mb=%.1f\nrss_after_mb=%.1f\nheap_before_mb=%.1f\nheap_after_mb=%.1f\nratio=%.3f\n",
        debts, events, int(transport->requests().size()) - requestsBefore, qlonglong(store->debts.size()),
        qlonglong(refresher->fetchTimeCount()), before.rssMb, after.rssMb, before.heapMb, after.heapMb,
        after.rssMb / before.rssMb);
    return 0;
}
