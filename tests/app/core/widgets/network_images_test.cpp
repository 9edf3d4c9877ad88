// Network pictures over a real TLS socket: the loopback server with a certificate made here, trusted as a demo
// build trusts its own CA (for one host and port).
#include "app/core/images/network_images.h"
#include "app/core/images/photo_images.h"
#include "app/core/images/qml/attachment_image_state.h"
#include "app/core/network/network_providers.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using fake_api::Answer;
using fake_api::FakeApiServer;

namespace {

QByteArray png(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray be32(quint32 v) {
    QByteArray out;
    for (const int shift : {24, 16, 8, 0}) out.append(char(v >> shift));
    return out;
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    quint32 crc = 0xffffffffu;
    for (const char c : typed) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    png += be32(quint32(data.size())) + typed + be32(crc);
}

// A valid one-bit grey PNG of these dimensions, written by hand: tens of kilobytes at most, whatever its pixel count.
QByteArray blankPng(int width, int height) {
    QByteArray header = be32(quint32(width)) + be32(quint32(height));
    header += QByteArray("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, row filters, no interlace
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));  // qCompress puts the length before the zlib stream
    appendChunk(png, "IEND", {});
    return png;
}

Answer picture(const QByteArray& body) {
    Answer a;
    a.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}};
    a.body = body;
    return a;
}

int filesUnder(const QString& folder) {
    int n = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
    return n;
}

struct Loaded {
    QImage image;
    QString error;
};

Loaded load(NetworkImages& images, const QString& id, QSize size = {}) {
    std::unique_ptr<QQuickImageResponse> response(images.request(id, size));
    QSignalSpy done(response.get(), &QQuickImageResponse::finished);
    EXPECT_TRUE(done.wait(10000)) << id.toStdString();
    Loaded l;
    l.error = response->errorString();
    if (std::unique_ptr<QQuickTextureFactory> f{response->textureFactory()}) l.image = f->image();
    return l;
}

// Counts what each running picture has taken of its body, to wait on a trickling answer's bytes instead of a time.
class BodyProgress {
public:
    explicit BodyProgress(NetworkImages& images) {
        for (QNetworkReply* reply : images.findChildren<QNetworkReply*>()) {
            auto count = std::make_shared<int>(0);
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [count] { ++*count; });
            counts_.append(count);
        }
    }
    qsizetype pictures() const { return counts_.size(); }
    // Until every picture has taken more since the last call (so its stall limit starts again).
    bool allMoved() {
        QList<int> before;
        for (const auto& count : counts_) before.append(*count);
        return QTest::qWaitFor(
            [&] {
                for (qsizetype i = 0; i < counts_.size(); ++i)
                    if (*counts_[i] <= before[i]) return false;
                return true;
            },
            10000);
    }

private:
    QList<std::shared_ptr<int>> counts_;
};

Answer trickling() {
    Answer a = picture(QByteArray(100000, 'x'));  // never all there while the test runs
    a.writeChunk = 1;
    a.writeIntervalMs = 10;
    return a;
}

class NetworkImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* certificate = fake_api::loopbackCertificate();
        if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
        ASSERT_TRUE(server.startTls(certificate->certificate, certificate->key));
        server.setLimits(50, 60000);
        tls = certificate->trustFor(server.origin());
    }
    QString url(const char* path) const { return server.origin() + QString::fromLatin1(path); }

    QTemporaryDir dir;
    FakeApiServer server;
    std::optional<ExtraTrust> tls;
};

}  // namespace

TEST(NetworkImageAddresses, OnlyHttpsWithAHost) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"https://cdn.example.com/a.png", true},
                 {"http://cdn.example.com/a.png", false},
                 {"file:///etc/passwd", false},
                 {"qrc:/icons/a.png", false},
                 {"data:image/png;base64,AAAA", false},
                 {"/avatars/a.png", false},
                 {"https:///a.png", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(NetworkImages::isAllowedAddress(QUrl(c.url)), c.allowed) << c.url;
}

