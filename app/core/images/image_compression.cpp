/*
 * Turns a photo file into a smaller JPEG that carries nothing but pixels. The source is read whole
 * into memory, decoded, shrunk if needed, copied without metadata and saved in one atomic step.
 * The coroutine checks the target's folder and then runs the synchronous function on a pool
 * thread; that function makes no folder check of its own. A source that is too large or does not
 * decode gives an empty answer, while file errors are thrown.
 */
#include "app/core/images/image_compression.h"

#include "app/core/network/api_exception.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_folders.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <stdexcept>

namespace {
// Atomic because workers write it while other threads may read it; null until the first
// compression.
std::atomic<QThread*> lastThread{nullptr};

QString inTemporary(const QString& name) { return QDir(fw::AppFolders::temporary()).filePath(name); }

// Canonical paths resolve links and "..", so neither can lead outside. The parent is compared
// because the target may not exist yet, and a missing parent gives false. The added slash keeps a
// sibling such as "/tmp/app2" from passing for "/tmp/app".
bool insideTemporary(const QString& target) {
    const QString folder = QFileInfo(fw::AppFolders::temporary()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && !parent.isEmpty() && (parent == folder || parent.startsWith(folder + QLatin1Char('/')));
}
}  // namespace

// The index keeps names apart when several are made in the same microsecond.
QString tempPhotoPath(int index) {
    return inTemporary(QStringLiteral("photo_%1_%2.jpg").arg(AppClock::now().micros()).arg(index));
}
QString tempAvatarPath() { return inTemporary(QStringLiteral("avatar_%1.jpg").arg(AppClock::now().millis())); }
QString tempCropPath() { return inTemporary(QStringLiteral("crop_%1.jpg").arg(AppClock::now().micros())); }

QString imageFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    // Must follow the lowercasing, which can make two names equal.
    patterns.removeDuplicates();
    patterns.sort();
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QThread* lastCompressionThread() { return lastThread.load(); }

std::optional<QString> compressFileToJpeg(const QString& source, const QString& target, int quality) {
    lastThread.store(QThread::currentThread());
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileSystemError("The photo could not be read: " + in.errorString().toStdString());
    // Checked before reading; exactly 104857600 bytes still passes.
    if (in.size() > kMaxPhotoSourceBytes) return std::nullopt;
    QByteArray bytes = in.readAll();
    // readAll() returns what it got even after an error, so a partial read shows only here.
    if (in.error() != QFileDevice::NoError)
        throw FileSystemError("The photo could not be read: " + in.errorString().toStdString());
    in.close();

    // The buffer points at bytes without copying, so bytes must outlive the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);  // the EXIF orientation goes into the pixels
    QImage image = reader.read();   // past Qt's allocation limit this fails too
    if (image.isNull()) return std::nullopt;

    const int longer = std::max(image.width(), image.height());
    if (longer > kMaxPhotoSide) {
        // 4000x3000 becomes 1600x1200, and 3000x4000 becomes 1200x1600.
        const QSize size = image.width() >= image.height()
                               ? QSize(kMaxPhotoSide, qRound(double(image.height()) * kMaxPhotoSide / image.width()))
                               : QSize(qRound(double(image.width()) * kMaxPhotoSide / image.height()), kMaxPhotoSide);
        // A 10000x2 strip rounds to a height of 0; the minimum of 1 keeps the image from becoming
        // null.
        image = image.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Only the pixels travel to the file: a fresh image has no text keys, so neither EXIF nor comments.
    const QImage converted = image.convertToFormat(QImage::Format_RGB32);
    // This constructor only borrows the pixels of converted; copy() gives plain its own.
    const QImage plain = QImage(converted.constBits(), converted.width(), converted.height(), converted.bytesPerLine(),
                                converted.format())
                             .copy();

    // Data goes to a temporary file that replaces the target at commit(), so a failure leaves an
    // earlier target intact.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileSystemError("The photo could not be written: " + out.errorString().toStdString());
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(plain)) {
        out.cancelWriting();
        throw FileSystemError("The photo could not be written: " + writer.errorString().toStdString());
    }
    if (!out.commit()) throw FileSystemError("The photo could not be written: " + out.errorString().toStdString());
    return target;
}

// The paths are taken by value so that they stay valid while the coroutine is suspended.
QCoro::Task<std::optional<QString>> compressToJpeg(QString source, QString target, int quality) {
    if (!insideTemporary(target))
        throw std::invalid_argument("A compressed photo goes only into the app's temporary folder");
    // Only the two paths and the quality cross to the worker; only the answer comes back.
    struct Answer {
        std::optional<QString> path;
        std::exception_ptr error;  // carried back as it was thrown (QtConcurrent wraps foreign exceptions)
    };
    const Answer answer = co_await QtConcurrent::run([source, target, quality] {
        Answer a;
        try {
            a.path = compressFileToJpeg(source, target, quality);
        } catch (...) { a.error = std::current_exception(); }
        return a;
    });
    // Rethrown after the await, so the caller catches the original exception type.
    if (answer.error) std::rethrow_exception(answer.error);
    co_return answer.path;
}
