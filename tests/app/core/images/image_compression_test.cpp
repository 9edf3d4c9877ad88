// Photo compression over small pictures made here: sizes, orientation, what the file carries, and the worker.
#include "app/core/images/image_compression.h"
#include "app/core/network/api_exception.h"
#include "framework/platform/app_folders.h"
#include "tests/support/run_task.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// The comment text goes in as a "Description" so that a source can carry words about the camera or
// place; the compression test then looks for their absence in the result. An empty comment writes
// no text at all.
QByteArray encoded(const QImage& image, const char* format, const QString& comment = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!comment.isEmpty()) writer.setText(QStringLiteral("Description"), comment);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Left half red, so a turn shows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x) image.setPixel(x, y, qRgb(220, 0, 0));
    return image;
}

// A JPEG with a minimal EXIF segment holding only the orientation tag, right after the start marker.
QByteArray withOrientation(QByteArray jpeg, quint16 orientation) {
    // The explicit lengths matter: these literals hold zero bytes, and a QByteArray built from the
    // bare pointer would stop at the first one.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("II\x2A\x00\x08\x00\x00\x00", 8);        // little-endian TIFF, first IFD at 8
    exif += QByteArray("\x01\x00", 2);                          // one entry
    exif += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00", 8);  // Orientation, SHORT, count 1
    // Low byte first, as the "II" header promises. A SHORT fills just the first two bytes of the
    // entry's four-byte value field, so two zeros pad it.
    exif += char(orientation & 0xff);
    exif += char(orientation >> 8);
    exif += QByteArray("\x00\x00", 2);
    exif += QByteArray("\x00\x00\x00\x00", 4);  // no next IFD
    // A JPEG segment's length counts its own two bytes but not the marker, and is written high
    // byte first, unlike the TIFF data inside. Here the data is 32 bytes, so the length is 34,
    // written 00 22.
    const int length = exif.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    return jpeg.insert(2, segment + exif);
}

// Marker bytes of the segments before the image data.
QList<quint8> markers(const QByteArray& jpeg) {
    // Walks the segments from just after the two-byte start marker, hopping by each one's declared
    // length. The i + 4 bound keeps the marker and length bytes readable, so empty or cut-off data
    // gives a short list instead of a read past the end.
    QList<quint8> found;
    int i = 2;
    while (i + 4 <= jpeg.size() && quint8(jpeg[i]) == 0xFF) {
        const quint8 marker = quint8(jpeg[i + 1]);
        found.append(marker);
        if (marker == 0xDA) break;  // start of scan
        // The length leaves out the marker's two bytes, hence the added 2: a segment of length 34
        // moves i on by 36.
        i += 2 + ((quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]));
    }
    return found;
}

// Gives each test its own root folder, with the app's temporary folder moved under it. source()
// writes to the root itself and target() names a path in the temporary folder, the one place
// compressToJpeg accepts. QTemporaryDir removes it all afterwards.
struct CompressionTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        fw::AppFolders::setRootForTests(root.path());
    }
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = root.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString target(const QString& name) { return QDir(fw::AppFolders::temporary()).filePath(name); }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir root;
};

}  // namespace

// The longer side is capped at 1600 and the other follows: 4000 × 3000 scales by 0.4 to 1600 ×
// 1200. Orientation counts first, so 2000 × 1000 tagged 6 is 1000 × 2000 upright and becomes 800 ×
// 1600. Smaller pictures keep their size.
TEST_F(CompressionTest, CapsTheLongerSideAndWritesABaselineJpegWithoutExifOrComment) {
    struct Case {
        QSize in;
        const char* format;
        quint16 orientation;  // 0: no EXIF segment
        QSize out;
    };
    const Case cases[] = {
        {{4000, 3000}, "jpeg", 1, {1600, 1200}}, {{3000, 4000}, "jpeg", 0, {1200, 1600}},
        {{1000, 800}, "jpeg", 1, {1000, 800}},   // kept, still re-encoded
        {{2000, 1000}, "jpeg", 6, {800, 1600}},  // stored sideways, tagged to turn clockwise: upright portrait
        {{640, 480}, "png", 0, {640, 480}},      // PNG in, JPEG out
        {{1800, 900}, "webp", 0, {1600, 800}},   // the image-formats plugins decode WebP and TIFF
        {{700, 500}, "tiff", 0, {700, 500}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        QByteArray bytes = encoded(picture(c.in.width(), c.in.height()), c.format, QStringLiteral("Camera X, 36.19N"));
        // The segment is inserted at a JPEG offset, so rows in other formats must keep orientation
        // 0.
        if (c.orientation) bytes = withOrientation(bytes, c.orientation);
        const QString out = target(QStringLiteral("photo_%1_1.jpg").arg(n++));
        // n has already been raised by the line above, so photo_0_1.jpg comes from in1. The source
        // name has no extension, which leaves the content as the sole clue to its format.
        EXPECT_EQ(runTask(compressToJpeg(source(QStringLiteral("in%1").arg(n), bytes), out, 82)), out);

        const QByteArray written = read(out);
        QBuffer buffer(const_cast<QByteArray*>(&written));
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(false);  // the pixels themselves are upright
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), c.out);
        EXPECT_TRUE(image.textKeys().isEmpty());
        if (c.orientation == 6) EXPECT_GT(qRed(image.pixel(image.width() / 2, 5)), 200);  // the red half is on top
        const auto found = markers(written);
        EXPECT_FALSE(found.contains(0xE1));  // no EXIF
        EXPECT_FALSE(found.contains(0xFE));  // no comment
        // C0 marks a baseline frame header and C2 a progressive one.
        EXPECT_TRUE(found.contains(0xC0));   // baseline
        EXPECT_FALSE(found.contains(0xC2));
    }
}

