#include "app/core/images/network_images.h"

#include "app/core/network/network_providers.h"
#include "app/core/network/requests_in_flight.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQuickTextureFactory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <utility>

class NetworkImageResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override {
        return image_.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(image_);
    }
    QString errorString() const override { return error_; }
    // The engine no longer wants the picture (its item went away); it still waits for finished() to free us.
    void cancel() override { finish({}, QStringLiteral("cancelled")); }
    void finish(const QImage& image, const QString& error) {
        if (done_.exchange(true)) return;
        image_ = image;
        error_ = image.isNull() && error.isEmpty() ? QStringLiteral("no picture") : error;
        emit finished();
    }

private:
    std::atomic<bool> done_{false};
    QImage image_;
    QString error_;
};

namespace {
std::atomic<QThread*> lastDecode{nullptr};

QString keyOf(const QUrl& url, const QSize& size) {
    return url.toString(QUrl::FullyEncoded) + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

struct Decoded {
    QImage image;
    QString error;
};

// The format named by the picture's first bytes. A reader left to find it asks every image plugin in turn, and
// so loads them all (Qt Pdf's with its library among them) while the first page is being drawn.
QByteArray formatOf(const QByteArray& body) {
    if (body.startsWith("\xFF\xD8\xFF")) return QByteArrayLiteral("jpeg");
    if (body.startsWith("\x89PNG\r\n\x1A\n")) return QByteArrayLiteral("png");
    if (body.startsWith("GIF87a") || body.startsWith("GIF89a")) return QByteArrayLiteral("gif");
    if (body.size() >= 12 && body.startsWith("RIFF") && body.mid(8, 4) == "WEBP") return QByteArrayLiteral("webp");
    return {};
}

// The picture's dimensions come from its header: past the limit, or not given, nothing is decoded.
Decoded decode(const QByteArray& body, const QSize& requested) {
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(body));  // Qt's allocation limit stays on as well
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) return {{}, QStringLiteral("picture not decoded")};
    if (qint64(full.width()) * full.height() > NetworkImages::kMaxPixels)
        return {{}, QStringLiteral("picture too large")};
    if (requested.width() > 0 || requested.height() > 0) {
        QSize target = requested;
        if (target.width() <= 0) target.setWidth(full.width() * target.height() / qMax(1, full.height()));
        if (target.height() <= 0) target.setHeight(full.height() * target.width() / qMax(1, full.width()));
        // Cover the asked box; never enlarge.
        const QSize scaled = full.scaled(target, Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < full.width()) reader.setScaledSize(scaled);
    }
    return {reader.read(), {}};
}

// The centre square of the picture, covered to the asked side, with everything outside the outline (a circle for
// avatars, a rounded square for tiles) transparent: the shapes show without a shader. `corner` is in thousandths of
// the side; 0 cuts the inscribed circle.
QImage squareCut(const QImage& image, const QSize& requested, int corner) {
    if (image.isNull()) return image;
    const int side0 = qMin(image.width(), image.height());
    const int side = requested.width() > 0 ? qMin(requested.width(), side0) : side0;
    const QImage square = image.copy((image.width() - side0) / 2, (image.height() - side0) / 2, side0, side0)
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    const QRectF box(0, 0, side, side);
    if (corner > 0) outline.addRoundedRect(box, side * corner / 1000.0, side * corner / 1000.0);
    else outline.addEllipse(box);
    painter.setClipPath(outline);
    painter.drawImage(0, 0, square);
    return out;
}

// The worker's whole job: bytes in, the picture to show out.
Decoded picture(const QByteArray& body, const QSize& requested, bool round, int corner = 0) {
    lastDecode.store(QThread::currentThread());
    Decoded d = decode(body, requested);
    if (round) d.image = squareCut(d.image, requested, 0);
    else if (corner > 0) d.image = squareCut(d.image, requested, corner);
    if (d.image.isNull() && d.error.isEmpty()) d.error = QStringLiteral("picture not decoded");
    return d;
}

