#include "app/core/network/qt_transport.h"

#include "app/core/network/requests_in_flight.h"
#include "framework/platform/app_timer.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <utility>

namespace {

// Watches one reply: which phase it is in, the timer of that phase, and why it was aborted.
class ReplyWatch : public QObject {
public:
    enum class Phase { connect, send, receive };

    ReplyWatch(QNetworkReply* reply, const HttpRequest& request)
        : QObject(reply),
          reply_(reply),
          timeouts_(request.timeouts),
          hasBody_((request.body && !request.body->isEmpty()) || request.multipart),
          maxBytes_(request.responseType == ResponseType::bytes ? fw::limits::kMaxDownloadBytes
                                                                : fw::limits::kMaxJsonAnswerBytes) {
        timer_.setSingleShot(true);
        deadline_.setSingleShot(true);
        connect(&deadline_, &fw::AppTimer::timeout, this, [this] {
            fw::limits::logRefusal(fw::limits::Refusal::requestTooSlow);
            abortWith(FailureKind::receiveTimeout);
        });
        deadline_.start(timeouts_.total);
        connect(&timer_, &fw::AppTimer::timeout, this, [this] {
            abortWith(phase_ == Phase::connect ? FailureKind::connectTimeout
                      : phase_ == Phase::send  ? FailureKind::sendTimeout
                                               : FailureKind::receiveTimeout);
        });
        enter(Phase::connect);
        connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
            if (phase_ == Phase::connect) enter(Phase::connect);
        });
        connect(reply, &QNetworkReply::encrypted, this, [this] { connected(); });
        connect(reply, &QNetworkReply::uploadProgress, this,
                [this, cb = request.onSendProgress](qint64 sent, qint64 total) {
                    if (sent > 0) {
                        connected();
                        // The body is sent when all of it went out; requestSent comes after the first chunk already.
                        if (phase_ == Phase::send) enter(total > 0 && sent >= total ? Phase::receive : Phase::send);
                    }
                    if (cb) cb(sent, total);
                });
        connect(reply, &QNetworkReply::requestSent, this, [this] {
            connected();
            if (phase_ == Phase::send && !hasBody_) enter(Phase::receive);
        });
        auto receiving = [this] {
            if (phase_ != Phase::receive) enter(Phase::receive);
            else timer_.start(timeouts_.receive);
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, receiving] {
            receiving();
            // A declared length past the cap is refused before any of the body arrives.
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid()) refusePast(length.toLongLong());
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this, receiving](qint64 received, qint64) {
            receiving();
            refusePast(received);
        });
        connect(reply, &QNetworkReply::finished, this, [this] {
            timer_.stop();
            deadline_.stop();
        });
        if (request.cancelToken) {
            QPointer<ReplyWatch> self(this);
            cancelRegistration_ = request.cancelToken->onCancel([self] {
                if (self) self->abortWith(FailureKind::cancelled);
            });
        }
    }

    std::optional<FailureKind> abortedAs() const { return aborted_; }
    void cancel() { abortWith(FailureKind::cancelled); }
    bool tooLarge() const { return tooLarge_; }

private:
    void connected() {
        if (phase_ == Phase::connect) enter(Phase::send);
    }
    void enter(Phase p) {
        phase_ = p;
        timer_.start(p == Phase::connect ? timeouts_.connect : p == Phase::send ? timeouts_.send : timeouts_.receive);
    }
    void abortWith(FailureKind kind) {
        if (aborted_ || reply_->isFinished()) return;
        aborted_ = kind;
        timer_.stop();
        deadline_.stop();
        // A reply that has already failed finishes by itself: aborting it too makes Qt report a second error.
        if (reply_->error() == QNetworkReply::NoError) reply_->abort();
    }
    void refusePast(qint64 bytes) {
        if (bytes <= maxBytes_ || aborted_) return;
        fw::limits::logRefusal(fw::limits::Refusal::answerTooLarge);
        tooLarge_ = true;
        abortWith(FailureKind::other);
    }

    QNetworkReply* reply_;
    Timeouts timeouts_;
    bool hasBody_;
    qint64 maxBytes_;
    Phase phase_ = Phase::connect;
    fw::AppTimer timer_;  // the phase's limit, on the app clock
    fw::AppTimer deadline_;
    bool tooLarge_ = false;
    std::optional<FailureKind> aborted_;
    fw::CancelToken::Registration cancelRegistration_;  // dropped with the reply: the token may be the epoch's
};

