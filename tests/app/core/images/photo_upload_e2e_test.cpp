// Over a real socket: a photo that carried camera and place data, compressed and uploaded as the debt photos are,
// reaches the fake product API as a plain JPEG part.
#include "app/core/debts/data/uploads_repository.h"
#include "app/core/images/image_compression.h"
#include "app/core/network/api_client.h"
#include "framework/platform/app_folders.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;

TEST(PhotoUpload, ACompressedPhotoArrivesAsAJpegWithoutExifOrComment) {
    QTemporaryDir root;
    fw::AppFolders::setRootForTests(root.path());
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.acceptToken("t0k");
    auto client = testing_support::loopbackClient(server.apiUrl());

    // A camera JPEG with a comment and an EXIF block (an APP1 segment right after the start marker).
    QImage image(2400, 1800, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setText("Description", "Camera X at 36.19N 44.01E");
    writer.write(image);
    const QByteArray tiff("Exif\0\0MM\0\x2a\0\0\0\x08\0\0", 16);
    QByteArray app1("\xff\xe1", 2);
    app1.append(char((tiff.size() + 2) >> 8)).append(char((tiff.size() + 2) & 0xff)).append(tiff);
    bytes.insert(2, app1);
    const QString source = root.filePath("camera.jpg");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_TRUE(bytes.contains("Exif"));

    const std::optional<QString> compressed = runTask(compressToJpeg(source, tempPhotoPath(1), 82));
    ASSERT_TRUE(compressed);
    const UploadedImage uploaded = runTask(UploadsRepository(client).upload(*compressed));
    EXPECT_EQ(uploaded.uploadId, "upl_1");

    ASSERT_EQ(server.requests().size(), 1);
    const auto parts = server.requests()[0].parts();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, "photo.jpg");
    EXPECT_EQ(parts[0].contentType, "image/jpeg");
    const QByteArray& data = parts[0].data;
    EXPECT_TRUE(data.startsWith("\xff\xd8"));
    EXPECT_FALSE(data.contains("Exif"));
    EXPECT_FALSE(data.contains("Camera X"));
    // Walk the segments up to the scan: no APP1 (EXIF) and no comment.
    for (qsizetype i = 2; i + 4 <= data.size() && quint8(data[i]) == 0xFF;) {
        const quint8 marker = quint8(data[i + 1]);
        EXPECT_NE(marker, 0xE1);
        EXPECT_NE(marker, 0xFE);
        if (marker == 0xDA) break;
        i += 2 + ((quint8(data[i + 2]) << 8) | quint8(data[i + 3]));
    }
    EXPECT_EQ(QImage::fromData(data, "jpeg").size(), QSize(1600, 1200));
}