// Decodes on the pool and hands the answer to `done` on the owner's thread while the owner lives. Not
// QFuture::then(context, ...): Qt 6.4 can start that continuation twice, the second time with a promise already
// moved away (a crash in QPromise::start).
template <typename Work, typename Done>
void decodeThen(QObject* owner, QThreadPool* pool, Work work, Done done) {
    auto* watcher = new QFutureWatcher<Decoded>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done = std::move(done)]() mutable {
        watcher->deleteLater();
        // A pool that never ran the work (cleared at exit) leaves no answer.
        done(watcher->future().resultCount() > 0 ? watcher->result() : Decoded{{}, QStringLiteral("cancelled")});
    });
    watcher->setFuture(QtConcurrent::run(pool, std::move(work)));
}
}  // namespace

NetworkImages::NetworkImages(const QString& cacheFolder, std::optional<ExtraTrust> trust, QObject* parent)
    : QObject(parent),
      cacheFolder_(cacheFolder),
      trust_(std::move(trust)),
      manager_(new QNetworkAccessManager(this)),
      disk_(new QNetworkDiskCache(this)),
      decoders_(new QThreadPool(this)),
      memory_(int(kMemoryCacheBytes / 1024)) {
    // A screen of new tiles asks for dozens of pictures at once: decoding them leaves one core to the window's
    // thread, which draws the frames meanwhile.
    decoders_->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    disk_->setCacheDirectory(cacheFolder_);
    manager_->setCache(disk_);
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager_->setCookieJar(nullptr);
}

NetworkImages::~NetworkImages() {
    // Pictures not yet decoded are not wanted any more; those being decoded end before the pool goes.
    decoders_->clear();
    decoders_->waitForDone();
}

QThread* NetworkImages::lastDecodeThread() { return lastDecode.load(); }

bool NetworkImages::isAllowedCacheKey(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^att-[A-Za-z0-9._-]{1,128}-[tf]$"));
    return pattern.match(key).hasMatch();
}

QString NetworkImages::keyedFolder() const { return cacheFolder_ + QStringLiteral("/keyed"); }

void NetworkImages::store(const QString& diskKey, const QByteArray& body) {
    if (!isAllowedCacheKey(diskKey) || !QDir().mkpath(keyedFolder())) return;
    QSaveFile file(keyedFolder() + u'/' + diskKey);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) return;
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    // Over the cap: the oldest pictures go first.
    QFileInfoList files = QDir(keyedFolder()).entryInfoList(QDir::Files);
    qint64 total = 0;
    for (const QFileInfo& f : files) total += f.size();
    if (total <= kKeyedDiskBytes) return;
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& f : files) {
        if (total <= kKeyedDiskBytes) break;
        if (f.fileName() == diskKey) continue;
        total -= f.size();
        QFile::remove(f.absoluteFilePath());
    }
}

bool NetworkImages::isAllowedAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

void NetworkImages::clear() {
    ++generation_;
    // Taken out first: an abort finishes its reply at once. A reply that has already failed finishes by itself
    // (aborting it too makes Qt report a second error).
    const QHash<QString, Fetch> running = std::exchange(fetches_, {});
    for (const Fetch& f : running) {
        for (const Waiter& w : f.waiters)
            if (w.response) w.response->finish({}, QStringLiteral("cancelled"));
        if (f.reply->isRunning() && f.reply->error() == QNetworkReply::NoError) f.reply->abort();
    }
    {
        QMutexLocker lock(&memoryLock_);
        memory_.clear();
    }
    disk_->clear();
    QDir(keyedFolder()).removeRecursively();
}

std::optional<QImage> NetworkImages::cached(const QString& key) {
    QMutexLocker lock(&memoryLock_);
    if (QImage* image = memory_.object(key)) return *image;
    return std::nullopt;
}

void NetworkImages::remember(const QString& key, const QImage& image) {
    QMutexLocker lock(&memoryLock_);
    memory_.insert(key, new QImage(image), int(qMax<qint64>(1, image.sizeInBytes() / 1024)));
}

