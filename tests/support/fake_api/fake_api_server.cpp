/*
 * A small HTTP/1.1 server on the loopback address, driven by the event loop of the thread it lives
 * in, that answers from a script and keeps what it was asked. Bytes go from accept() to onData(),
 * which parses the head, picks a scripted answer and collects the body. dispatch() then records
 * the request and chooses between script, handler and a 404, answer() applies gate, delay or drop,
 * and write() sends and readies the connection for its next request. These steps share one
 * Connection, whose flags decide whether arriving bytes are read or left in the socket.
 */
#include "tests/support/fake_api/fake_api_server.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace fake_api {

using json = nlohmann::ordered_json;

// ---- recorded requests ----

std::optional<json> RecordedRequest::json() const {
    // With exceptions off, a body that is not JSON, an empty one included, comes back as discarded
    // and so as no value.
    auto parsed = json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

QString RecordedRequest::bearer() const {
    auto v = header("authorization");
    if (!v || !v->startsWith("Bearer ")) return {};
    return QString::fromUtf8(v->mid(7));
}

namespace {
// A piece must start with the name and its equals sign, so asking for "name" does not match
// filename="a.png". One pair of enclosing quotes is removed; a missing parameter gives an empty
// array.
QByteArray param(const QByteArray& headerValue, const QByteArray& name) {
    // name="value" or name=value, within a header such as Content-Disposition or Content-Type.
    for (QByteArray piece : headerValue.split(';')) {
        piece = piece.trimmed();
        if (!piece.toLower().startsWith(name.toLower() + "=")) continue;
        QByteArray v = piece.mid(name.size() + 1);
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}
}  // namespace

// Walks the body from delimiter to delimiter. Another content type or a missing boundary gives an
// empty list, and a part cut off before its next delimiter is left out while the parts before it
// are kept.
QList<MultipartPart> RecordedRequest::parts() const {
    QList<MultipartPart> out;
    auto ct = header("content-type");
    if (!ct || !ct->toLower().startsWith("multipart/form-data")) return out;
    const QByteArray boundary = param(*ct, "boundary");
    if (boundary.isEmpty()) return out;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // The closing delimiter is the boundary followed by two more dashes.
        if (body.mid(pos, 2) == "--") break;
        pos += 2;  // CRLF
        qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0) break;
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the part's data.
        qsizetype next = body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0) break;
        MultipartPart part;
        for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
            QByteArray l = line.trimmed();
            int colon = l.indexOf(':');
            if (colon < 0) continue;
            QByteArray name = l.left(colon).trimmed().toLower(), value = l.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = param(value, "name");
                part.fileName = param(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        out.append(part);
        // Steps over the line break only, so pos is again at the start of a delimiter, as the top
        // of the loop expects.
        pos = next + 2;
    }
    return out;
}

// ---- answers ----

Answer Answer::json(int status, const nlohmann::ordered_json& body) {
    Answer a;
    a.status = status;
    a.body = QByteArray::fromStdString(body.dump());
    return a;
}

Answer Answer::envelope(const nlohmann::ordered_json& data, const nlohmann::ordered_json& extra, int status) {
    Answer a;
    a.status = status;
    // Qualified, because the plain name would find this member function instead of the free one.
    a.body = fake_api::envelope(data, extra);
    return a;
}

Answer Answer::error(int status, const nlohmann::ordered_json& body) { return json(status, body); }

namespace {
QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

// ---- server ----

class FakeApiServer::Listener : public QTcpServer {
public:
    explicit Listener(FakeApiServer* owner) : QTcpServer(owner) {}
    // Read for each incoming connection: while empty, sockets are plain TCP; once set, they start
    // a TLS handshake as the server side.
    std::optional<std::pair<QSslCertificate, QSslKey>> tls;

protected:
    void incomingConnection(qintptr descriptor) override {
        if (!tls) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        // Certificate and key must be in place before the handshake starts below.
        s->setLocalCertificate(tls->first);
        s->setPrivateKey(tls->second);
        // The client is expected to refuse the certificate; errors end the connection.
        connect(s, &QSslSocket::sslErrors, s, [s] { s->abort(); });
        s->startServerEncryption();
        addPendingConnection(s);
    }
};

// State of one client connection, owned by connections_. It outlives its socket, so the raw
// pointers captured by timers and slots stay valid, and a null socket is the sign that the client
// is gone.
struct FakeApiServer::Connection {
    QPointer<QTcpSocket> socket;
    // Bytes read but not yet used: first the head, then the body, and possibly the start of a
    // following request sent without waiting for the answer.
    QByteArray buffer;
    bool inBody = false;
    bool waiting = false;  // request complete, answer pending
    qint64 contentLength = 0;
    RecordedRequest current;
    // Taken as soon as the head is complete, since it can also decide how the body is read.
    std::optional<Answer> scripted;
    QTimer* slowRead = nullptr;
};

FakeApiServer::FakeApiServer(QObject* parent) : QObject(parent), listener_(new Listener(this)) {
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (auto* s = listener_->nextPendingConnection()) accept(s);
    });
}

