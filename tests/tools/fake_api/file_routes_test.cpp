// The fake API tool itself (the binary scripts/run starts, not the in-process server) serves every file the client
// can ask for: receipts, statements, each report as PDF and CSV, the shop poster and the pictures, each a
// well-formed file, and it keeps running after them.
#include "tests/support/test_paths.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// The status stays 0 when no HTTP answer came, such as a refused connection, so a check for 200 or
// 201 fails on it.
struct Fetched {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Owns one child process and the HTTP client that talks to it. Its calls block until an answer or
// a timeout, so a test reads as a plain sequence of steps.
class RunningTool {
public:
    RunningTool() {
        // The address is read from standard output, so error text must stay out of that channel;
        // it is kept apart for errors().
        tool_.setProcessChannelMode(QProcess::SeparateChannels);
        tool_.start(test_support::besideTestBinary(FAKE_API_TOOL), {"--demo", "--seconds", "300"});
        // A constructor cannot use the ASSERT macros, so a failed start just leaves apiUrl_ empty
        // and each test asserts on it first.
        if (!tool_.waitForStarted(60000) || !tool_.waitForReadyRead(60000)) return;
        apiUrl_ = QString::fromUtf8(tool_.readLine()).trimmed();
    }
    ~RunningTool() {
        tool_.kill();
        // Waits for the killed process to end before tool_ is destroyed, but no longer than ten
        // seconds.
        tool_.waitForFinished(10000);
    }
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    QString apiUrl() const { return apiUrl_; }
    QString origin() const { return apiUrl_.chopped(int(qstrlen("/api/v1"))); }
    bool running() const { return tool_.state() == QProcess::Running; }
    // Reading drains the channel, so a second call returns only what was written since the first.
    QString errors() { return QString::fromUtf8(tool_.readAllStandardError()); }

    // Takes a whole address, while post() takes a path below apiUrl_, because the picture
    // addresses come complete in the answers. With an empty token no Authorization header is sent.
    Fetched get(const QString& url, const QByteArray& token = {}, const QByteArray& accept = "*/*") {
        QNetworkRequest request{QUrl(url)};
        request.setRawHeader("Accept", accept);
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
        return wait(network_.get(request));
    }
    Fetched post(const QString& path, const json& body, const QByteArray& token = {}) {
        QNetworkRequest request{QUrl(apiUrl_ + path)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Accept", "application/json");
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
        return wait(network_.post(request, QByteArray::fromStdString(body.dump())));
    }
    Fetched upload(const QByteArray& jpeg, const QByteArray& token) {
        auto* parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
        file.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="photo.jpg")");
        file.setBody(jpeg);
        parts->append(file);
        QNetworkRequest request{QUrl(apiUrl_ + "/uploads")};
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply* reply = network_.post(request, parts);
        // The parts are read while the request is being sent, so they must live as long as the
        // reply. As its child they are freed when wait() has the reply deleted.
        parts->setParent(reply);
        return wait(reply);
    }
    QByteArray signIn(const char* email) {
        const Fetched f = post("/auth/login", {{"login", email}, {"password", "Kivora2025"}});
        // With exceptions turned off, a body that is not JSON parses to a discarded value, which
        // is no object, so the caller gets an empty token instead of a throw.
        const json answer = json::parse(f.body.toStdString(), nullptr, false);
        if (!answer.is_object() || !answer["data"].is_object()) return {};
        return QByteArray::fromStdString(answer["data"].value("token", std::string()));
    }

private:
    // Turns the asynchronous reply into a blocking call: a local event loop runs until the reply
    // finishes or 30 seconds pass. After a timeout the result holds whatever has arrived by then.
    static Fetched wait(QNetworkReply* reply) {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        guard.start(30000);
        // A reply that has already finished will not emit the signal again, and the loop would
        // then run until the guard fires.
        if (!reply->isFinished()) loop.exec();
        Fetched f;
        f.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        f.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        f.body = reply->readAll();
        reply->deleteLater();
        return f;
    }
    QProcess tool_;
    QString apiUrl_;
    QNetworkAccessManager network_;
};

// Gives null for a body that is not a JSON object or has no "data". Looping over null does
// nothing, so callers check afterwards that they found something.
json dataOf(const Fetched& f) {
    const json answer = json::parse(f.body.toStdString(), nullptr, false);
    return answer.is_object() && answer.contains("data") ? answer["data"] : json();
}

// What qpdf says of a PDF that is not whole; empty when it passes (or when qpdf is not installed).
QString qpdfComplaint(const QByteArray& pdf) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) return {};
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file.pdf")));
    // A short write is reported here, so that a truncated copy is not blamed on the PDF itself.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return QStringLiteral("cannot write");
    // Closing flushes the buffered bytes; qpdf opens the file by name and could otherwise see only
    // part of it.
    file.close();
    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), file.fileName()});
    if (!check.waitForFinished(30000)) return QStringLiteral("qpdf did not finish");
    // 0: no problem; 3: warnings only.
    if (check.exitCode() == 0) return {};
    // Exit code 3 gets here too, so the text of a mere warning also counts as a complaint.
    return QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
}

