// Prints key=value lines for scripts/bench: a debt's entries tab over 5,000 entries across 120 months (a month
// heading before each month's first, now and then a waiting or rejected entry), its pages fetched from the fake
// product API through the app's HTTP client as the page scrolls, scrolled 400 px a frame for 200 frames at 800
// and 1280 px; each frame's time from the scroll to the drawn window, the median, 95th percentile and maximum,
// the median against a bare window's measured in the same run at the same width, and the slowest frame of both
// widths against a 16 ms frame as the ratio (every frame must fit).
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tools/bench/in_process_api.h"
#include "tools/bench/scroll_bench.h"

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

int kEntries = 5000;
constexpr int kMonths = 120;
const char* const kDebtId = "dbt_demo_1";

const char* const kPage = R"(import QtQuick
import Kivora.DebtDetail
DebtDetailScreen {
    debtId: "dbt_demo_1"
    initialTab: "entries"
})";

bool pageShown(QQuickItem* screen) {
    auto* model = qobject_cast<DebtDetailScreenModel*>(screen->property("model").value<QObject*>());
    return model && model->pageState() == DebtDetailScreenModel::PageState::Full;
}

// The page in a window `width` wide, scrolled for `frames` frames once its first entries show.
bench::Frames scroll(QQmlEngine& engine, int width, int frames) {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine);
    component.setData(kPage, QUrl(QStringLiteral("bench_entries_page.qml")));
    QQuickItem* screen = bench::makePage(engine, component, window);
    if (!screen) return {};
    QQuickItem* list = nullptr;
    const auto loaded = [&] { return list && list->property("count").toInt() >= 20; };
    for (int i = 0; i < 4000 && !loaded(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!pageShown(screen)) continue;
        list = bench::named(window.contentItem(), "debtDetailList");
    }
    if (!loaded()) {
        std::fprintf(stderr, "the entries did not load\n");
        delete screen;
        return {};
    }
    bench::settle(window);
    std::vector<double> times;
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(bench::frame(window, [&] {
            // As far as the loaded pages reach: the next page arrives while the user nears the end.
            const double end = list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
            y = std::min(y + 400, std::max(y, end));
            list->setProperty("contentY", y);
        }));
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bench::figures(std::move(times));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    if (argc > 1) kEntries = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());  // fewer, to try it out

    auto api = std::make_shared<fake_api::ProductApi>();
    api->auth().addDemoAccounts();
    api->serveDemoDebts().seedEntries(QString::fromLatin1(kDebtId), kEntries, kMonths);
    QTemporaryDir dir;
    const auto container = bench::inProcessContainer(api, fake_api::DemoWorld::kShilan, dir.path());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, container.get());

    std::printf("entries=%d\nmonths=%d\n", kEntries, kMonths);
    const bool ran = bench::twoWidths(
        engine, "entries", [&](int width, int frames) { return scroll(engine, width, frames); });
    return ran ? 0 : 1;
}