FakeApiServer::~FakeApiServer() { stop(); }

// Listens on loopback only. With port 0 the system picks a free port, which port() and origin()
// then report.
bool FakeApiServer::start(quint16 port) { return listener_->listen(QHostAddress::LocalHost, port); }

bool FakeApiServer::startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port) {
    listener_->tls = std::make_pair(certificate, key);
    tls_ = true;
    return start(port);
}

// Closes the listener before aborting the open sockets, so no new connection is taken in
// meanwhile. Also runs when the lifetime timer fires.
void FakeApiServer::stop() {
    listener_->close();
    for (auto& c : connections_)
        if (c->socket) c->socket->abort();
}

bool FakeApiServer::isListening() const { return listener_->isListening(); }
quint16 FakeApiServer::port() const { return listener_->serverPort(); }

QString FakeApiServer::origin() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

// Calling this again replaces the request limit and restarts the same timer with the new lifetime.
// The request limit itself is enforced in dispatch().
void FakeApiServer::setLimits(int maxRequests, int lifetimeMs) {
    maxRequests_ = maxRequests;
    if (!lifetime_) {
        lifetime_ = new QTimer(this);
        lifetime_->setSingleShot(true);
        connect(lifetime_, &QTimer::timeout, this, &FakeApiServer::stop);
    }
    lifetime_->start(lifetimeMs);
}

// Answers for the same method and pattern queue up and are used once each, in order: after
// scripting 503 and then 200, the first request gets 503, the second 200, and a third falls
// through to a later matching route, the handler or the 404.
void FakeApiServer::script(const QByteArray& method, const QString& pattern, Answer answer) {
    for (auto& r : routes_) {
        if (r.method == method && r.pattern == pattern) {
            r.queue.push_back(std::move(answer));
            return;
        }
    }
    routes_.push_back(Route{method, pattern, {}});
    routes_.back().queue.push_back(std::move(answer));
}

bool FakeApiServer::matches(const QString& pattern, const QByteArray& rawPath) {
    const QStringList want = pattern.split(u'/');
    const QStringList got = QString::fromLatin1(rawPath).split(u'/');
    for (int i = 0; i < want.size(); ++i) {
        if (want[i] == QLatin1String("*") && i == want.size() - 1) return got.size() > i;
        if (i >= got.size()) return false;
        if (want[i].startsWith(u'{') && want[i].endsWith(u'}')) {
            if (got[i].isEmpty()) return false;
            continue;
        }
        if (want[i] != got[i]) return false;
    }
    return want.size() == got.size();
}

// Routes are tried in the order they were first scripted. One whose queue has run out is skipped,
// so an overlapping later pattern can still answer.
std::optional<Answer> FakeApiServer::take(const RecordedRequest& r) {
    for (auto& route : routes_) {
        if (route.method == r.method && !route.queue.empty() && matches(route.pattern, r.rawPath)) {
            Answer a = std::move(route.queue.front());
            route.queue.pop_front();
            return a;
        }
    }
    return std::nullopt;
}

// Lets the system choose a free port and gives it up at once, for connecting to a port where
// nothing listens. The port is not reserved afterwards.
quint16 FakeApiServer::closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    quint16 port = s.serverPort();
    s.close();
    return port;
}

