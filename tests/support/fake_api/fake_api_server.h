#pragma once
// A fake product API on loopback: a minimal HTTP/1.1 server on 127.0.0.1 and an ephemeral port that records every
// request and answers from a script (then from a default handler, then 404). Answers can be delayed, held until a
// test releases them, dropped without an answer, or have their request body read slowly or not at all.
// It stops by itself after a bounded number of requests or a bounded lifetime.
#include "app/core/network/http_types.h"
#include "tests/support/fake_api/fake_transport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QTcpSocket;
class QTimer;

namespace fake_api {

struct MultipartPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray rawPath;   // as sent, still percent-encoded, without the query
    QByteArray rawQuery;  // as sent, without "?"
    HttpHeaders headers;  // case-insensitive lookup
    QByteArray body;

    std::optional<QByteArray> header(const QByteArray& name) const { return headers.value(name); }
    std::optional<nlohmann::ordered_json> json() const;
    // Parts of a multipart/form-data body (boundary from Content-Type); empty for other bodies.
    QList<MultipartPart> parts() const;
    QString bearer() const;  // the token of "Authorization: Bearer <token>", empty when none
};

struct Answer {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    QByteArray body;
    int delayMs = 0;             // before the headers are written
    std::shared_ptr<Gate> gate;  // written only after release
    bool drop = false;           // close the connection without an answer
    bool neverReadBody = false;  // stop reading the request body (the client's send stalls)
    qint64 readChunk = 0;        // read the body in chunks of this size ...
    int readIntervalMs = 0;      // ... every this many ms
    qint64 writeChunk = 0;       // write the body in chunks of this size ...
    int writeIntervalMs = 0;     // ... every this many ms (a trickling answer)

    static Answer json(int status, const nlohmann::ordered_json& body);
    static Answer envelope(const nlohmann::ordered_json& data,
                           const nlohmann::ordered_json& extra = nlohmann::ordered_json::object(), int status = 200);
    static Answer error(int status, const nlohmann::ordered_json& body);
};

class FakeApiServer : public QObject {
    Q_OBJECT
public:
    explicit FakeApiServer(QObject* parent = nullptr);
    ~FakeApiServer() override;

    // Listens on 127.0.0.1, on an ephemeral port unless one is given. With a certificate and key, speaks TLS.
    bool start(quint16 port = 0);
    bool startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port = 0);
    void stop();
    bool isListening() const;

    quint16 port() const;
    QString origin() const;  // "http://127.0.0.1:<port>" (or https)
    QString apiUrl() const { return origin() + QStringLiteral("/api/v1"); }

    // Pattern: a path whose "{x}" segments match one segment and whose last segment "*" matches the rest.
    // Answers for one method and pattern are given in order, each once.
    void script(const QByteArray& method, const QString& pattern, Answer answer);
    // Consulted when no scripted answer matches; gives none to fall through to 404.
    using Handler = std::function<std::optional<Answer>(const RecordedRequest&)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Every answer waits at least this long before its headers (a slow network or server).
    void setAnswerDelay(int ms) { answerDelayMs_ = ms; }

    // Bounds: after this many requests every further one is dropped; after the lifetime the server stops.
    void setLimits(int maxRequests, int lifetimeMs);

    const QList<RecordedRequest>& requests() const { return requests_; }
    int unanswered() const { return unanswered_; }
    // Wait (bounded) until at least n requests arrived.
    bool waitForRequests(int n, int timeoutMs = 5000);

    // A port that was just bound and closed: connecting to it is refused.
    static quint16 closedPort();
    static bool matches(const QString& pattern, const QByteArray& rawPath);

    // Request heads past this size, and a Content-Length that is not a plain non-negative number or is past the
    // body limit, end the connection with 400.
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    static constexpr qint64 kMaxBodyBytes = 64 * 1024 * 1024;

signals:
    void requestRecorded();

private:
    struct Connection;
    class Listener;
    void accept(QTcpSocket* socket);
    void onData(Connection* c);
    void dispatch(Connection* c);
    void answer(Connection* c, const Answer& a);
    void write(Connection* c, const Answer& a);
    void refuse(Connection* c);
    std::optional<Answer> take(const RecordedRequest& r);

    struct Route {
        QByteArray method;
        QString pattern;
        std::deque<Answer> queue;
    };
    Listener* listener_ = nullptr;
    bool tls_ = false;
    std::deque<Route> routes_;
    Handler handler_;
    QList<RecordedRequest> requests_;
    int unanswered_ = 0;
    int maxRequests_ = 500;
    int answerDelayMs_ = 0;
    QTimer* lifetime_ = nullptr;
    std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace fake_api
