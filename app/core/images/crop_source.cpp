/*
 * Holds photo bytes in memory under generated keys so that Qt Quick can load them through an image
 * URL. A Lease stores its bytes on construction and removes them on destruction, so a URL works
 * only while its lease lives. The map is shared between threads and is touched only under the
 * mutex.
 */
#include "app/core/images/crop_source.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {
QMutex& lock() {
    static QMutex mutex;
    return mutex;
}
// The image provider reads on Qt Quick's loader threads.
QHash<QString, QByteArray>& store() {
    static QHash<QString, QByteArray> held;
    return held;
}
std::atomic<quint64> nextKey{1};

// The member order matters: the buffer points at data and the reader at the buffer, so each must
// outlive the next.
struct Reader {
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
    explicit Reader(const QByteArray& bytes) : data(bytes), buffer(&data) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
    }
    // Qt sets this bit for every orientation that swaps width and height, 270 degrees included.
    bool turned() { return reader.transformation() & QImageIOHandler::TransformationRotate90; }
};
}  // namespace

namespace CropSources {

Lease::Lease(QByteArray bytes) : key_(QString::number(nextKey++)) {
    QMutexLocker locked(&lock());
    store().insert(key_, std::move(bytes));
}

Lease::~Lease() {
    QMutexLocker locked(&lock());
    store().remove(key_);
}

// The returned array shares its data by reference count, so a decode in progress survives the end
// of the lease. An unknown key gives an empty array.
QByteArray bytes(const QString& key) {
    QMutexLocker locked(&lock());
    return store().value(key);
}

QSize uprightSize(const QByteArray& bytes) {
    Reader r(bytes);
    const QSize size = r.reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    return r.turned() ? size.transposed() : size;
}

QUrl imageUrl(const QString& key) {
    return QUrl(QStringLiteral("image://%1/%2").arg(QString::fromLatin1(kProviderId), key));
}

}  // namespace CropSources

QImage CropSourceProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    Reader r(CropSources::bytes(id));
    const QSize stored = r.reader.size();
    // Decoded no larger than asked for: the box is given upright, the reader scales before it turns.
    if (stored.isValid() && requestedSize.width() > 0 && requestedSize.height() > 0) {
        // A 4000 × 3000 photo stored sideways and asked for at 600 × 800 is scaled to 800 × 600,
        // then turned to fit.
        const QSize box = r.turned() ? requestedSize.transposed() : requestedSize;
        if (stored.width() > box.width() || stored.height() > box.height())
            r.reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = r.reader.read();
    if (size) *size = image.size();
    return image;
}
