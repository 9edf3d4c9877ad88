// Prints key=value lines for scripts/bench: a debt's photos tab over its 500 photos (pages of 50 fetched from the
// fake product API through the app's HTTP client as the page scrolls), every thumbnail already kept by its key on
// disk (a warm cache: no picture request), scrolled a screen (800 px) a frame at 800 and 1280 px; each frame's time
// from the scroll to the drawn window, the median, 95th percentile and maximum, the median against a bare window's
// measured in the same run at the same width, and the worse 95th percentile frame against a plain list's of the
// same rows (their pictures in stock Image items) in the same run as the ratio (bench::twoWidths).
#include "app/core/images/network_images.h"
#include "app/core/images/photo_images.h"
#include "framework/platform/app_folders.h"
#include "framework/providers/view_model.h"
#include "tests/support/fake_api/product_api.h"
#include "tools/bench/debt_page_bench.h"
#include "tools/bench/in_process_api.h"
#include "tools/bench/steady_heap.h"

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

// The page in a window `width` wide, scrolled a screen a frame once its first tiles show.
bench::Frames scroll(QQmlEngine& engine, int width, int frames) {
    // The first page's rows of tiles reach past a screen.
    return bench::scrollDebtPage(engine, kPage, width, frames, 800, [](QQuickWindow& window, QQuickItem* list) {
        return bench::named(window.contentItem(), "photoRow") &&
               list->property("contentHeight").toDouble() > list->height() + 800;
    });
}

}  // namespace

int main(int argc, char** argv) {
    bench::steadyHeapForGrabs();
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

    std::printf("photos=%d\n", kPhotos);
    const bool ran = bench::twoWidths(
        engine, "photos", [&](int width, int frames) { return scroll(engine, width, frames); }, kFrames, 5);
    engine.removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
    fw::AppFolders::setRootForTests({});
    return ran ? 0 : 1;
}
