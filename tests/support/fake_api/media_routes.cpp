/*
 * Draws the demo pictures with QPainter, keeps them as JPEG bytes and answers requests for them,
 * and also builds the addresses that lead back to those answers. Addresses depend on a
 * process-wide origin, and without one the address functions return nothing. A signed address
 * carries its expiry in seconds and a hash over path and expiry. The request side computes the
 * same hash from the raw path, so both sides must see the same percent-encoding.
 */
#include "tests/support/fake_api/media_routes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>

#include "framework/platform/app_clock.h"

namespace fake_api {

namespace {

// Holds the origin for the whole process, so servers running side by side share it. There is no
// lock around it.
QString& origin() {
    static QString value;
    return value;
}

QByteArray jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image)) qFatal("the demo pictures need Qt's JPEG writer: %s", qPrintable(writer.errorString()));
    return bytes;
}

// Head and shoulders on a ground that runs from a light to a dark shade of the hue.
QImage avatar(int hue) {
    const int side = kDemoAvatarSide;
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, side);
    ground.setColorAt(0, QColor::fromHsv(hue, 90, 235));
    ground.setColorAt(1, QColor::fromHsv(hue, 200, 110));
    painter.fillRect(image.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xdc, 0xc2));
    // The figure is laid out on a 96-unit grid. With a side of 192, u is 2, so the head is a
    // 72-pixel circle at (60, 36). The shoulders reach down to unit 118 and are cut off by the
    // lower edge.
    const qreal u = side / 96.0;
    painter.drawEllipse(QRectF(30 * u, 18 * u, 36 * u, 36 * u));  // head
    painter.drawEllipse(QRectF(14 * u, 58 * u, 68 * u, 60 * u));  // shoulders
    return image;
}

// A receipt lying a little turned on a wooden table.
QImage photo() {
    const int w = kDemoPhotoWidth, h = kDemoPhotoHeight;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient table(0, 0, w, h);
    table.setColorAt(0, QColor(0xa8, 0x74, 0x4a));
    table.setColorAt(1, QColor(0x5c, 0x3a, 0x22));
    painter.fillRect(image.rect(), table);
    // With the origin moved to the centre, the rotation turns the paper about its own middle, and
    // the coordinates below are relative to that point.
    painter.translate(w / 2.0, h / 2.0);
    painter.rotate(-6);
    const QRectF paper(-300, -480, 600, 960);
    painter.fillRect(paper.translated(14, 18), QColor(0, 0, 0, 70));  // shadow
    painter.fillRect(paper, QColor(0xfa, 0xf7, 0xf0));
    painter.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 10, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 14; ++line) {
        const qreal y = -400 + line * 56;
        const qreal length = line % 4 == 3 ? 260 : 460 - (line * 37) % 180;
        painter.drawLine(QPointF(-240, y), QPointF(-240 + length, y));
    }
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 16, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-240, 400), QPointF(240, 400));  // the total
    return image;
}

Answer picture(const QByteArray& bytes) {
    Answer a;
    a.headers = {{"Content-Type", "image/jpeg"}, {"Cache-Control", "max-age=3600"}};
    a.body = bytes;
    return a;
}

std::optional<QString> address(const QString& path) {
    if (origin().isEmpty()) return std::nullopt;
    return origin() + path;
}

struct Pictures {
    QList<QByteArray> avatars;
    QByteArray photo, thumbnail;
};

