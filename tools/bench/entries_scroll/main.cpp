// Prints key=value lines for scripts/bench: a debt's entries tab over 5,000 entries across 120 months (a month
// heading before each month's first, now and then a waiting or rejected entry), its pages fetched from the fake
// product API through the app's HTTP client as the page scrolls, scrolled 400 px a frame for 200 frames at 800
// and 1280 px; each frame's time from the scroll to the drawn window, the median, 95th percentile and maximum,
// the median against a bare window's measured in the same run at the same width, and the worse 95th percentile
// frame against a plain list's of the same rows and texts in the same run as the ratio (bench::twoWidths).
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tools/bench/debt_page_bench.h"
#include "tools/bench/in_process_api.h"
#include "tools/bench/steady_heap.h"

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

// The page in a window `width` wide, scrolled 400 px a frame once its first entries show.
bench::Frames scroll(QQmlEngine& engine, int width, int frames) {
    return bench::scrollDebtPage(engine, kPage, width, frames, 400,
                                 [](QQuickWindow&, QQuickItem* list) { return list->property("count").toInt() >= 20; });
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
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
    const bool ran =
        bench::twoWidths(engine, "entries", [&](int width, int frames) { return scroll(engine, width, frames); });
    return ran ? 0 : 1;
}