FailureKind kindOfError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return FailureKind::certificateRefused;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return FailureKind::connectionFailed;
    case QNetworkReply::TimeoutError: return FailureKind::receiveTimeout;
    default: return FailureKind::other;
    }
}

// Errors of the content, protocol and server classes come with an HTTP answer.
bool carriesAnswer(QNetworkReply* reply) {
    const auto error = reply->error();
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
    if (error == QNetworkReply::NoError) return true;
    return error >= QNetworkReply::ContentAccessDenied && error != QNetworkReply::ProtocolFailure &&
           error != QNetworkReply::ProtocolUnknownError;
}

bool isHeaderSafeValue(const QByteArray& value) {
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

}  // namespace

bool ExtraTrust::appliesTo(const QUrl& url) const {
    return url.scheme() == QLatin1String("https") && url.host().toLower() == host && url.port(443) == port;
}

void ExtraTrust::applyTo(QNetworkRequest& request) const {
    if (roots.isEmpty() || !appliesTo(request.url())) return;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(roots);
    request.setSslConfiguration(tls);
}

std::optional<ExtraTrust> extraTrustFor(const QString& apiBase, const QByteArray& pem) {
    if (pem.trimmed().isEmpty()) return std::nullopt;
    const QUrl url(apiBase, QUrl::StrictMode);
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) return std::nullopt;
    const QList<QSslCertificate> roots = QSslCertificate::fromData(pem, QSsl::Pem);
    if (roots.isEmpty()) return std::nullopt;
    return ExtraTrust{url.host().toLower(), url.port(443), roots};
}

QtTransport::QtTransport(std::optional<ExtraTrust> trust)
    : nam_(std::make_unique<QNetworkAccessManager>()), trust_(std::move(trust)) {
    nam_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    nam_->setCookieJar(nullptr);
}

QtTransport::~QtTransport() {
    const auto running = std::exchange(running_, {});
    for (const auto& watch : running) {
        if (!watch) continue;
        // The awaiting frame resumes on a later turn, through the reply: keep the reply past the manager.
        auto* reply = static_cast<QObject*>(watch->parent());
        static_cast<ReplyWatch*>(watch.data())->cancel();
        reply->setParent(nullptr);
    }
}

QCoro::Task<RawResponse> QtTransport::send(const HttpRequest& request) {
    // A line break in a value would end its header on the wire and start another one.
    for (const auto& [name, value] : request.headers.list())
        if (!isHeaderSafeValue(value))
            throw TransportFailure(FailureKind::other, request, QStringLiteral("unsafe header value"));
    QNetworkRequest qr(QUrl(request.url, QUrl::StrictMode));
    qr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qr.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qr.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (trust_) trust_->applyTo(qr);
    qr.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    qr.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : request.headers.list()) qr.setRawHeader(name, value);

    QNetworkReply* reply = nullptr;
    if (request.multipart) {
        const MultipartFile& m = *request.multipart;
        auto* file = new QFile(m.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            throw TransportFailure(FailureKind::other, request, QStringLiteral("file unreadable"));
        }
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        auto quoted = [](const QString& s) {
            QByteArray b = s.toUtf8();
            b.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
            return b;
        };
        part.setRawHeader("Content-Disposition",
                          "form-data; name=\"" + quoted(m.fieldName) + "\"; filename=\"" + quoted(m.fileName) + "\"");
        part.setRawHeader("Content-Type", m.contentType);
        part.setBodyDevice(file);
        file->setParent(multi);
        multi->append(part);
        reply = nam_->sendCustomRequest(qr, request.method, multi);
        multi->setParent(reply);
    } else if (request.body) {
        reply = nam_->sendCustomRequest(qr, request.method, *request.body);
    } else if (request.method == "GET") {
        reply = nam_->get(qr);
    } else {
        reply = nam_->sendCustomRequest(qr, request.method);
    }
    requests_in_flight::track(reply);
    auto* watch = new ReplyWatch(reply, request);
    running_.removeIf([](const QPointer<QObject>& w) { return w.isNull(); });
    running_.append(watch);
    QPointer<QNetworkReply> guard(reply);
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });

    // The server answered, so this says nothing about the connection: a network error of its own.
    if (watch->tooLarge()) throw TransportFailure(FailureKind::other, request, ApiException::networkError());
    if (auto aborted = watch->abortedAs()) throw TransportFailure(*aborted, request);
    if (!carriesAnswer(reply)) throw TransportFailure(kindOfError(reply->error()), request);

    RawResponse out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) out.headers.add(name, value);
    out.body = reply->readAll();
    co_return out;
}