TEST_F(CompressionTest, NotAnImageGivesNoneAndNoFile) {
    QByteArray huge = encoded(picture(64, 48), "jpeg");
    // The frame header claims 30000 × 30000: past Qt's allocation limit, so never decoded.
    const int sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf answers -1 when the marker is missing, and the writes below would then damage
    // unrelated bytes; the fatal check stops before that.
    ASSERT_GT(sof, 0);
    // Past the marker (2 bytes), the length (2) and the sample precision (1) come the height and
    // then the width, each high byte first. 30000 is 0x7530, so 75 30 is written twice.
    huge[sof + 5] = char(30000 >> 8);
    huge[sof + 6] = char(30000 & 0xff);
    huge[sof + 7] = char(30000 >> 8);
    huge[sof + 8] = char(30000 & 0xff);
    for (const QByteArray& bytes : {QByteArray("just some text, not a picture"), huge}) {
        const QString out = target(QStringLiteral("photo_none.jpg"));
        EXPECT_EQ(runTask(compressToJpeg(source(QStringLiteral("notes.jpg"), bytes), out, 82)), std::nullopt);
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(CompressionTest, TheQualityReachesTheEncoderAndTheWorkRunsOffTheUiThread) {
    // Noise leaves the encoder much detail to discard, so the two qualities give clearly different
    // sizes; a flat picture could hide the difference.
    QImage noisy(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) noisy.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    const QString busy = source(QStringLiteral("noisy.png"), encoded(noisy, "png"));
    const QString low = target(QStringLiteral("low.jpg")), high = target(QStringLiteral("high.jpg"));
    runTask(compressToJpeg(busy, low, 20));
    runTask(compressToJpeg(busy, high, 95));
    EXPECT_LT(read(low).size(), read(high).size());
    ASSERT_NE(lastCompressionThread(), nullptr);
    EXPECT_NE(lastCompressionThread(), QThread::currentThread());
}

TEST_F(CompressionTest, RefusesATargetOutsideTheTemporaryFolderAndRaisesAnUnreadableSource) {
    const QString in = source(QStringLiteral("in.png"), encoded(picture(10, 10), "png"));
    // The second path begins with the temporary folder and climbs out through "..", so comparing
    // prefixes without resolving the path would let it pass.
    for (const QString& outside : {root.filePath(QStringLiteral("photo.jpg")), target(QStringLiteral("../photo.jpg"))})
        EXPECT_THROW(runTask(compressToJpeg(in, outside, 82)), std::invalid_argument) << outside.toStdString();
    // A source that cannot be read raises, whereas one that reads but does not decode answers
    // nullopt, as the test above expects.
    EXPECT_THROW(runTask(compressToJpeg(root.filePath(QStringLiteral("missing.png")), target("p.jpg"), 82)),
                 FileSystemError);
}

TEST_F(CompressionTest, TemporaryNamesFollowTheAppClock) {
    const QString folder = QDir(fw::AppFolders::temporary()).absolutePath();
    for (const QString& path : {tempPhotoPath(2), tempAvatarPath(), tempCropPath()})
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
    // The anchors make the digit counts exact, and the photo's name ends with the number passed
    // in, here 2.
    EXPECT_TRUE(QFileInfo(tempPhotoPath(2)).fileName().contains(QRegularExpression("^photo_\\d{16}_2\\.jpg$")));
    EXPECT_TRUE(QFileInfo(tempAvatarPath()).fileName().contains(QRegularExpression("^avatar_\\d{13}\\.jpg$")));
    EXPECT_TRUE(QFileInfo(tempCropPath()).fileName().contains(QRegularExpression("^crop_\\d{16}\\.jpg$")));
}

TEST(ImageFileFilter, NamesEveryDecodableFormat) {
    const QString filter = imageFileFilter();
    EXPECT_TRUE(filter.startsWith("Images (")) << filter.toStdString();
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.gif", "*.webp", "*.tif", "*.tiff"})
        EXPECT_TRUE(filter.contains(pattern)) << pattern;
}