// Drawn once per process: every server of it serves the same bytes.
const Pictures& pictures() {
    // The six hues are 15, 75, 135, 195, 255 and 315. The initialiser of a local static runs once
    // even when threads race for it.
    static const Pictures made = [] {
        Pictures p;
        for (int i = 0; i < 6; ++i) p.avatars.append(jpeg(avatar(i * 60 + 15)));
        const QImage big = photo();
        p.photo = jpeg(big);
        // The height is 256 * 1200 / 1600 = 192, which already keeps the photo's proportions, so
        // ignoring the aspect ratio distorts nothing.
        p.thumbnail = jpeg(big.scaled(kDemoThumbWidth, kDemoThumbWidth * kDemoPhotoHeight / kDemoPhotoWidth,
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return p;
    }();
    return made;
}

// Path and expiry go in as the exact bytes of the address, so a change to either gives another
// hash. The first 32 of the 64 hex digits are kept.
QByteArray signature(const QByteArray& path, const QByteArray& exp) {
    return QCryptographicHash::hash("kivora-demo-media|" + path + '|' + exp, QCryptographicHash::Sha256)
        .toHex()
        .left(32);
}

// A signed address that has expired or was not signed here: 403.
bool signedAndValid(const RecordedRequest& r) {
    const QUrlQuery q(QString::fromLatin1(r.rawQuery));
    if (!q.hasQueryItem(QStringLiteral("exp"))) return true;  // an unsigned demo picture
    const QByteArray exp = q.queryItemValue(QStringLiteral("exp")).toLatin1();
    // The raw path is still percent-encoded, as it was when signed. The thumbnail has a path of
    // its own and so needs its own signature.
    if (q.queryItemValue(QStringLiteral("sig")).toLatin1() != signature(r.rawPath, exp)) return false;
    // exp counts seconds and the clock milliseconds. The address has expired as soon as the clock
    // reaches exp itself.
    return exp.toLongLong() * 1000 > AppClock::now().millis();
}

}  // namespace

bool validPhotoSignature(const RecordedRequest& r) { return signedAndValid(r); }

void signUploadedPhoto(Attachment& a) {
    const auto s = signedDemoPhoto(a.id, AppClock::now() + std::chrono::seconds(kDemoPhotoTtlSeconds));
    // Without an origin the attachment keeps the addresses it came with.
    if (!s) return;
    a.url = s->url;
    a.thumbnailUrl = s->thumbnailUrl;
    a.urlsExpireAt = s->expires;
}
Answer jpegAnswer(const QByteArray& bytes) { return picture(bytes); }

void prepareDemoMedia() { pictures(); }

std::optional<Answer> mediaAnswer(const RecordedRequest& r) {
    // Nothing means the path belongs to other routes. Once the prefix matches, this function gives
    // the final answer, 404 included.
    if (!r.rawPath.startsWith("/media/")) return std::nullopt;
    const QList<QByteArray> seg = r.rawPath.split('/');  // "", "media", kind, name
    // The size check refuses a bare ".jpg", which would leave an empty name.
    if (r.method == "GET" && seg.size() == 4 && seg[3].endsWith(".jpg") && seg[3].size() > 4) {
        const QByteArray name = seg[3].chopped(4);
        const Pictures& p = pictures();
        if (seg[2] == "avatars") {
            uint colour = 0;  // the same key always gets the same picture
            // Unsigned arithmetic wraps on long names and keeps the index from going negative. The
            // key "a" is 97, and 97 % 6 picks picture 1; "ab" is 97 * 31 + 98 = 3105, which picks
            // picture 3.
            for (const char c : name) colour = colour * 31 + uchar(c);
            return picture(p.avatars[int(colour % uint(p.avatars.size()))]);
        }
        if (seg[2] == "photos") {
            if (!signedAndValid(r))
                return Answer::error(403,
                                     {{"success", false}, {"code", "FORBIDDEN"}, {"message", "Request has expired."}});
            // The suffix alone chooses the size, and the id before it is not looked up: any id
            // gets the same receipt.
            return picture(name.endsWith("_t") ? p.thumbnail : p.photo);
        }
    }
    return Answer::error(404, {{"success", false}, {"code", "NOT_FOUND"}, {"message", "No such picture."}});
}

void setDemoMediaOrigin(const QString& value) { origin() = value; }
QString demoMediaOrigin() { return origin(); }

std::optional<QString> demoAvatarUrl(qint64 id, const QString& username) {
    if (id % 2 == 0 || username.isEmpty()) return std::nullopt;
    return demoAvatarUrl(username);
}

std::optional<QString> demoAvatarUrl(const QString& key) {
    // Encoding also turns a slash in the key into %2F, so the key stays one path segment and
    // mediaAnswer() still counts four.
    return address(QStringLiteral("/media/avatars/") + QString::fromLatin1(QUrl::toPercentEncoding(key)) +
                   QStringLiteral(".jpg"));
}
std::optional<QString> demoPhotoUrl(const QString& id) {
    return address(QStringLiteral("/media/photos/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                   QStringLiteral(".jpg"));
}
std::optional<QString> demoThumbnailUrl(const QString& id) {
    return address(QStringLiteral("/media/photos/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                   QStringLiteral("_t.jpg"));
}

std::optional<SignedPhoto> signedDemoPhoto(const QString& id, fw::Instant expires) {
    const auto full = demoPhotoUrl(id);
    const auto thumb = demoThumbnailUrl(id);
    if (!full || !thumb) return std::nullopt;
    const QByteArray exp = QByteArray::number(expires.millis() / 1000);
    const auto sign = [&](const QString& address) {
        // Only the encoded path is signed, without the host, because the path is what the server
        // gets to compare.
        const QByteArray path = QUrl(address).path(QUrl::FullyEncoded).toLatin1();
        return address + QStringLiteral("?exp=") + QString::fromLatin1(exp) + QStringLiteral("&sig=") +
               QString::fromLatin1(signature(path, exp));
    };
    // The expiry is rebuilt from the whole seconds that were signed, so a record never promises
    // more than its address: 12,345,678 ms is signed as 12345 and returned as 12,345,000 ms.
    return SignedPhoto{sign(*full), sign(*thumb), fw::Instant::fromMillis(exp.toLongLong() * 1000)};
}

}  // namespace fake_api
