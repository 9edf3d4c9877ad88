#pragma once
// Pictures from the network (avatars): "image://netimage/<https address>" in QML. Requests go through our own
// access manager, never the REST client: no Authorization header, no redirect followed, TLS verified with the API
// client's trust. One address is one request however many items ask for it while it runs, and an item that goes
// away does not end it (a list laying out makes and drops its rows): the next item joins it or finds the picture
// kept. Answers are kept in a disk cache in the app's cache folder and decoded pictures in a small in-memory LRU
// (cost: their decoded bytes); both are emptied by clear() (sign-out), which also ends the requests under way. Only
// https addresses with a host load; anything else fails without a request. A picture past kMaxPixels by its header is
// refused before any pixel is decoded; decoding runs on a worker thread. "keyed/<key>/<https address>" keeps the
// picture under a key that outlives its address (signed addresses that expire): in memory by key and size, and its
// bytes on disk as <cache>/keyed/<key>, so a new address for a kept key makes no request. Only keys of attachments'
// pictures are taken (isAllowedCacheKey).
#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QUrl>
#include <chrono>
#include <optional>

#include "app/core/network/qt_transport.h"
#include "framework/providers/providers.h"

class QNetworkDiskCache;
class QThreadPool;
class NetworkImageResponse;

class NetworkImages : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMemoryCacheBytes = 32 * 1024 * 1024;
    static constexpr qint64 kMaxPixels = 4096LL * 4096;
    static constexpr qint64 kKeyedDiskBytes = 256LL * 1024 * 1024;
    // A picture that sends nothing for kStallLimit, or is not all there after kPictureDeadline, is dropped: a
    // trickling host must not hold the few connections per host that every other picture waits for. A later
    // request tries again.
    static constexpr std::chrono::milliseconds kStallLimit{20000};
    static constexpr std::chrono::milliseconds kPictureDeadline{60000};

    // trust: the extra roots of the API's host and port (a demo build's CA), as the API transport has them.
    explicit NetworkImages(const QString& cacheFolder, std::optional<ExtraTrust> trust = std::nullopt,
                           QObject* parent = nullptr);
    ~NetworkImages() override;

    static bool isAllowedAddress(const QUrl& url);
    // An id that starts with this asks for the picture cut to a circle.
    static constexpr const char* kRoundPrefix = "round/";
    // "corner/<n>/<id>": the picture covered to a square with corners rounded by n thousandths of its side
    // (1..500): tiles show rounded without a shader.
    static constexpr const char* kCornerPrefix = "corner/";
    // An id that starts with this names its cache key before the address.
    static constexpr const char* kKeyedPrefix = "keyed/";
    // "att-<id>-t" or "att-<id>-f", the id already a safe file name.
    static bool isAllowedCacheKey(const QString& key);

    // Empties the in-memory pictures and the disk cache.
    void clear();
    QString cacheFolder() const { return cacheFolder_; }

    // Thread-safe (the engine asks from its loader thread); the answer arrives on this object's thread.
    QQuickImageResponse* request(const QString& id, const QSize& requestedSize);

    // The thread that decoded the last picture (for tests).
    static QThread* lastDecodeThread();

private:
    struct Waiter {
        QPointer<NetworkImageResponse> response;
        QSize size;
        QString key;  // of the decoded picture
        bool round = false;
        QString diskKey;  // the keyed picture's, else empty
        bool diskTried = false;
        int corner = 0;  // thousandths of the side; 0: not cut
    };
    struct Fetch {
        QNetworkReply* reply = nullptr;
        QList<Waiter> waiters;
        QString diskKey;
    };
    void fetch(const QUrl& url, Waiter waiter);
    void fetched(const QString& address, QNetworkReply* reply, bool overCap, bool timedOut);
    std::optional<QImage> cached(const QString& key);
    void remember(const QString& key, const QImage& image);
    QString keyedFolder() const;
    void store(const QString& diskKey, const QByteArray& body);

    QString cacheFolder_;
    std::optional<ExtraTrust> trust_;
    QNetworkAccessManager* manager_;
    QNetworkDiskCache* disk_;
    QThreadPool* decoders_;
    QMutex memoryLock_;
    QCache<QString, QImage> memory_;
    QHash<QString, Fetch> fetches_;  // by address (keyed: by key), on this object's thread
    quint64 generation_ = 0;         // clear() starts a new one: older answers are not kept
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
