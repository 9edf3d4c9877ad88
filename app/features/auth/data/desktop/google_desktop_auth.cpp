/*
 * Signs in with Google from a desktop: it opens the consent page in the system browser, catches
 * the redirect on a loopback port and trades the code for an ID token. idToken drives the steps:
 * bind, launch, wait, exchange. The server passes each parsed request target to RedirectWait,
 * whose answer carries a callback that completes the wait once the page has gone out. The order is
 * fixed, since the redirect address needs the bound port, and the exchange needs the same address
 * and the verifier behind the challenge sent earlier.
 */
#include "app/features/auth/data/desktop/google_desktop_auth.h"

#include "app/core/crash/crash_reporting.h"
#include "app/core/platform/desktop_window.h"
#include "framework/platform/app_timer.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace {

const QString kRefused = QStringLiteral("the redirect was refused");

// The request target of a head's first line ("GET /?code=… HTTP/1.1"), or none when the line is not one.
std::optional<QUrl> requestTarget(const QByteArray& head) {
    // The caller has already found the blank line that ends the head, so a line break exists here.
    // The split is strict: two spaces in a row give four parts and the line is refused. The method
    // itself is not checked.
    const auto line = head.left(head.indexOf("\r\n"));
    const auto parts = line.split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[2].startsWith("HTTP/")) return std::nullopt;
    const QUrl target = QUrl::fromEncoded(parts[1]);
    if (!target.isValid()) return std::nullopt;
    return target;
}

QString networkErrorName(QNetworkReply::NetworkError error) {
    const auto e = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    // valueToKey gives null for a value the enum does not list; the plain number is used then.
    const char* name = e.valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(int(error));
}

}  // namespace

// ---- LoopbackRedirectServer -------------------------------------------------------------------------------

LoopbackRedirectServer::LoopbackRedirectServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackRedirectServer::accept);
    connect(&server_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        if (!closed_) emit failed(server_.errorString());
    });
}

LoopbackRedirectServer::~LoopbackRedirectServer() { close(); }

bool LoopbackRedirectServer::listen(quint16 port) {
    // Not shared with other processes (no address reuse), IPv4 loopback only.
    return server_.listen(QHostAddress::LocalHost, port);
}
QString LoopbackRedirectServer::errorString() const { return server_.errorString(); }
quint16 LoopbackRedirectServer::port() const { return server_.serverPort(); }
bool LoopbackRedirectServer::isListening() const { return server_.isListening(); }