TEST_F(NetworkImagesTest, LoadsCachesAndClears) {
    server.script("GET", "/img/avatar.png", picture(png(64)));
    NetworkImages images(dir.filePath("cache"), tls);

    Loaded first = load(images, url("/img/avatar.png"), {16, 16});
    ASSERT_FALSE(first.image.isNull()) << first.error.toStdString();
    EXPECT_EQ(first.image.size(), QSize(16, 16));  // decoded at the asked size
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests()[0].header("Authorization").has_value());

    // The same picture again: memory, then (a new loader on the same folder) the disk cache; no request.
    EXPECT_FALSE(load(images, url("/img/avatar.png"), {16, 16}).image.isNull());
    NetworkImages again(dir.filePath("cache"), tls);
    EXPECT_FALSE(load(again, url("/img/avatar.png"), {16, 16}).image.isNull());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_GT(filesUnder(dir.filePath("cache")), 0);

    images.clear();
    again.clear();
    EXPECT_EQ(filesUnder(dir.filePath("cache")), 0);
    server.script("GET", "/img/avatar.png", picture(png(64)));
    EXPECT_FALSE(load(images, url("/img/avatar.png"), {16, 16}).image.isNull());
    EXPECT_EQ(server.requests().size(), 2);  // reached the server again
}

// Items that ask for one picture at once, or go away and come back while it loads (a list laying out its rows),
// make one request; clear() ends the request under way and keeps nothing of it.
TEST_F(NetworkImagesTest, OneAddressIsOneRequestWhateverAsksAndLeavesMeanwhile) {
    fake_api::Answer slow = picture(png(64));
    slow.delayMs = 300;
    server.script("GET", "/img/shared.png", slow);
    NetworkImages images(dir.filePath("cache"), tls);
    const QString address = url("/img/shared.png");
    {
        // A row made and dropped while its picture is on the way: the engine cancels its answer and frees it.
        std::unique_ptr<QQuickImageResponse> dropped(images.request(address, {16, 16}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
        dropped->cancel();
    }
    std::unique_ptr<QQuickImageResponse> small(images.request(address, {16, 16}));
    std::unique_ptr<QQuickImageResponse> round(
        images.request(QLatin1String(NetworkImages::kRoundPrefix) + address, {24, 24}));
    QSignalSpy smallDone(small.get(), &QQuickImageResponse::finished),
        roundDone(round.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return smallDone.count() == 1 && roundDone.count() == 1; }, 10000));
    for (QQuickImageResponse* r : {small.get(), round.get()}) {
        std::unique_ptr<QQuickTextureFactory> f{r->textureFactory()};
        ASSERT_TRUE(f) << r->errorString().toStdString();
    }
    EXPECT_EQ(std::unique_ptr<QQuickTextureFactory>(round->textureFactory())->image().size(), QSize(24, 24));
    EXPECT_EQ(server.requests().size(), 1);

    server.script("GET", "/img/other.png", slow);
    std::unique_ptr<QQuickImageResponse> ended(images.request(url("/img/other.png"), {16, 16}));
    QSignalSpy endedDone(ended.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 10000));
    images.clear();
    ASSERT_TRUE(endedDone.count() == 1 || endedDone.wait(10000));
    EXPECT_EQ(ended->textureFactory(), nullptr);
    server.script("GET", "/img/other.png", picture(png(8)));
    EXPECT_FALSE(load(images, url("/img/other.png"), {16, 16}).image.isNull());
    EXPECT_EQ(server.requests().size(), 3);  // nothing of the ended request was kept
}

