// Prints key=value lines for scripts/bench: 200 debts opened one after another in the desktop debts view's pane
// (1280 px window, the pane right of the 380 px list), its one page starting over on each, over the fake product
// API through the app's own HTTP client (an in-process transport), timed from the selection to the drawn frame
// showing the server's copy; the same pane showing only each debt's title (the kit's top bar) is the baseline, measured
// in the same run. Prints both medians and their ratio, and resident memory after the 20th and after the 200th switch;
// the ratio held to the budget is the memory one (200th against 20th: the pages let go of what they showed).
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tools/bench/in_process_api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int kDebts = 200;
constexpr int kEarly = 20;  // the switch after which memory is first read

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

// The pane as the desktop debts view places it: one page made with the first selection and kept while one lasts,
// another id starting it over on that debt.
const char* const kDetailPane = R"(import QtQuick
import Kivora.DebtDetail
Item {
    id: pane
    property string selectedId
    readonly property Item current: page.item
    Loader {
        id: page
        active: pane.selectedId.length > 0
        width: pane.width
        height: pane.height
        sourceComponent: DebtDetailScreen {
            debtId: pane.selectedId
            initialTab: "entries"
            closable: true
        }
    }
})";

const char* const kTitlePane = R"(import QtQuick
import Kivora.Widgets
Item {
    id: pane
    property string selectedId
    property var titles: ({})
    property Item current
    Repeater {
        model: pane.selectedId.length > 0 ? [pane.selectedId] : []
        onItemAdded: (index, item) => pane.current = item
        delegate: PageTopBar {
            required property string modelData
            width: pane.width
            title: pane.titles[modelData] ?? ""
            closable: true
        }
    }
})";

struct Pane {
    QQuickWindow window;
    QQuickItem* pane = nullptr;
    Pane(QQmlEngine& engine, const char* source, const QVariantMap& titles) {
        window.resize(1280, 800);
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("bench_detail_pane.qml")));
        pane = qobject_cast<QQuickItem*>(component.create());
        if (!pane) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        if (!titles.isEmpty()) pane->setProperty("titles", titles);
        pane->setParentItem(window.contentItem());
        pane->setPosition(QPointF(381, 0));
        pane->setSize(QSizeF(1280 - 381, 800));
        window.show();
        window.grabWindow();
    }
    ~Pane() {
        delete pane;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The detail page shows the server's copy of `id`.
bool detailShown(QQuickItem* current, const QString& id) {
    if (!current) return false;
    auto* model = qobject_cast<DebtDetailScreenModel*>(current->property("model").value<QObject*>());
    if (!model || model->pageState() != DebtDetailScreenModel::PageState::Full) return false;
    const auto loaded = model->loaded();
    return loaded && loaded->id == id;
}

struct Run {
    std::vector<double> times;
    double rssEarlyMb = -1;
    double rssLateMb = -1;
    bool ok = true;
};

// Opens every id in turn; `detail` waits for the page to show the loaded debt, else for the title bar.
Run switchThrough(Pane& p, const QStringList& ids, bool detail) {
    Run run;
    for (int i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        QElapsedTimer t;
        t.start();
        p.pane->setProperty("selectedId", id);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            auto* current = p.pane->property("current").value<QQuickItem*>();
            const bool shown =
                detail ? detailShown(current, id) : current && current->property("modelData").toString() == id;
            if (shown) break;
            if (waited.elapsed() > 20000) {
                std::fprintf(stderr, "%s never showed\n", qPrintable(id));
                run.ok = false;
                return run;
            }
        }
        const QImage frame = p.window.grabWindow();
        // The page the pane let go is deleted in this frame, as the client's event loop does after each pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run.times.push_back(t.nsecsElapsed() / 1e6);
        if (frame.isNull()) std::puts("no frame");
        if (i + 1 == kEarly) {
            settle(500);
            run.rssEarlyMb = statusKb("VmRSS:") / 1024.0;
        }
    }
    settle(500);
    run.rssLateMb = statusKb("VmRSS:") / 1024.0;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kDebts = std::max(kEarly + 1, QString::fromLocal8Bit(argv[1]).toInt());  // fewer, to try it out

    auto api = std::make_shared<fake_api::ProductApi>();
    api->auth().addDemoAccounts();
    api->serveDemoDebts().seedMany(kDebts);
    const qint64 account = fake_api::DemoWorld::kShilan;
    QStringList ids;
    QVariantMap titles;
    for (const auto& d : api->serveDemoDebts().debts()) {
        const QString id = QString::fromStdString(d["id"].get<std::string>());
        ids.append(id);
        titles.insert(id, QString::fromStdString(d["title"].get<std::string>()));
    }
    QTemporaryDir dir;
    const auto container = bench::inProcessContainer(api, account, dir.path());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, container.get());

    // Warm-up: the engine compiles both panes' components once.
    const QStringList warm = ids.mid(0, 5);
    {
        Pane detail(engine, kDetailPane, {});
        Pane title(engine, kTitlePane, titles);
        if (!detail.pane || !title.pane) return 1;
        if (!switchThrough(detail, warm, true).ok || !switchThrough(title, warm, false).ok) return 1;
    }
    Run titleRun;
    {
        Pane title(engine, kTitlePane, titles);
        titleRun = switchThrough(title, ids, false);
    }
    Run detailRun;
    {
        Pane detail(engine, kDetailPane, {});
        detailRun = switchThrough(detail, ids, true);
    }
    if (!titleRun.ok || !detailRun.ok) return 1;
    const double detailMs = median(detailRun.times);
    const double titleMs = median(titleRun.times);
    std::printf(
        "debts=%d\ndetail_median_ms=%.2f\ntitle_median_ms=%.2f\ndetail_vs_title=%.2f\n"
        "rss_after_%d_mb=%.1f\nrss_after_%d_mb=%.1f\nratio=%.3f\n",
        int(ids.size()), detailMs, titleMs, detailMs / std::max(0.01, titleMs), kEarly, detailRun.rssEarlyMb,
        int(ids.size()), detailRun.rssLateMb, detailRun.rssLateMb / std::max(1.0, detailRun.rssEarlyMb));
    return 0;
}
