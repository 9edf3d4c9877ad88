// Prints key=value lines for scripts/bench: a debt's photos tab over its 500 photos (pages of 50 fetched from the
// fake product API through the app's HTTP client as the page scrolls), every thumbnail already kept by its key on
// disk (a warm cache: no picture request), scrolled a screen (800 px) a frame at 800 and 1280 px; each frame's time
// from the scroll to the drawn window, the median, 95th percentile and maximum, the median against a bare window's
// measured in the same run at the same width, and the slowest frame of both widths against a 16 ms frame as the
// ratio (every frame must fit).
#include "app/core/images/network_images.h"
#include "app/core/images/photo_images.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "framework/platform/app_folders.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tools/bench/in_process_api.h"
#include "tools/bench/scroll_bench.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

constexpr int kPhotos = 500;  // the demo world's seeded photo debt
constexpr int kFrames = 60;

const char* const kPage = R"(import QtQuick
import Kivora.DebtDetail
DebtDetailScreen {
    debtId: "dbt_demo_12"
    initialTab: "photos"
})";

bool pageShown(QQuickItem* screen) {
    auto* model = qobject_cast<DebtDetailScreenModel*>(screen->property("model").value<QObject*>());
    return model && model->pageState() == DebtDetailScreenModel::PageState::Full;
}

// A thumbnail as the service sends them (256 wide), drawn once.
QByteArray thumbnailJpeg() {
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(QColor(0x8a, 0x5a, 0x3a));
    QPainter p(&image);
    p.fillRect(QRect(70, 20, 110, 150), QColor(0xf4, 0xf1, 0xe8));
    for (int y = 35; y < 160; y += 9) p.fillRect(QRect(82, y, 86, 2), QColor(0x55, 0x55, 0x55));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Every photo's thumbnail in the loader's keyed folder, as after an earlier visit.
bool warmCache() {
    const QString folder = fw::AppFolders::cache() + QStringLiteral("/keyed");
    if (!QDir().mkpath(folder)) return false;
    const QByteArray jpeg = thumbnailJpeg();
    for (int i = 1; i <= kPhotos; ++i) {
        QFile file(folder + u'/' + PhotoImages::cacheKey(QStringLiteral("demo_12_p%1").arg(i), true));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) return false;
    }
    return true;
}

// The page in a window `width` wide, scrolled for `frames` frames once its first tiles show.
bench::Frames scroll(QQmlEngine& engine, int width, int frames) {
    QQuickWindow window;
    window.resize(width, 800);
    QQmlComponent component(&engine);
    component.setData(kPage, QUrl(QStringLiteral("bench_photos_page.qml")));
    QQuickItem* screen = bench::makePage(engine, component, window);
    if (!screen) return {};
    QQuickItem* list = nullptr;
    // The first page's rows of tiles reach past a screen.
    const auto loaded = [&] {
        return list && bench::named(window.contentItem(), "photoRow") &&
               list->property("contentHeight").toDouble() > list->height() + 800;
    };
    for (int i = 0; i < 4000 && !loaded(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!pageShown(screen)) continue;
        list = bench::named(window.contentItem(), "debtDetailList");
    }
    if (!loaded()) {
        std::fprintf(stderr, "the photos did not load\n");
        delete screen;
        return {};
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.grabWindow();
    }
    std::vector<double> times;
    double y = list->property("contentY").toDouble();
    for (int i = 0; i < frames; ++i)
        times.push_back(bench::frame(window, [&] {
            // As far as the loaded pages reach: the next page arrives while the user nears the end.
            const double end = list->property("contentHeight").toDouble() - list->height();
            y = std::min(y + 800, std::max(y, end));
            list->setProperty("contentY", y);
        }));
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pictures let go (the engine keeps unused ones a while) and one more frame, which frees their textures:
    // a window destroyed first leaves them to nobody.
    window.releaseResources();
    window.grabWindow();
    return bench::figures(std::move(times));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    fw::AppFolders::setRootForTests(dir.path());
    if (!warmCache()) {
        std::fprintf(stderr, "the thumbnails could not be kept\n");
        return 1;
    }

    auto api = std::make_shared<fake_api::ProductApi>();
    api->auth().addDemoAccounts();
    api->serveDemoDebts();
    const auto container = bench::inProcessContainer(api, fake_api::DemoWorld::kShilan, dir.path());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fw::setEngineContainer(&engine, container.get());
    engine.addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                            new NetworkImageProvider(container->read(networkImagesProvider)));

    const bench::Frames bare800 = bench::bare(engine, 800, 200);
    const bench::Frames bare1280 = bench::bare(engine, 1280, 200);
    if (bare800.median < 0 || bare1280.median < 0) return 1;
    scroll(engine, 800, 5);  // warm-up: the engine compiles the components once
    const bench::Frames compact = scroll(engine, 800, kFrames);
    const bench::Frames desktop = scroll(engine, 1280, kFrames);
    if (compact.p95 < 0 || desktop.p95 < 0) return 1;
    std::printf("photos=%d\nbare_800_median_ms=%.2f\nbare_1280_median_ms=%.2f\n"
                "photos_800_median_ms=%.2f\nphotos_800_p95_ms=%.2f\nphotos_800_max_ms=%.2f\nphotos_800_vs_bare=%.2f\n"
                "photos_1280_median_ms=%.2f\nphotos_1280_p95_ms=%.2f\nphotos_1280_max_ms=%.2f\n"
                "photos_1280_vs_bare=%.2f\nratio=%.3f\n",
                kPhotos, bare800.median, bare1280.median, compact.median, compact.p95, compact.max,
                compact.median / std::max(0.01, bare800.median), desktop.median, desktop.p95, desktop.max,
                desktop.median / std::max(0.01, bare1280.median), std::max(compact.max, desktop.max) / 16.0);
    engine.removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
    fw::AppFolders::setRootForTests({});
    return 0;
}