QQuickImageResponse* NetworkImages::request(const QString& id, const QSize& requestedSize) {
    auto* response = new NetworkImageResponse;
    // "round/<address>": the picture cut to a circle (avatars).
    const bool round = id.startsWith(QLatin1String(kRoundPrefix));
    QString address = round ? id.mid(int(qstrlen(kRoundPrefix))) : id;
    // "corner/<n>/<address>": covered to a square with rounded corners (tiles).
    int corner = 0;
    if (!round && address.startsWith(QLatin1String(kCornerPrefix))) {
        const qsizetype start = qsizetype(qstrlen(kCornerPrefix));
        const qsizetype slash = address.indexOf(u'/', start);
        bool ok = false;
        const int n = slash < 0 ? 0 : address.mid(start, slash - start).toInt(&ok);
        corner = ok ? qBound(1, n, 500) : 0;
        address = slash < 0 ? QString() : address.mid(slash + 1);
    }
    // "keyed/<key>/<address>": cached by the key, whatever the address.
    QString diskKey;
    bool badKey = false;
    if (!round && address.startsWith(QLatin1String(kKeyedPrefix))) {
        const qsizetype start = qsizetype(qstrlen(kKeyedPrefix));
        const qsizetype slash = address.indexOf(u'/', start);
        diskKey = slash < 0 ? QString() : address.mid(start, slash - start);
        badKey = !isAllowedCacheKey(diskKey);
        address = slash < 0 ? QString() : address.mid(slash + 1);
    }
    QUrl url(address, QUrl::StrictMode);
    if (!isAllowedAddress(url)) url = QUrl(QUrl::fromPercentEncoding(address.toUtf8()), QUrl::StrictMode);
    QPointer<NetworkImageResponse> guard(response);
    if (badKey || !isAllowedAddress(url)) {
        QMetaObject::invokeMethod(
            this,
            [guard] {
                if (guard) guard->finish({}, QStringLiteral("address not allowed"));
            },
            Qt::QueuedConnection);
        return response;
    }
    const QString cut =
        corner > 0 ? QLatin1String(kCornerPrefix) + QString::number(corner) + QLatin1Char('/') : QString();
    const QString key =
        cut + (!diskKey.isEmpty()
                   ? QLatin1String(kKeyedPrefix) + diskKey + QLatin1Char('@') + QString::number(requestedSize.width()) +
                         QLatin1Char('x') + QString::number(requestedSize.height())
                   : (round ? QLatin1String(kRoundPrefix) : QLatin1String()) + keyOf(url, requestedSize));
    if (auto image = cached(key)) {
        QMetaObject::invokeMethod(
            this,
            [guard, img = *image] {
                if (guard) guard->finish(img, {});
            },
            Qt::QueuedConnection);
        return response;
    }
    Waiter waiter{guard, requestedSize, key, round, diskKey};
    waiter.corner = corner;
    QMetaObject::invokeMethod(
        this, [this, url, waiter] { fetch(url, waiter); }, Qt::QueuedConnection);
    return response;
}

