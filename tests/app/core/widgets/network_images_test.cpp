// Network pictures over a real TLS socket: the loopback server with a certificate made here, trusted only through
// the loader's own TLS settings.
#include "app/core/images/network_images.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"

#include <QBuffer>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

class NetworkImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* certificate = fake_api::loopbackCertificate();
        if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
        ASSERT_TRUE(server.startTls(certificate->certificate, certificate->key));
        server.setLimits(50, 60000);
        tls = certificate->trustingOnlyIt();
    }
    QString url(const char* path) const { return server.origin() + QString::fromLatin1(path); }

    QTemporaryDir dir;
    FakeApiServer server;
    QSslConfiguration tls;
};

}  // namespace

TEST(NetworkImageAddresses, OnlyHttpsWithAHost) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"https://cdn.example.com/a.png", true}, {"http://cdn.example.com/a.png", false},
                 {"file:///etc/passwd", false},          {"qrc:/icons/a.png", false},
                 {"data:image/png;base64,AAAA", false},  {"/avatars/a.png", false},
                 {"https:///a.png", false},              {"", false}};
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
