// The crop itself: the rectangle's rounding and clamping, turns and mirroring on a quadrant-coloured picture.
#include "app/core/images/crop_edit.h"
#include "framework/platform/app_folders.h"
#include "tests/support/run_task.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {
// 200 × 100: red top left, green top right, blue bottom left, yellow bottom right.
QByteArray quadrants() {
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y,
                           y < 50 ? (x < 100 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                  : (x < 100 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

QImage decoded(const QByteArray& jpeg) { return QImage::fromData(jpeg, "jpeg"); }

// The colour family at the centre of the crop.
char colourAt(const QImage& image) {
    const QRgb c = image.pixel(image.width() / 2, image.height() / 2);
    const bool r = qRed(c) > 128, g = qGreen(c) > 128, b = qBlue(c) > 128;
    return r && g ? 'Y' : r ? 'R' : g ? 'G' : b ? 'B' : '?';
}
}  // namespace

TEST(CropArea, RoundsAndClampsIntoTheImageAtLeastOnePixel) {
    struct Case {
        QRectF rect;
        QRect area;
    };
    const QSize size(200, 100);
    const Case cases[] = {
        {{10.4, 20.6, 50.2, 30.3}, {10, 21, 50, 30}},
        {{150, 80, 100, 50}, {150, 80, 50, 20}},  // past the right and bottom edges
        {{250, 120, 10, 10}, {199, 99, 1, 1}},    // wholly outside: the last pixel
        {{-5, -5, 0.2, 0.2}, {0, 0, 1, 1}},       // before the origin, less than a pixel
        {{0, 0, 200, 100}, {0, 0, 200, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(cropArea(c.rect, size), c.area) << c.rect.x() << "," << c.rect.y();
}

TEST(CropJpeg, TurnsClockwiseMirrorsAndCuts) {
    struct Case {
        double rotation;
        bool flip;
        QRectF rect;
        QSize size;
        char colour;
    };
    const Case cases[] = {
        {0, false, {0, 0, 100, 50}, {100, 50}, 'R'},
        {360, false, {0, 0, 100, 50}, {100, 50}, 'R'},  // four turns: not turned
        // A quarter turn clockwise: 100 × 200, the bottom-left (blue) quadrant now at the top left.
        {90, false, {0, 0, 50, 100}, {50, 100}, 'B'},
        {450, false, {0, 0, 50, 100}, {50, 100}, 'B'},
        {180, false, {0, 0, 100, 50}, {100, 50}, 'Y'},
        {270, false, {0, 0, 50, 100}, {50, 100}, 'G'},
        {0, true, {0, 0, 100, 50}, {100, 50}, 'G'},  // mirrored
    };
    const QByteArray bytes = quadrants();
    for (const auto& c : cases) {
        const QImage crop = decoded(cropJpeg(bytes, CropEdit{c.rect, c.rotation, c.flip}));
        EXPECT_EQ(crop.size(), c.size) << c.rotation;
        EXPECT_EQ(colourAt(crop), c.colour) << c.rotation << " flip " << c.flip;
    }
    EXPECT_THROW(cropJpeg("not a picture", CropEdit{{0, 0, 10, 10}}), std::runtime_error);
}

TEST(CropJpeg, ApplyCropWritesANewCropFileInTheTemporaryFolder) {
    QTemporaryDir root;
    fw::AppFolders::setRootForTests(root.path());
    const QString path = runTask(applyCrop(quadrants(), CropEdit{{100, 50, 200, 100}, 0, false}));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("crop_"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(fw::AppFolders::temporary()).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(colourAt(decoded(f.readAll())), 'Y');
}
