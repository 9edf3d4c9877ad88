/*
 * Turns a crop chosen in the editor into a JPEG file. The outcome crosses QML as a variant map and
 * is read back into a CropEdit; applyCrop then runs cropJpeg on a worker thread and writes the
 * resulting bytes to a temporary path. The rectangle is measured on the picture after rotation and
 * flip, so cropJpeg has to apply both before cropArea turns it into whole pixels.
 */
#include "app/core/images/crop_edit.h"

#include "app/core/images/image_compression.h"
#include "app/core/network/api_exception.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

// The origin is clamped first because the largest width and height depend on it. On a 100 × 80
// image, left 90.4 and right 120 give x = 90 and a rounded width of 30, cut to 10. Raising the
// size to at least 1 keeps each std::clamp range valid even for an empty image.
QRect cropArea(const QRectF& rect, QSize size) {
    const int width = std::max(size.width(), 1), height = std::max(size.height(), 1);
    const int x = std::clamp(int(std::lround(rect.left())), 0, width - 1);
    const int y = std::clamp(int(std::lround(rect.top())), 0, height - 1);
    const int w = std::clamp(int(std::lround(rect.right() - rect.left())), 1, width - x);
    const int h = std::clamp(int(std::lround(rect.bottom() - rect.top())), 1, height - y);
    return QRect(x, y, w, h);
}

QVariant cropOutcomeToVariant(const CropOutcome& outcome) {
    if (std::holds_alternative<CropSkipped>(outcome))
        return QVariantMap{{QStringLiteral("kind"), QStringLiteral("skipped")}};
    const CropEdit& e = std::get<CropCropped>(outcome).edit;
    return QVariantMap{{QStringLiteral("kind"), QStringLiteral("cropped")},
                       {QStringLiteral("left"), e.rect.left()},
                       {QStringLiteral("top"), e.rect.top()},
                       {QStringLiteral("right"), e.rect.right()},
                       {QStringLiteral("bottom"), e.rect.bottom()},
                       {QStringLiteral("rotation"), e.rotation},
                       {QStringLiteral("flip"), e.flip}};
}

std::optional<CropOutcome> cropOutcomeFromVariant(const QVariant& value) {
    // A value that is not a map becomes an empty one, so its kind matches neither name. A missing
    // number reads as 0.
    const QVariantMap map = value.toMap();
    const QString kind = map.value(QStringLiteral("kind")).toString();
    if (kind == QStringLiteral("skipped")) return CropSkipped{};
    if (kind != QStringLiteral("cropped")) return std::nullopt;
    auto number = [&](const char* key) { return map.value(QString::fromLatin1(key)).toDouble(); };
    const QRectF rect(QPointF(number("left"), number("top")), QPointF(number("right"), number("bottom")));
    return CropCropped{CropEdit{rect, number("rotation"), map.value(QStringLiteral("flip")).toBool()}};
}

QByteArray cropJpeg(const QByteArray& bytes, const CropEdit& edit) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Applies the EXIF orientation; without it the rotation and rectangle would refer to a picture
    // that lies differently.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("The photo could not be decoded: " + reader.errorString().toStdString());

    // Full turns drop out: 360 skips the transform and 450 turns by 90. A quarter turn swaps the
    // sides, which is why cropArea gets the size of the image as it is by then.
    const double turn = std::fmod(edit.rotation, 360.0);
    if (turn != 0.0) image = image.transformed(QTransform().rotate(turn), Qt::SmoothTransformation);
    if (edit.flip) image = image.mirrored(true, false);
    image = image.copy(cropArea(edit.rect, image.size())).convertToFormat(QImage::Format_RGB32);

    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "jpeg");
    writer.setQuality(kCropQuality);
    if (!writer.write(image))
        throw std::runtime_error("The crop could not be encoded: " + writer.errorString().toStdString());
    return out;
}

QCoro::Task<QString> applyCrop(QByteArray bytes, CropEdit edit) {
    struct Answer {
        QByteArray jpeg;
        std::exception_ptr error;  // carried back as it was thrown
    };
    // Only the bytes and the edit cross to the worker; only the JPEG comes back.
    Answer answer = co_await QtConcurrent::run([bytes = std::move(bytes), edit] {
        Answer a;
        try {
            a.jpeg = cropJpeg(bytes, edit);
        } catch (...) { a.error = std::current_exception(); }
        return a;
    });
    // Rethrown before a path is chosen, so a failed decode writes no file.
    if (answer.error) std::rethrow_exception(answer.error);
    const QString path = tempCropPath();
    // QSaveFile puts the data under the final name only on commit(), so an earlier failure leaves
    // no half-written file there. Comparing sizes catches a short write as well as an error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.jpeg) != answer.jpeg.size() || !file.flush() ||
        !file.commit())
        throw FileSystemError("The crop could not be written: " + file.errorString().toStdString());
    co_return path;
}
