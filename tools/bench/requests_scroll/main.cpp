// Prints key=value lines for scripts/bench: the requests inbox (received tab) over 2,000 change requests of every
// action and status (the demo world's requests repeated under their own ids, a day apart), scrolled down 400 px a
// frame for 200 frames at 800 and 1280 px; each frame's time from the scroll to the drawn window, the median, 95th
// percentile and maximum, the median against a bare window's measured in the same run at the same width, and the
// worse 95th percentile frame against a plain list's of the same rows and texts in the same run as the ratio
// (bench::twoWidths).
#include "app/composition/app_composition.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/registry/app_registry.h"
#include "framework/async/detach.h"
#include "framework/providers/view_model.h"
#include "tools/bench/in_process_api.h"
#include "tools/bench/scroll_bench.h"
#include "tools/bench/steady_heap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int kCount = 2000;

// Every request on page 1, without a page record: the list is loaded at once.
class BulkRequests : public ChangeRequestsRepository {
public:
    QList<ChangeRequest> all;
    QCoro::Task<ApiResponse<QList<ChangeRequest>>> list(fw::CancelToken, QString, int, ListQuery) override {
        ApiResponse<QList<ChangeRequest>> page;
        page.data = all;
        co_return page;
    }
};

// The demo world's requests of both directions as the fake API serves them to Shilan.
QList<ChangeRequest> demoRequests(const std::shared_ptr<ApiClient>& client) {
    ChangeRequestsRepository repository(client);
    QList<ChangeRequest> out;
    int pending = 2;
    for (const char* direction : {"incoming", "outgoing"})
        fw::detach(
            [](ChangeRequestsRepository& r, QString d, QList<ChangeRequest>* o, int* left) -> QCoro::Task<void> {
                try {
                    const auto page = co_await r.list(fw::CancelToken(), d, 1, ListQuery());
                    o->append(page.data);
                } catch (...) { std::fprintf(stderr, "the demo requests did not load\n"); }
                --*left;
            }(repository, QString::fromLatin1(direction), &out, &pending),
            "[bench] demo requests");
    if (!bench::waitUntil([&] { return pending == 0; })) std::fprintf(stderr, "the demo requests did not arrive\n");
    return out;
}

using bench::Frames;

Frames scroll(QQmlEngine& engine, int width, int frames) {
    // Outside a page stack no route names the tab: the toggle's own choice opens "Received".
    return bench::scroll(engine, QStringLiteral("qrc:/qt/qml/Kivora/ChangeRequests/RequestsScreen.qml"), width, frames,
                         kCount, [](QQuickItem* screen) {
                             if (QObject* model = screen->property("model").value<QObject*>())
                                 QMetaObject::invokeMethod(model, "chooseTab",
                                                           Q_ARG(QString, QStringLiteral("incoming")));
                         });
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kCount = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // a shorter inbox to try it out
    QTemporaryDir dir;
    auto api = std::make_shared<fake_api::ProductApi>();
    api->auth().addDemoAccounts();
    api->serveDemoDebts();
    const auto client = bench::inProcessClient(std::make_shared<bench::ServerThreadTransport>(api),
                                               api->auth().issueToken(fake_api::DemoWorld::kShilan));
    const QList<ChangeRequest> demo = demoRequests(client);
    if (demo.isEmpty()) {
        std::fprintf(stderr, "no demo requests\n");
        return 1;
    }
    auto bulk = std::make_shared<BulkRequests>();
    for (int i = 0; i < kCount; ++i) {
        ChangeRequest r = demo[i % demo.size()];
        r.id = QStringLiteral("cr_bulk_%1").arg(i);
        r.createdAt = r.createdAt - std::chrono::hours(24 * (i / demo.size()));
        bulk->all.append(r);
    }
    fw::ProviderContainer container({
        localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + QStringLiteral("/kivora.sqlite"))),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(fake_api::DemoWorld::kShilan)),
        apiClientProvider.overrideWithValue(client),
        appRegistryProvider.overrideWithValue(composeAppRegistry()),
        changeRequestsRepositoryProvider.overrideWithValue(std::shared_ptr<ChangeRequestsRepository>(bulk)),
    });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, &container);
    std::printf("requests=%d\n", kCount);
    const bool ran =
        bench::twoWidths(engine, "inbox", [&](int width, int frames) { return scroll(engine, width, frames); });
    return ran ? 0 : 1;
}