void NetworkImages::fetch(const QUrl& url, Waiter waiter) {
    if (!waiter.response) return;
    // Decoded meanwhile by a request that came first.
    if (auto image = cached(waiter.key)) return waiter.response->finish(*image, {});
    // A kept key is read from its file on the pool (a screen of tiles asks for dozens: no file lookups on this
    // thread); a file that is missing or does not decode is fetched again.
    if (!waiter.diskKey.isEmpty() && !waiter.diskTried) {
        const QString path = keyedFolder() + u'/' + waiter.diskKey;
        waiter.diskTried = true;
        decodeThen(
            this, decoders_,
            [path, size = waiter.size, corner = waiter.corner] {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBodyBytes)
                    return Decoded{{}, QStringLiteral("unreadable")};
                return picture(file.readAll(), size, false, corner);
            },
            [this, url, waiter, generation = generation_](const Decoded& d) {
                if (!waiter.response) return;
                if (generation != generation_) return waiter.response->finish({}, QStringLiteral("cancelled"));
                if (d.image.isNull()) return fetch(url, waiter);
                remember(waiter.key, d.image);
                waiter.response->finish(d.image, {});
            });
        return;
    }
    const QString address =
        waiter.diskKey.isEmpty() ? url.toString(QUrl::FullyEncoded) : QLatin1String(kKeyedPrefix) + waiter.diskKey;
    if (auto running = fetches_.find(address); running != fetches_.end()) {
        running->waiters.append(std::move(waiter));
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (waiter.diskKey.isEmpty()) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    } else {
        // Kept by its key in a file of our own, never by its signed address.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    if (trust_) trust_->applyTo(request);
    QNetworkReply* reply = manager_->get(request);
    requests_in_flight::track(reply);
    const QString diskKey = waiter.diskKey;
    fetches_.insert(address, Fetch{reply, {std::move(waiter)}, diskKey});
    auto overCap = std::make_shared<bool>(false);
    auto timedOut = std::make_shared<bool>(false);
    // On the app clock, owned by the reply: both end with it.
    auto* stall = new fw::AppTimer(reply);
    auto* deadline = new fw::AppTimer(reply);
    stall->setSingleShot(true);
    deadline->setSingleShot(true);
    const auto giveUp = [reply, timedOut] {
        if (reply->isFinished()) return;
        *timedOut = true;
        reply->abort();
    };
    connect(stall, &fw::AppTimer::timeout, reply, giveUp);
    connect(deadline, &fw::AppTimer::timeout, reply, giveUp);
    // The stall limit counts from the request's own connection: one queued behind busy connections waits for a
    // free one (the deadline still holds).
    deadline->start(kPictureDeadline);
    connect(reply, &QNetworkReply::socketStartedConnecting, stall, [stall] { stall->start(kStallLimit); });
    connect(reply, &QNetworkReply::requestSent, stall, [stall] { stall->start(kStallLimit); });
    connect(reply, &QNetworkReply::metaDataChanged, stall, [stall] { stall->start(kStallLimit); });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, overCap, stall](qint64 received, qint64 total) {
        stall->start(kStallLimit);
        if (!*overCap && (received > kMaxBodyBytes || total > kMaxBodyBytes)) {
            *overCap = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, address, reply, overCap, timedOut, stall, deadline] {
        stall->stop();
        deadline->stop();
        fetched(address, reply, *overCap, *timedOut);
    });
}

void NetworkImages::fetched(const QString& address, QNetworkReply* reply, bool overCap, bool timedOut) {
    reply->deleteLater();
    auto it = fetches_.find(address);
    if (it == fetches_.end() || it->reply != reply) return;  // ended by clear()
    const QList<Waiter> waiters = std::move(it->waiters);
    const QString diskKey = it->diskKey;
    fetches_.erase(it);
    const auto failAll = [&waiters](const QString& error) {
        for (const Waiter& w : waiters)
            if (w.response) w.response->finish({}, error);
    };
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (overCap) return failAll(QStringLiteral("picture too large"));
    if (timedOut) return failAll(QStringLiteral("picture timed out"));
    if (reply->error() != QNetworkReply::NoError || status != 200)
        return failAll(QStringLiteral("picture not loaded (%1)").arg(status));
    const QByteArray body = reply->readAll();
    if (body.size() > kMaxBodyBytes) return failAll(QStringLiteral("picture too large"));
    // One decoding per asked size and cut, for every item waiting on it.
    QHash<QString, QList<Waiter>> byKey;
    for (const Waiter& w : waiters)
        if (w.response) byKey[w.key].append(w);
    auto stored = std::make_shared<bool>(diskKey.isEmpty());
    for (auto group = byKey.cbegin(); group != byKey.cend(); ++group) {
        const Waiter& first = group->first();
        // A large picture takes long to decode: never on the window's thread.
        decodeThen(
            this, decoders_,
            [body, size = first.size, round = first.round, corner = first.corner] {
                return picture(body, size, round, corner);
            },
            [this, key = group.key(), same = group.value(), generation = generation_, diskKey, body,
             stored](const Decoded& d) {
                if (!d.image.isNull() && generation == generation_) {
                    remember(key, d.image);
                    // Only bytes that decoded are kept on disk.
                    if (!*stored) store(diskKey, body);
                    *stored = true;
                }
                for (const Waiter& w : same)
                    if (w.response) w.response->finish(d.image, d.error);
            });
    }
}

const fw::Provider<std::shared_ptr<NetworkImages>> networkImagesProvider("networkImagesProvider", [](fw::Ref& ref) {
    // The API client's trust: a demo build's CA reaches the demo service's own pictures and no other host.
    return std::make_shared<NetworkImages>(fw::AppFolders::cache(), ref.read(extraTrustProvider));
});