enum class Kind { pdf, csv, jpeg };

void expectWellFormed(const Fetched& f, Kind kind, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    // A fatal failure leaves only this function, so the caller's loop still goes on to the next
    // route.
    ASSERT_EQ(f.status, 200) << f.body.left(300).toStdString();
    switch (kind) {
    case Kind::pdf:
        EXPECT_TRUE(f.contentType.startsWith("application/pdf")) << f.contentType.constData();
        EXPECT_TRUE(f.body.startsWith("%PDF-")) << f.body.left(40).toStdString();
        EXPECT_EQ(qpdfComplaint(f.body), QString());
        break;
    case Kind::csv: {
        // Only the start is compared, so a parameter may follow, as in "text/csv; charset=utf-8".
        EXPECT_TRUE(f.contentType.startsWith("text/csv")) << f.contentType.constData();
        const QString text = QString::fromUtf8(f.body);
        // Decoding replaces invalid bytes with U+FFFD, so they do not survive the way back: a lone
        // 0xFF returns as the three bytes EF BF BD and the comparison fails.
        EXPECT_EQ(text.toUtf8(), f.body) << "not UTF-8";
        EXPECT_TRUE(text.section(u'\n', 0, 0).contains(u',')) << "no header line: " << text.left(80).toStdString();
        break;
    }
    case Kind::jpeg: {
        EXPECT_TRUE(f.contentType.startsWith("image/jpeg")) << f.contentType.constData();
        // Decoding the picture proves more than its content type does; data that cannot be read as
        // JPEG gives a null image.
        const QImage image = QImage::fromData(f.body, "JPEG");
        EXPECT_FALSE(image.isNull());
        break;
    }
    }
}

TEST(FakeApiTool, ServesEveryFileRouteAsAWellFormedFileAndStaysUp) {
    RunningTool tool;
    // Also stops the test when the tool never started, since an empty address has no such prefix;
    // origin() below relies on this.
    ASSERT_TRUE(tool.apiUrl().startsWith("http://127.0.0.1:"))
        << tool.apiUrl().toStdString() << tool.errors().toStdString();
    const QByteArray shilan = tool.signIn("shilan@example.com");
    const QByteArray nasreen = tool.signIn("nasreen@example.com");
    ASSERT_FALSE(shilan.isEmpty());
    ASSERT_FALSE(nasreen.isEmpty());
    const QString api = tool.apiUrl();

    // A confirmed entry of "Car repair" has a receipt.
    const json entries = dataOf(tool.get(api + "/debts/dbt_demo_1/entries", shilan, "application/json"));
    QString confirmed;
    // The last confirmed entry wins. If the request failed there is nothing to loop over, and the
    // assertion below reports it.
    for (const json& e : entries)
        if (e.value("status", std::string()) == "confirmed")
            confirmed = QString::fromStdString(e["id"].get<std::string>());
    ASSERT_FALSE(confirmed.isEmpty());

    struct Route {
        QString url;
        QByteArray token;
        Kind kind;
    };
    QList<Route> routes{
        {api + "/entries/" + confirmed + "/receipt.pdf?format=a4&lang=ckb", shilan, Kind::pdf},
        {api + "/debts/dbt_demo_1/statement.pdf?lang=ar", shilan, Kind::pdf},
        {api + "/me/shop-poster.pdf?format=a5&lang=en", nasreen, Kind::pdf},
        {tool.origin() + "/media/avatars/shilan.jpg", {}, Kind::jpeg},
    };
    for (const char* word :
         {"summary", "by-friend", "statement", "payments", "monthly", "upcoming", "overdue", "installments"}) {
        // Only the "statement" report is asked for with a friend. qstrcmp compares the text, where
        // == on the two pointers would not.
        const QString query =
            qstrcmp(word, "statement") == 0 ? QStringLiteral("?friend=101&lang=en") : QStringLiteral("?lang=en");
        routes.append({api + "/reports/" + word + ".pdf" + query, shilan, Kind::pdf});
        routes.append({api + "/reports/" + word + ".csv" + query, shilan, Kind::csv});
    }
    // A debt's photo and its thumbnail, at the signed addresses the list gives.
    const json photos = dataOf(tool.get(api + "/debts/dbt_demo_1/attachments", shilan, "application/json"));
    // photos[0] below needs at least one element.
    ASSERT_TRUE(photos.is_array() && !photos.empty());
    // These are fetched with no token: the signature in the address has to be enough.
    for (const char* key : {"url", "thumbnail_url"})
        routes.append({QString::fromStdString(photos[0][key].get<std::string>()), {}, Kind::jpeg});

    for (const Route& route : routes) {
        expectWellFormed(tool.get(route.url, route.token), route.kind, route.url);
        // Checked after each route, so the failure names the request after which the process was
        // gone.
        ASSERT_TRUE(tool.running()) << "the tool ended on " << route.url.toStdString() << "\n"
                                    << tool.errors().toStdString();
    }
}