// Keeps the event loop turning, since the server needs it to receive anything. The count n is
// compared with the whole recorded list, not just with requests arriving during the call.
bool FakeApiServer::waitForRequests(int n, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (requests_.size() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return requests_.size() >= n;
}

void FakeApiServer::accept(QTcpSocket* socket) {
    auto c = std::make_unique<Connection>();
    c->socket = socket;
    // With a bounded buffer the socket stops taking data when it is full, so a body left unread or
    // read slowly here really holds back the client's sending.
    socket->setReadBufferSize(64 * 1024);
    Connection* raw = c.get();
    connections_.push_back(std::move(c));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { onData(raw); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Data may have arrived before readyRead was connected, and that signal would not be repeated
    // for it.
    if (socket->bytesAvailable() > 0) onData(raw);
}

// Runs whenever bytes may be available: once per readyRead, and again from write() for a following
// request. While an answer is pending it returns at once and leaves the bytes in the socket.
void FakeApiServer::onData(Connection* c) {
    if (!c->socket || c->waiting) return;
    if (!c->inBody) {
        // Caps what is held while looking for the end of the head; the extra four bytes are room
        // for the blank line that ends it.
        c->buffer += c->socket->read(kMaxHeadBytes + 4 - c->buffer.size());
        qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (c->buffer.size() > kMaxHeadBytes) refuse(c);
            return;
        }
        const QList<QByteArray> lines = c->buffer.left(end).split('\n');
        c->buffer.remove(0, end + 4);
        RecordedRequest r;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        QByteArray target = first.value(1);
        qsizetype q = target.indexOf('?');
        r.rawPath = q >= 0 ? target.left(q) : target;
        r.rawQuery = q >= 0 ? target.mid(q + 1) : QByteArray();
        for (int i = 1; i < lines.size(); ++i) {
            QByteArray l = lines[i].trimmed();
            int colon = l.indexOf(':');
            if (colon > 0) r.headers.add(l.left(colon).trimmed(), l.mid(colon + 1).trimmed());
        }
        // A missing length counts as 0. Repeated headers, an empty value, a sign or other
        // non-digit, or more than 12 digits give -1 and are refused; the digit limit also keeps
        // the conversion within 64 bits.
        const QList<QByteArray> lengths = r.headers.values("content-length");
        bool lengthOk = lengths.size() <= 1;
        const QByteArray length = lengths.value(0, "0");
        for (char ch : length) lengthOk = lengthOk && ch >= '0' && ch <= '9';
        c->contentLength = lengthOk && !length.isEmpty() && length.size() <= 12 ? length.toLongLong() : -1;
        if (c->contentLength < 0 || c->contentLength > kMaxBodyBytes) {
            refuse(c);
            return;
        }
        c->current = std::move(r);
        c->inBody = true;
        c->scripted = take(c->current);
        // Recorded here with only the body bytes that came along with the head. As waiting stays
        // set, neither dispatch() nor an answer follows.
        if (c->scripted && c->scripted->neverReadBody) {
            c->current.body = c->buffer;
            c->waiting = true;
            requests_.append(c->current);
            emit requestRecorded();
            return;  // the client's send stalls; it gives up by itself
        }
        if (c->scripted && c->scripted->readChunk > 0 && !c->slowRead) {
            c->slowRead = new QTimer(c->socket);
            connect(c->slowRead, &QTimer::timeout, this, [this, c] {
                if (!c->socket) return;
                // Never reads past this body. With a length of 1000, 300 bytes already here and a
                // chunk of 256, the ticks read 256, 256 and 188, and the third one dispatches.
                qint64 want = std::min<qint64>(c->scripted->readChunk, c->contentLength - c->buffer.size());
                c->buffer += c->socket->read(want);
                if (c->buffer.size() >= c->contentLength) {
                    c->slowRead->stop();
                    c->slowRead->deleteLater();
                    // Cleared before dispatch(), which may go straight on to the next request on
                    // this connection; a leftover pointer would make onData() return without
                    // reading its body.
                    c->slowRead = nullptr;
                    dispatch(c);
                }
            });
            c->slowRead->start(c->scripted->readIntervalMs);
            return;
        }
    }
    // The timer alone reads the body now; reading on readyRead as well would undo the slow pace.
    if (c->slowRead) return;
    // The buffer can already hold more than this body when the next request came with the head,
    // hence the floor of 0.
    c->buffer += c->socket->read(std::max<qint64>(0, c->contentLength - c->buffer.size()));
    if (c->buffer.size() >= c->contentLength) dispatch(c);
}

void FakeApiServer::dispatch(Connection* c) {
    // Only contentLength bytes are this request's body; what remains in the buffer begins the next
    // request.
    c->current.body = c->buffer.left(c->contentLength);
    c->buffer.remove(0, c->contentLength);
    c->waiting = true;
    requests_.append(c->current);
    emit requestRecorded();
    // The request over the limit is still recorded, but its connection is aborted unanswered: with
    // a limit of 3, the fourth is cut off.
    if (requests_.size() > maxRequests_) {
        c->socket->abort();
        return;
    }
    std::optional<Answer> a = std::move(c->scripted);
    if (!a && handler_) a = handler_(c->current);
    if (!a) {
        ++unanswered_;
        a = Answer::error(404, {{"success", false}, {"code", "NOT_FOUND"}, {"message", "No scripted answer"}});
    }
    // The longer delay wins, they do not add up: 200 ms on the answer and 500 ms on the server
    // make 500 ms.
    a->delayMs = std::max(a->delayMs, answerDelayMs_);
    answer(c, *a);
}

// Handles gate, delay and drop in that order. Gate and delay each hand on a copy with their own
// setting cleared, so a gated answer's delay starts counting only after the release.
void FakeApiServer::answer(Connection* c, const Answer& a) {
    if (a.gate) {
        Answer later = a;
        later.gate.reset();  // the waiter must not hold its own gate
        QPointer<FakeApiServer> alive(this);
        QPointer<QTcpSocket> socket = c->socket;
        // Queued, like an answer on a later turn of the loop, never inside the test's release() call.
        a.gate->onRelease([alive, socket, c, later] {
            if (!alive) return;
            QMetaObject::invokeMethod(
                alive.data(),
                [alive, socket, c, later] {
                    if (alive && socket) alive->answer(c, later);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    if (a.delayMs > 0) {
        Answer later = a;
        later.delayMs = 0;
        // The socket is the timer's context, so nothing is sent if it has been deleted by then.
        QTimer::singleShot(a.delayMs, c->socket, [this, c, later] { answer(c, later); });
        return;
    }
    if (a.drop) {
        c->socket->disconnectFromHost();
        return;
    }
    write(c, a);
}

// Answers 400 to a head that is too long or has an unusable length, before any script is taken or
// request recorded. Leaving waiting set makes onData() ignore further bytes, and
// disconnectFromHost() still sends the written answer before closing.
void FakeApiServer::refuse(Connection* c) {
    c->waiting = true;
    c->buffer.clear();
    c->socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    c->socket->disconnectFromHost();
}

void FakeApiServer::write(Connection* c, const Answer& a) {
    if (!c->socket) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " " + reason(a.status) + "\r\n";
    bool hasLength = false;
    for (const auto& [n, v] : a.headers) {
        out += n + ": " + v + "\r\n";
        // An answer that brings its own framing header keeps it, so a script can announce a length
        // that differs from the body it sends.
        if (n.compare("content-length", Qt::CaseInsensitive) == 0 ||
            n.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
            hasLength = true;
    }
    if (!hasLength) out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    out += "\r\n";
    if (a.writeChunk > 0 && a.body.size() > a.writeChunk) {
        c->socket->write(out);
        auto* trickle = new QTimer(c->socket);
        // Shared, so that each tick continues with what the last one left. A body of 10 bytes in
        // chunks of 4 goes out as 4, 4 and 2, the first after one interval.
        auto rest = std::make_shared<QByteArray>(a.body);
        connect(trickle, &QTimer::timeout, c->socket, [c, trickle, rest, chunk = a.writeChunk] {
            c->socket->write(rest->left(chunk));
            rest->remove(0, chunk);
            if (rest->isEmpty()) trickle->deleteLater();
        });
        trickle->start(a.writeIntervalMs);
        return;  // one trickling answer per connection
    }
    out += a.body;
    c->socket->write(out);
    // The state must be reset before onData() is called below, or the next request would be
    // ignored as still waiting or taken for body bytes.
    c->inBody = false;
    c->waiting = false;
    c->scripted.reset();
    // Bytes that arrived during the wait have already had their readyRead, so they are picked up
    // here.
    if (!c->buffer.isEmpty() || c->socket->bytesAvailable() > 0) onData(c);
}

}  // namespace fake_api