// A host that holds a picture open and sends nothing: the picture is dropped at the stall limit, freeing its
// connection, and a later request tries again.
TEST_F(NetworkImagesTest, AStalledPictureIsDroppedAndALaterRequestTriesAgain) {
    fw::ManualClock clock;
    NetworkImages images(dir.filePath("cache"), tls);
    auto gate = std::make_shared<fake_api::Gate>();
    Answer held = picture(png(8));
    held.gate = gate;
    server.script("GET", "/img/held.png", held);
    std::unique_ptr<QQuickImageResponse> response(images.request(url("/img/held.png"), {16, 16}));
    QSignalSpy done(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 10000));

    clock.advance(NetworkImages::kStallLimit - std::chrono::milliseconds(1));
    testing_support::drainEvents();
    EXPECT_EQ(done.count(), 0);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(done.count() == 1 || done.wait(10000));
    EXPECT_EQ(response->errorString(), "picture timed out");

    gate->release();
    server.script("GET", "/img/held.png", picture(png(8)));
    EXPECT_FALSE(load(images, url("/img/held.png"), {16, 16}).image.isNull()) << "tried again";
}

// A picture that keeps sending a byte now and then still ends at its deadline.
TEST_F(NetworkImagesTest, ATricklingPictureEndsAtItsDeadline) {
    fw::ManualClock clock;
    NetworkImages images(dir.filePath("cache"), tls);
    server.script("GET", "/img/trickle.png", trickling());
    std::unique_ptr<QQuickImageResponse> response(images.request(url("/img/trickle.png"), {16, 16}));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    BodyProgress progress(images);
    ASSERT_EQ(progress.pictures(), 1);
    const auto step = NetworkImages::kStallLimit / 4;
    for (auto at = step; at < NetworkImages::kPictureDeadline; at += step) {
        ASSERT_TRUE(progress.allMoved());
        clock.advance(step);
        testing_support::drainEvents();
        ASSERT_EQ(finished.count(), 0) << "ended early, " << at.count() << " ms in";
    }
    clock.advance(step);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_EQ(response->errorString(), "picture timed out");
}

// Six trickling pictures take every connection to their host; a seventh waits for one, and gets it when the six
// reach their deadline instead of never.
TEST_F(NetworkImagesTest, SixTricklingPicturesFreeTheirConnectionsForASeventhAtTheirDeadline) {
    fw::ManualClock clock;
    NetworkImages images(dir.filePath("cache"), tls);
    std::vector<std::unique_ptr<QQuickImageResponse>> slow;
    std::vector<std::unique_ptr<QSignalSpy>> slowDone;
    for (int i = 0; i < 6; ++i) {
        const QString path = QStringLiteral("/img/trickle-%1.png").arg(i);
        server.script("GET", path, trickling());
        slow.emplace_back(images.request(server.origin() + path, {16, 16}));
        slowDone.push_back(std::make_unique<QSignalSpy>(slow.back().get(), &QQuickImageResponse::finished));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 6; }, 10000));
    BodyProgress progress(images);
    ASSERT_EQ(progress.pictures(), 6);

    const auto step = NetworkImages::kStallLimit / 4;
    ASSERT_TRUE(progress.allMoved());
    clock.advance(step);
    testing_support::drainEvents();
    // Asked for later than the six, so its own deadline is still ahead when theirs comes.
    server.script("GET", "/img/seventh.png", picture(png(8)));
    std::unique_ptr<QQuickImageResponse> seventh(images.request(url("/img/seventh.png"), {16, 16}));
    QSignalSpy seventhDone(seventh.get(), &QQuickImageResponse::finished);
    for (auto at = 2 * step; at < NetworkImages::kPictureDeadline; at += step) {
        ASSERT_TRUE(progress.allMoved());
        EXPECT_EQ(server.requests().size(), 6) << "no connection was free, " << at.count() << " ms in";
        clock.advance(step);
        testing_support::drainEvents();
        for (const auto& done : slowDone) ASSERT_EQ(done->count(), 0) << "ended early, " << at.count() << " ms in";
    }
    clock.advance(step);
    for (size_t i = 0; i < slow.size(); ++i) {
        ASSERT_TRUE(slowDone[i]->count() == 1 || slowDone[i]->wait(10000));
        EXPECT_EQ(slow[i]->errorString(), "picture timed out");
    }
    ASSERT_TRUE(seventhDone.count() == 1 || seventhDone.wait(10000));
    EXPECT_EQ(seventh->errorString(), "");
    std::unique_ptr<QQuickTextureFactory> factory(seventh->textureFactory());
    ASSERT_TRUE(factory);
    EXPECT_FALSE(factory->image().isNull());
    EXPECT_EQ(server.requests().size(), 7);
}