// A photo the client uploads comes back from the service itself: the same picture at its address and a smaller
// one as its thumbnail, and again on the debt that was made with it.
TEST(FakeApiTool, ServesAnUploadedPhotoBackFromItsOwnHost) {
    RunningTool tool;
    ASSERT_FALSE(tool.apiUrl().isEmpty()) << tool.errors().toStdString();
    const QByteArray shilan = tool.signIn("shilan@example.com");
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x80, 0x40));
    QByteArray jpeg;
    {
        // The inner scope closes the buffer before the bytes it wrote into jpeg are uploaded.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
    }
    const Fetched made = tool.upload(jpeg, shilan);
    ASSERT_EQ(made.status, 201) << made.body.toStdString();
    const json upload = dataOf(made);
    const QString url = QString::fromStdString(upload.value("url", std::string()));
    // The origin includes the port, so the address must lead back to this very process. A missing
    // "url" becomes an empty string and fails here as well.
    ASSERT_TRUE(url.startsWith(tool.origin() + "/media/")) << url.toStdString();
    const Fetched full = tool.get(url);
    expectWellFormed(full, Kind::jpeg, url);
    // The full picture must keep its 640 by 480 pixels, so a scaled copy served in its place is
    // noticed.
    EXPECT_EQ(QImage::fromData(full.body).size(), QSize(640, 480));
    ASSERT_TRUE(upload["thumbnail_url"].is_string());
    const Fetched thumbnail = tool.get(QString::fromStdString(upload["thumbnail_url"].get<std::string>()));
    expectWellFormed(thumbnail, Kind::jpeg, QStringLiteral("thumbnail"));
    // An image that cannot be decoded has width 0 and would pass this comparison; the JPEG check
    // just above is what catches it.
    EXPECT_LT(QImage::fromData(thumbnail.body).width(), 640);

    // The id from the upload's answer ties the new debt to the photo already stored.
    const Fetched debt = tool.post("/debts",
                                   {{"type", "one_time"},
                                    {"title", "Phone case"},
                                    {"counterparty_id", 106},
                                    {"currency", "IQD"},
                                    {"amount", "15000"},
                                    {"direction", "i_lent"},
                                    {"attachment_ids", {upload["upload_id"]}}},
                                   shilan);
    ASSERT_EQ(debt.status, 201) << debt.body.toStdString();
    const json attachment = dataOf(debt)["attachments"][0];
    const QString attached = QString::fromStdString(attachment.value("url", std::string()));
    ASSERT_TRUE(attached.startsWith(tool.origin() + "/media/")) << attached.toStdString();
    // Compares bytes, not pixels, so even a re-encoded copy would fail. The two addresses
    // themselves may differ.
    EXPECT_EQ(tool.get(attached).body, full.body);
}

}  // namespace
