#pragma once
// The photo under the crop editor: its bytes held under a key for as long as the editor may show it, and the
// image provider that decodes them (upright, at most the size asked for) for the editor's Image.
#include <QByteArray>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

namespace CropSources {
inline constexpr char kProviderId[] = "cropphoto";

// Keeps the bytes until the lease ends.
class Lease {
public:
    explicit Lease(QByteArray bytes);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    const QString& key() const { return key_; }

private:
    QString key_;
};

// The bytes under a key (empty when none).
QByteArray bytes(const QString& key);
// The picture's size after its EXIF orientation, read from its header; invalid when it cannot be read.
QSize uprightSize(const QByteArray& bytes);
// "image://cropphoto/<key>".
QUrl imageUrl(const QString& key);
}  // namespace CropSources

class CropSourceProvider : public QQuickImageProvider {
public:
    CropSourceProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