TEST_F(NetworkImagesTest, RefusesRedirectsOversizedBodiesAndOtherSchemes) {
    Answer redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", url("/img/elsewhere.png").toUtf8()}};
    server.script("GET", "/img/moved.png", redirect);
    server.script("GET", "/img/elsewhere.png", picture(png(8)));
    server.script("GET", "/img/huge.png", picture(QByteArray(NetworkImages::kMaxBodyBytes + 1, 'x')));
    NetworkImages images(dir.filePath("cache"), tls);

    EXPECT_TRUE(load(images, url("/img/moved.png")).image.isNull());
    EXPECT_TRUE(load(images, url("/img/huge.png")).image.isNull());
    for (const QString& other : {QStringLiteral("http://127.0.0.1:%1/img/elsewhere.png").arg(server.port()),
                                 QStringLiteral("file:///etc/hostname"), QStringLiteral("data:image/png;base64,AA")})
        EXPECT_TRUE(load(images, other).image.isNull()) << other.toStdString();
    QStringList paths;
    for (const auto& r : server.requests()) paths << QString::fromUtf8(r.rawPath);
    EXPECT_EQ(paths, (QStringList{"/img/moved.png", "/img/huge.png"}));  // the redirect was not followed
}

TEST_F(NetworkImagesTest, RefusesPicturesPastTheirPixelLimitFromTheHeader) {
    const struct {
        int width, height;
        bool loads;
    } cases[] = {{4096, 4096, true}, {8192, 2048, true}, {4097, 4096, false}, {16000, 16000, false}};
    NetworkImages images(dir.filePath("cache"), tls);
    for (const auto& c : cases) {
        const QString path = QStringLiteral("/img/%1x%2.png").arg(c.width).arg(c.height);
        const QByteArray body = blankPng(c.width, c.height);
        ASSERT_LT(body.size(), 1024 * 1024);
        server.script("GET", path, picture(body));
        const Loaded l = load(images, url(path.toLatin1().constData()), {16, 16});
        EXPECT_EQ(!l.image.isNull(), c.loads) << path.toStdString() << " " << l.error.toStdString();
        if (!c.loads) EXPECT_EQ(l.error.toStdString(), "picture too large") << path.toStdString();
    }
    // Decoding never runs on the thread of the window.
    ASSERT_NE(NetworkImages::lastDecodeThread(), nullptr);
    EXPECT_NE(NetworkImages::lastDecodeThread(), QThread::currentThread());
}

TEST_F(NetworkImagesTest, TheExtraRootsHoldOnlyForTheirHostAndPort) {
    FakeApiServer elsewhere;  // the same certificate on another port of the same host
    const auto* certificate = fake_api::loopbackCertificate();
    ASSERT_TRUE(elsewhere.startTls(certificate->certificate, certificate->key));
    elsewhere.setLimits(10, 60000);
    elsewhere.script("GET", "/img/a.png", picture(png(8)));
    server.script("GET", "/img/a.png", picture(png(8)));
    NetworkImages images(dir.filePath("cache"), tls);

    EXPECT_FALSE(load(images, url("/img/a.png")).image.isNull());
    const Loaded refused = load(images, elsewhere.origin() + "/img/a.png");
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_TRUE(elsewhere.requests().isEmpty());  // the handshake failed before any request
    NetworkImages untrusting(dir.filePath("other"));
    EXPECT_TRUE(load(untrusting, url("/img/a.png")).image.isNull());
}