// The flag goes first, so a pending finish callback turns into a no-op. It is not reset anywhere,
// so a closed server cannot serve again: accept turns every later connection away.
void LoopbackRedirectServer::close() {
    closed_ = true;
    handler_ = {};
    server_.close();
    // The list is emptied before the loop, and each socket is disconnected from this object before
    // abort, because abort can emit disconnected and would otherwise call drop in the middle of
    // the walk.
    const auto open = std::exchange(connections_, {});
    for (const auto& socket : open) {
        if (!socket) continue;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void LoopbackRedirectServer::accept() {
    // Takes everything that is queued, as several connections may be waiting by the time this
    // runs.
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (!socket) break;
        // With 16 connections open, the 17th is aborted here and gets neither a timer nor a place
        // in the list.
        if (closed_ || connections_.size() >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt makes the socket a child of the QTcpServer; from here on this object owns it.
        socket->setParent(this);
        connections_.append(socket);
        // A head that does not arrive in time is closed without an answer.
        auto* limit = new fw::AppTimer(socket);
        // read finds the timer by this name to stop it, so the two strings must stay equal.
        limit->setObjectName(QStringLiteral("headLimit"));
        limit->setSingleShot(true);
        connect(limit, &fw::AppTimer::timeout, this, [this, socket] { drop(socket); });
        limit->start(kConnectionLimit);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    }
}

// Shared end for a timeout, a disconnect and a bad head. Signals are cut before abort so that the
// disconnected signal does not lead back here, and deletion is deferred because the call can come
// from one of the socket's own signals.
void LoopbackRedirectServer::drop(QTcpSocket* socket) {
    connections_.removeAll(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// Collects the head over as many readyRead signals as it takes, keeping the partial bytes in a
// property of the socket. Once the head is complete, the socket is marked as answered and the
// handler is asked once.
void LoopbackRedirectServer::read(QTcpSocket* socket) {
    if (socket->property("answered").toBool()) {
        socket->readAll();  // a body, or anything after it, is ignored
        return;
    }
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // The search covers all bytes so far, not just the new ones, since the four-byte terminator
    // can be split between two reads.
    const auto end = head.indexOf("\r\n\r\n");
    // The limit counts the terminator: one found at 8188 ends at 8192 and passes, one at 8189
    // makes 8193 and is dropped. Without a terminator, more than 8192 bytes are enough to give up.
    if ((end < 0 && head.size() > kMaxHeadBytes) || end + 4 > kMaxHeadBytes) {
        drop(socket);
        return;
    }
    if (end < 0) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("head", QVariant());
    // The time limit covers only the arrival of the head, so it must not cut off the answer being
    // written.
    if (auto* limit = socket->findChild<fw::AppTimer*>(QStringLiteral("headLimit"))) limit->stop();
    const auto target = requestTarget(head);
    if (!target || !handler_) {
        drop(socket);
        return;
    }
    Answer answer = handler_(*target);
    auto done = std::make_shared<bool>(false);
    // Both the written-out signal and an error can arrive for one answer, so the shared flag lets
    // only the first through. It is set before disconnectFromHost, which can itself emit further
    // signals. An error still runs the callback, so a browser that hangs up early does not leave
    // the sign-in waiting.
    auto finish = [this, socket, done, finished = answer.finished](const QString& error) {
        if (*done || closed_) return;
        *done = true;
        socket->disconnectFromHost();
        if (finished) finished(error);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [socket, finish] {
        // bytesWritten also comes for partial writes; only an empty buffer means the whole page
        // has left.
        if (socket->bytesToWrite() == 0) finish(QString());
    });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [socket, finish](QAbstractSocket::SocketError) { finish(socket->errorString()); });
    if (socket->write(answer.bytes) < 0) finish(socket->errorString());
}

// ---- RedirectWait -----------------------------------------------------------------------------------------

RedirectWait::RedirectWait(QString state, std::function<AppLanguage()> language)
    : state_(std::move(state)), language_(std::move(language)) {}

LoopbackRedirectServer::Answer RedirectWait::answer(const QUrl& target) {
    const auto flushed = [](const QString& error) {
        if (!error.isEmpty()) DesktopGoogleAuth::_log(QStringLiteral("could not finish the browser page: ") + error);
    };
    // Checked before the state, because a site icon request carries none and would otherwise count
    // as a mismatch and change the reason given at the time limit.
    if (isStrayRedirectRequest(target)) return {notFoundAnswer(), flushed};
    RedirectOutcome outcome = parseRedirect(target, state_);
    const AppLanguage language = language_ ? language_() : AppLanguage::ckb;
    if (const auto* failed = std::get_if<RedirectFailed>(&outcome); failed && failed->reason == u"state_mismatch") {
        // Not from our consent page: refused, and the real redirect can still come.
        mismatched_ = true;
        return {browserAnswer(outcome, language), flushed};
    }
    // The callback takes copies of the completer and the outcome instead of this object, and
    // completes only after the page is written, as the waiting coroutine shuts the server down
    // next.
    auto result = result_;
    return {browserAnswer(outcome, language), [flushed, result, outcome](const QString& error) mutable {
                flushed(error);
                result.complete(outcome);  // only the first completion counts
            }};
}

// Tells a silent wait from one where only foreign requests came: a single wrong state is enough to
// turn "timeout" into "state_mismatch".
RedirectFailed RedirectWait::timedOut() const {
    return RedirectFailed{mismatched_ ? QStringLiteral("state_mismatch") : QStringLiteral("timeout")};
}

// ---- DesktopGoogleAuth ------------------------------------------------------------------------------------

DesktopGoogleAuth::DesktopGoogleAuth(QString clientId, QString clientSecret, std::function<AppLanguage()> language)
    : DesktopGoogleAuth(std::move(clientId), std::move(clientSecret), std::move(language), Seams{}) {}

DesktopGoogleAuth::DesktopGoogleAuth(QString clientId, QString clientSecret, std::function<AppLanguage()> language,
                                     Seams seams)
    : clientId_(std::move(clientId)),
      clientSecret_(std::move(clientSecret)),
      language_(std::move(language)),
      seams_(std::move(seams)),
      http_(std::make_unique<QNetworkAccessManager>()) {
    // Empty seams get the real functions here, so idToken calls both without checking them.
    if (!seams_.launchInSystemBrowser) seams_.launchInSystemBrowser = &DesktopGoogleAuth::_launchInSystemBrowser;
    if (!seams_.bindLoopback) seams_.bindLoopback = &DesktopGoogleAuth::_bindLoopback;
}

DesktopGoogleAuth::~DesktopGoogleAuth() = default;

GoogleAvailability DesktopGoogleAuth::availability() const {
    return googleAvailability(QString(), runningGooglePlatform(), QString(), clientId_, clientSecret_);
}

bool DesktopGoogleAuth::_launchInSystemBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

// Port 0 asks the system for a free port, which idToken reads back through port(). The exception
// text becomes the detail of the "server_bind" failure.
void DesktopGoogleAuth::_bindLoopback(LoopbackRedirectServer& server) {
    if (!server.listen(0)) throw std::runtime_error(server.errorString().toStdString());
}

void DesktopGoogleAuth::_log(const QString& message) {
    qDebug().noquote() << QStringLiteral("[kivora.google.desktop] ") + message;
}

// Logs and reports the failure, then returns it instead of throwing, so each caller writes the
// throw and its control flow stays visible. The detail must hold no code, token or secret, because
// it travels with the failure.
GoogleSignInFailed DesktopGoogleAuth::_failed(const QString& reason, const QString& detail) const {
    GoogleSignInFailed failure(reason, detail);
    _log(failure.text());
    CrashReporting::recordNonFatal(std::make_exception_ptr(failure), QStringLiteral("google_desktop ") + reason);
    return failure;
}

QCoro::Task<std::optional<QString>> DesktopGoogleAuth::idToken() {
    if (availability() != GoogleAvailability::ready) throw GoogleUnavailable();
    QRandomGenerator& random = *QRandomGenerator::system();
    const PkcePair pkce = PkcePair::generate(random);
    // 16 random bytes, which come out as 22 characters. A redirect must bring this value back to
    // be accepted.
    const QString state = randomUrlToken(16, random);

    // Closed on every way out: the server's destructor drops any open connection.
    auto server = std::make_unique<LoopbackRedirectServer>();
    try {
        seams_.bindLoopback(*server);
    } catch (const std::exception& e) { throw _failed(QStringLiteral("server_bind"), QString::fromUtf8(e.what())); }
    // A replaced binder may return without raising and without listening, and there would be no
    // port to put in the address.
    if (!server->isListening()) throw _failed(QStringLiteral("server_bind"), server->errorString());

    const QString redirectUri = QStringLiteral("http://127.0.0.1:") + QString::number(server->port());
    const QUrl consent =
        googleAuthorizationUrl(pkce.challenge, redirectUri, state, clientId_, seams_.authorizationEndpoint);
    if (!seams_.launchInSystemBrowser(consent))
        throw _failed(QStringLiteral("browser_failed"), QStringLiteral("the system browser did not open"));

    const RedirectOutcome outcome = co_await _awaitRedirect(*server, state);
    // The port is no longer needed once the outcome is known, so it is freed before the window is
    // raised and the network request starts.
    server.reset();
    co_await DesktopWindow::bringToFront();  // whatever the outcome; it never fails

    if (std::holds_alternative<RedirectCancelled>(outcome)) {
        _log(QStringLiteral("the user said no on Google's page"));
        co_return std::nullopt;
    }
    if (const auto* failed = std::get_if<RedirectFailed>(&outcome)) throw _failed(failed->reason, kRefused);
    // OAuth requires the redirect address here to equal the one in the consent URL, so the same
    // string is passed on.
    co_return co_await _exchange(std::get<RedirectCode>(outcome).code, redirectUri, pkce.verifier);
}

// The server is held by reference and must outlive this coroutine; idToken keeps it in its own
// frame across the await. Three sources compete for the outcome: a decisive request, a server
// failure and the time limit. The first to complete it wins.
QCoro::Task<RedirectOutcome> DesktopGoogleAuth::_awaitRedirect(LoopbackRedirectServer& server, QString state) {
    auto wait = std::make_shared<RedirectWait>(std::move(state), language_);
    server.setHandler([wait](const QUrl& target) { return wait->answer(target); });
    QObject listening;  // every connection below ends with it
    QObject::connect(&server, &LoopbackRedirectServer::failed, &listening, [wait](const QString& error) {
        _log(QStringLiteral("the local server failed: ") + error);
        wait->complete(RedirectFailed{QStringLiteral("server_error")});
    });
    fw::AppTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &fw::AppTimer::timeout, &listening, [wait] { wait->complete(wait->timedOut()); });
    limit.start(seams_.redirectWait);
    const RedirectOutcome outcome = co_await wait->outcome();
    // A request still being read finds no handler from now on and is dropped without an answer.
    server.setHandler({});
    co_return outcome;
}

// Posts the code with the verifier as a form and returns the ID token, or throws "token_exchange"
// or "no_id_token". The strings are taken by value because they must survive the suspension.
QCoro::Task<QString> DesktopGoogleAuth::_exchange(QString code, QString redirectUri, QString verifier) {
    QNetworkRequest request(seams_.tokenEndpoint);
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Redirects are not followed, so the secret and code go to the configured endpoint alone; a
    // 302 falls outside 200 to 299 and ends as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::pair<const char*, QString> fields[] = {
        {"client_id", clientId_},
        {"client_secret", clientSecret_},
        {"code", code},
        {"code_verifier", verifier},
        {"grant_type", QStringLiteral("authorization_code")},
        {"redirect_uri", redirectUri},
    };
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += key;
        body += '=';
        body += formEncode(value);
    }

    // Deleted later: the reply may still be inside its own finished signal when this frame ends.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(http_->post(request, body),
                                                                         [](QNetworkReply* r) { r->deleteLater(); });
    bool timedOut = false;
    fw::AppTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &fw::AppTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        // Set before abort, which emits finished and so wakes the await below; the code after it
        // then knows why the reply ended.
        timedOut = true;
        r->abort();
    });
    limit.start(kExchangeLimit);
    // Waiting for a finished signal that has already been emitted would not end, hence the check.
    if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
    limit.stop();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray answer = reply->isOpen() ? reply->readAll() : QByteArray();
    nlohmann::json json;
    // Parsing without exceptions yields a discarded value for bad input, and an empty answer
    // leaves null. Neither is an object, so both skip the lookups below.
    if (!answer.isEmpty()) json = nlohmann::json::parse(answer.begin(), answer.end(), nullptr, false);
    const bool isObject = json.is_object();

    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (timedOut || !statusAttribute.isValid() || status < 200 || status > 299) {
        QString error;
        if (timedOut) error = QStringLiteral("timeout");
        else if (isObject && json.contains("error") && json["error"].is_string())
            error = QString::fromStdString(json["error"].get<std::string>());
        else error = networkErrorName(reply->error());
        const QString statusText =
            statusAttribute.isValid() && !timedOut ? QString::number(status) : QStringLiteral("-");
        // A 400 answer with {"error":"invalid_grant"} gives "status=400 error=invalid_grant". A
        // timeout gives "status=- error=timeout" even if a status had already arrived.
        throw _failed(QStringLiteral("token_exchange"),
                      QStringLiteral("status=") + statusText + QStringLiteral(" error=") + error);
    }
    if (isObject && json.contains("id_token") && json["id_token"].is_string()) {
        const auto token = QString::fromStdString(json["id_token"].get<std::string>());
        // An empty token counts as a missing one and falls through to the failure below.
        if (!token.isEmpty()) co_return token;
    }
    throw _failed(QStringLiteral("no_id_token"), QStringLiteral("the token answer carried no id_token"));
}
