// QR codes drawn from a text read back as the same text, at both levels, with a quiet zone added around them.
#include "app/core/widgets/qr_code.h"

#include <QImage>
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

namespace {

// Each module becomes a square of scale pixels: with size 21, quiet 4 and scale 4 the side is (21
// + 8) * 4 = 116, and module (0, 0) covers pixels 16 to 19.
QImage draw(const QrMatrix& m, int quiet, int scale) {
    const int side = (m.size + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    // White supplies both the quiet zone and the light modules, so the loops paint only dark ones.
    image.fill(255);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.at(x, y))
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        image.setPixel((x + quiet) * scale + dx, (y + quiet) * scale + dy, qRgb(0, 0, 0));
    return image;
}

// Returns an empty string when nothing decodes, which cannot match the non-empty payloads compared
// with it.
std::string readBack(const QImage& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The view borrows the image's pixels, and the row stride is passed because QImage pads rows
    // to four bytes.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string();
}

}  // namespace

TEST(QrCode, EncodesWhatReadsBackAtBothLevels) {
    const QByteArray payloads[] = {"kivora://receipt/RC-1A02-7", QStringLiteral("kivora://pq/تۆکن-42").toUtf8(),
                                   QByteArray(600, 'x')};
    for (const QrLevel level : {QrLevel::L, QrLevel::M}) {
        for (const QByteArray& payload : payloads) {
            const auto m = encodeQr(payload, level);
            // Stops the test before the dereference below if encoding gave no matrix.
            ASSERT_TRUE(m) << payload.left(20).toStdString();
            EXPECT_EQ(readBack(draw(*m, 4, 4)), payload.toStdString());
        }
    }
    const auto l = encodeQr(QByteArray(600, 'x'), QrLevel::L), mm = encodeQr(QByteArray(600, 'x'), QrLevel::M);
    EXPECT_LT(l->size, mm->size) << "M corrects more, so it needs more modules";
    EXPECT_FALSE(encodeQr({}, QrLevel::M));
    EXPECT_FALSE(encodeQr(QByteArray(4000, 'x'), QrLevel::M)) << "past what a QR code holds";
}