// The loader of the container takes the API client's trust: with the demo CA, the demo service's avatars and debt
// photos (its own JPEG pictures) load over its TLS.
TEST_F(NetworkImagesTest, TheDemoServicesPicturesLoadThroughTheContainersLoader) {
    fake_api::ProductApi product(server);
    product.setOrigin(server.origin());
    product.serveDemoDebts();
    product.acceptToken(QStringLiteral("t0k"));
    fw::ProviderContainer c({extraTrustProvider.overrideWithValue(tls)});
    const auto get = [&](const QString& path) {
        HttpRequest request;
        request.url = server.apiUrl() + path;
        request.headers.set("Authorization", "Bearer t0k");
        const RawResponse answer = testing_support::runTask(c.read(transportProvider)->send(request));
        EXPECT_EQ(answer.status, 200) << path.toStdString();
        return nlohmann::ordered_json::parse(answer.body.toStdString())["data"];
    };
    QStringList pictures;
    for (const auto& person : get("/friends?per_page=3"))
        if (person["avatar_url"].is_string())
            pictures << QString::fromStdString(person["avatar_url"].get<std::string>());
    ASSERT_FALSE(pictures.isEmpty());
    const auto photo = get("/debts/dbt_demo_1/attachments").at(0);
    pictures << QString::fromStdString(photo["thumbnail_url"].get<std::string>());

    auto images = c.read(networkImagesProvider);
    for (const QString& address : pictures) {
        ASSERT_TRUE(address.startsWith(server.origin() + "/media/")) << address.toStdString();
        const Loaded avatar = load(*images, QLatin1String(NetworkImages::kRoundPrefix) + address, {40, 40});
        EXPECT_EQ(avatar.image.size(), QSize(40, 40)) << address.toStdString() << " " << avatar.error.toStdString();
    }
}

// A photo whose signed addresses expired: the picture fails (403), the view asks once for fresh addresses, the list
// read again brings them and the picture loads; a later address for the same photo makes no request at all.
TEST_F(NetworkImagesTest, AnExpiredPhotoIsAskedForOnceAndThenComesFromItsKey) {
    fw::AppFolders::setRootForTests(dir.path());
    const fw::Instant start = fw::Instant::systemNow();
    fw::Instant now = start;
    AppClock::set([&now] { return now; });
    fake_api::ProductApi product(server);
    product.setOrigin(server.origin());
    product.serveDemoDebts();
    product.acceptToken(QStringLiteral("t0k"));
    {
        fw::ProviderContainer c({extraTrustProvider.overrideWithValue(tls)});
        const auto photo = [&] {
            HttpRequest request;
            request.url = server.apiUrl() + "/debts/dbt_demo_1/attachments";
            request.headers.set("Authorization", "Bearer t0k");
            const RawResponse answer = testing_support::runTask(c.read(transportProvider)->send(request));
            EXPECT_EQ(answer.status, 200);
            return nlohmann::ordered_json::parse(answer.body.toStdString())["data"].at(0);
        };
        const auto text = [](const nlohmann::ordered_json& j, const char* key) {
            return QString::fromStdString(j[key].get<std::string>());
        };
        const auto pictureRequests = [&] {
            int n = 0;
            for (const auto& r : server.requests()) n += r.rawPath.startsWith("/media/photos/att_demo_1.jpg");
            return n;
        };
        const QString key = PhotoImages::cacheKey(QStringLiteral("att_demo_1"), false);
        const auto sourceOf = [&](const QString& address) {
            return photoImages().network(address, key).mid(int(qstrlen("image://netimage/")));
        };
        auto images = c.read(networkImagesProvider);

        const auto first = photo();
        now = start + std::chrono::hours(2);  // past the hour the addresses hold
        const Loaded refused = load(*images, sourceOf(text(first, "url")));
        EXPECT_TRUE(refused.image.isNull());
        EXPECT_TRUE(refused.error.contains("403")) << refused.error.toStdString();
        EXPECT_EQ(pictureRequests(), 1);

        AttachmentImageState view;
        view.setAttachmentId(QStringLiteral("att_demo_1"));
        view.setThumbnail(false);
        view.setUrl(text(first, "url"));
        QSignalSpy asked(&view, &AttachmentImageState::expired);
        view.componentComplete();
        view.loadFailed();
        testing_support::drainEvents();
        EXPECT_EQ(asked.count(), 1) << "the expiry and the failure of one address ask once";

        // The owner reads the list again: fresh addresses, which load.
        const auto fresh = photo();
        ASSERT_NE(text(fresh, "url"), text(first, "url"));
        view.setUrl(text(fresh, "url"));
        const Loaded loaded = load(*images, sourceOf(text(fresh, "url")));
        ASSERT_FALSE(loaded.image.isNull()) << loaded.error.toStdString();
        EXPECT_EQ(pictureRequests(), 2);

        // Signed again a minute later: the kept picture, in memory and (a new loader) on disk, without a request.
        now = now + std::chrono::minutes(1);
        const auto later = photo();
        ASSERT_NE(text(later, "url"), text(fresh, "url"));
        EXPECT_FALSE(load(*images, sourceOf(text(later, "url"))).image.isNull());
        NetworkImages again(fw::AppFolders::cache(), tls);
        EXPECT_FALSE(load(again, sourceOf(text(later, "url"))).image.isNull());
        EXPECT_EQ(pictureRequests(), 2);
        images->clear();
    }
    AppClock::reset();
    fw::AppFolders::setRootForTests({});
}

