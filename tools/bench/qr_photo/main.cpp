// Prints key=value lines for scripts/bench: the time to read the QR code of a 4000 x 3000 JPEG photo the way the
// scanner does (read scaled to 2048 px, then decoded) against the time to load the same file with QImageReader at
// full size, and their ratio.
#include "app/core/widgets/qr_code.h"
#include "app/features/qr/application/scanner_engine.h"
#include "tools/bench/micro_timing.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" ScannerEngine* kivoraScannerEngine();

namespace {

const QString kPayload = QStringLiteral("https://kivora.example/u/demo-qr-00000107");

// A photo-sized picture: a grey gradient with the code drawn 1200 px wide off its centre.
QImage photo() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor(180, 170, 160));
    g.setColorAt(1, QColor(90, 100, 110));
    p.fillRect(image.rect(), g);
    const auto matrix = encodeQr(kPayload.toUtf8(), QrLevel::M);
    const int module = 1200 / (matrix->size + 8);
    const QPoint origin(1600, 800);
    p.fillRect(QRect(origin, QSize(module * (matrix->size + 8), module * (matrix->size + 8))), Qt::white);
    for (int y = 0; y < matrix->size; ++y)
        for (int x = 0; x < matrix->size; ++x)
            if (matrix->at(x, y))
                p.fillRect(origin.x() + (x + 4) * module, origin.y() + (y + 4) * module, module, module, Qt::black);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    if (!photo().save(path, "JPEG", 90)) {
        std::fprintf(stderr, "the photo was not written\n");
        return 1;
    }
    std::unique_ptr<ScannerEngine> engine(kivoraScannerEngine());
    // Checked once before timing: a photo whose code is not read measures nothing.
    const QStringList read = engine->analyzeImage(path).result();
    if (read != QStringList{kPayload}) {
        std::fprintf(stderr, "the code was not read from the photo\n");
        return 1;
    }
    std::size_t sink = 0;
    const auto decode = [&] { sink += std::size_t(engine->analyzeImage(path).result().size()); };
    const auto load = [&] {
        QImageReader reader(path);
        sink += std::size_t(reader.read().width());
    };
    medianMicros(1, decode);  // warm-up
    medianMicros(1, load);
    std::vector<qint64> decodeRounds, loadRounds;
    for (int round = 0; round < 3; ++round) {
        decodeRounds.push_back(medianMicros(3, decode));
        loadRounds.push_back(medianMicros(3, load));
    }
    const auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const qint64 d = median(decodeRounds);
    const qint64 l = median(loadRounds);
    std::printf("decode_us=%lld\nload_us=%lld\nratio=%.3f\n", static_cast<long long>(d), static_cast<long long>(l),
                double(d) / double(l));
    return sink == 0 ? 1 : 0;
}
