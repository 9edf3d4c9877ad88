#pragma once
// Pictures from the network (avatars): "image://netimage/<https address>" in QML. Requests go through our own
// access manager, never the REST client: no Authorization header, no redirect followed, TLS verified. Answers are
// kept in a disk cache in the app's cache folder and decoded pictures in a small in-memory LRU; both are emptied
// by clear() (sign-out). Only https addresses with a host load; anything else fails without a request.
#include <QCache>
#include <QImage>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QSslConfiguration>
#include <QUrl>
#include <optional>

#include "framework/providers/providers.h"

class QNetworkDiskCache;
class NetworkImageResponse;

class NetworkImages : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMemoryCacheBytes = 32 * 1024 * 1024;

    // tlsForTests: the TLS settings of every request (a test's own CA); never set outside tests.
    explicit NetworkImages(const QString& cacheFolder, std::optional<QSslConfiguration> tlsForTests = std::nullopt,
                           QObject* parent = nullptr);
    ~NetworkImages() override;

    static bool isAllowedAddress(const QUrl& url);
    // An id that starts with this asks for the picture cut to a circle.
    static constexpr const char* kRoundPrefix = "round/";

    // Empties the in-memory pictures and the disk cache.
    void clear();
    QString cacheFolder() const { return cacheFolder_; }

    // Thread-safe (the engine asks from its loader thread); the answer arrives on this object's thread.
    QQuickImageResponse* request(const QString& id, const QSize& requestedSize);

private:
    void fetch(const QUrl& url, const QSize& size, const QString& key, QPointer<NetworkImageResponse> response,
               bool round);
    std::optional<QImage> cached(const QString& key);
    void remember(const QString& key, const QImage& image);

    QString cacheFolder_;
    std::optional<QSslConfiguration> tls_;
    QNetworkAccessManager* manager_;
    QNetworkDiskCache* disk_;
    QMutex memoryLock_;
    QCache<QString, QImage> memory_;
};

// What the engine owns; the loader itself is shared with the container.
class NetworkImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kId = "netimage";
    explicit NetworkImageProvider(std::shared_ptr<NetworkImages> images) : images_(std::move(images)) {}
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override {
        return images_->request(id, requestedSize);
    }

private:
    std::shared_ptr<NetworkImages> images_;
};

extern const fw::Provider<std::shared_ptr<NetworkImages>> networkImagesProvider;