// Attachments' pictures by key: a new signed address for a kept key makes no request, the thumbnail and the full
// picture are kept apart, clear() forgets them, and a key that is not an attachment's loads nothing.
TEST_F(NetworkImagesTest, KeyedPicturesOutliveTheirAddresses) {
    server.script("GET", "/img/a1_t.png", picture(png(32)));
    server.script("GET", "/img/a1.png", picture(png(64)));
    NetworkImages images(dir.filePath("cache"), tls);
    const auto keyed = [&](const char* key, const QString& address) {
        return QStringLiteral("keyed/") + QLatin1String(key) + u'/' +
               QString::fromLatin1(QUrl::toPercentEncoding(address));
    };
    ASSERT_FALSE(load(images, keyed("att-a1-t", url("/img/a1_t.png") + "?sig=1"), {16, 16}).image.isNull());
    EXPECT_EQ(server.requests().size(), 1);
    // Another signature for the same picture: memory, then (a new loader) the keyed file; no request.
    EXPECT_FALSE(load(images, keyed("att-a1-t", url("/img/a1_t.png") + "?sig=2"), {16, 16}).image.isNull());
    NetworkImages again(dir.filePath("cache"), tls);
    EXPECT_FALSE(load(again, keyed("att-a1-t", url("/img/gone.png")), {24, 24}).image.isNull());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("cache/keyed/att-a1-t")));
    // The full picture is its own.
    EXPECT_EQ(load(images, keyed("att-a1-f", url("/img/a1.png")), {}).image.size(), QSize(64, 64));
    EXPECT_EQ(server.requests().size(), 2);

    for (const char* bad : {"att-a1-x", "avatar", "att-../a-t"})
        EXPECT_TRUE(load(images, keyed(bad, url("/img/a1.png"))).image.isNull()) << bad;
    EXPECT_EQ(server.requests().size(), 2) << "a bad key makes no request";

    // A tile's cut: the kept picture as a square with transparent rounded corners, without a request.
    const Loaded tile =
        load(images, QStringLiteral("corner/250/") + keyed("att-a1-t", url("/img/a1_t.png") + "?sig=4"), {24, 24});
    ASSERT_EQ(tile.image.size(), QSize(24, 24)) << tile.error.toStdString();
    EXPECT_EQ(qAlpha(tile.image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(tile.image.pixel(23, 23)), 0);
    EXPECT_EQ(qAlpha(tile.image.pixel(12, 0)), 255);
    EXPECT_EQ(qAlpha(tile.image.pixel(12, 12)), 255);
    EXPECT_EQ(server.requests().size(), 2);

    images.clear();
    EXPECT_FALSE(QFile::exists(dir.filePath("cache/keyed/att-a1-t")));
    server.script("GET", "/img/a1_t.png", picture(png(32)));
    EXPECT_FALSE(load(images, keyed("att-a1-t", url("/img/a1_t.png") + "?sig=3"), {16, 16}).image.isNull());
    EXPECT_EQ(server.requests().size(), 3);
}
