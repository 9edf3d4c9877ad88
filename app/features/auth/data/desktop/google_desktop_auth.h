#pragma once
// The desktop Google sign-in: the consent page in the system browser, the redirect on a one-shot server on
// 127.0.0.1, a page for the browser, the window raised, and the code exchanged with PKCE for the ID token.
// Nothing is stored, and neither the code, the verifier, the state, the secret nor a token is ever logged.
#include "app/core/l10n/app_language.h"
#include "app/features/auth/data/desktop/google_desktop_flow.h"
#include "app/features/auth/data/google_auth.h"
#include "framework/async/completer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QTcpSocket;

// Google's token endpoint.
inline constexpr char kGoogleTokenEndpoint[] = "https://oauth2.googleapis.com/token";

// A one-shot HTTP server on the IPv4 loopback address. Any local process can reach its port, so each request is
// treated as outside input: its head (at most 8 KiB, read within the per-connection limit) is all that is read,
// the body is ignored, one answer is written and the connection closed. An oversized or slow head is closed
// without an answer and never reaches the handler. At most kMaxConnections are open at once; one more is closed
// at once.
class LoopbackRedirectServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxHeadBytes = 8 * 1024;
    static constexpr std::chrono::milliseconds kConnectionLimit{10'000};
    static constexpr qsizetype kMaxConnections = 16;

    // The answer to one request, and what runs once it has been written out (with the error text when writing it
    // failed, else empty).
    struct Answer {
        QByteArray bytes;
        std::function<void(const QString& error)> finished;
    };
    // Given the request target (path and query, as sent).
    using Handler = std::function<Answer(const QUrl& target)>;

    explicit LoopbackRedirectServer(QObject* parent = nullptr);
    ~LoopbackRedirectServer() override;

    // Binds 127.0.0.1 on the given port (0: a free one). False with errorString() when it cannot.
    bool listen(quint16 port = 0);
    QString errorString() const;
    quint16 port() const;
    bool isListening() const;
    // Stops listening and drops every open connection; no handler or finished callback runs after it.
    void close();

    void setHandler(Handler handler) { handler_ = std::move(handler); }

signals:
    // The server itself failed (accepting a connection).
    void failed(const QString& error);

private:
    void accept();
    void read(QTcpSocket* socket);
    void drop(QTcpSocket* socket);

    QTcpServer server_;
    Handler handler_;
    QList<QPointer<QTcpSocket>> connections_;
    bool closed_ = false;
};

// The wait for the redirect: answers every request and keeps the outcome of the first decisive one. A stray
// request (no "code", "error" or "state", such as a site icon) gets 404 and changes nothing. Any local process
// can reach the port, so a request without the expected state gets the 400 page and changes nothing either; only
// a request carrying the state is decisive. It gets its page, and only once that page is written out does the
// outcome complete. Later decisive requests still get their page but change nothing.
class RedirectWait {
public:
    RedirectWait(QString state, std::function<AppLanguage()> language);

    LoopbackRedirectServer::Answer answer(const QUrl& target);
    // Completes the outcome unless it already is (the server's failure, the time limit).
    void complete(RedirectOutcome outcome) { result_.complete(std::move(outcome)); }
    bool isCompleted() const { return result_.isCompleted(); }
    QCoro::Task<RedirectOutcome> outcome() const { return result_.wait(); }
    // The outcome when the time limit passes: "state_mismatch" once a request with another state came, else
    // "timeout".
    RedirectFailed timedOut() const;

private:
    QString state_;
    bool mismatched_ = false;
    std::function<AppLanguage()> language_;
    fw::Completer<RedirectOutcome> result_;
};

class DesktopGoogleAuth : public GoogleAuth {
public:
    static constexpr std::chrono::milliseconds kRedirectWait{300'000};
    static constexpr std::chrono::milliseconds kExchangeLimit{30'000};

    using Launcher = std::function<bool(const QUrl&)>;
    // Binds the server, or raises an error whose text says why.
    using Binder = std::function<void(LoopbackRedirectServer&)>;

    // What tests replace: Google's two endpoints (loopback fakes), the browser launcher, the binder and the wait.
    struct Seams {
        QUrl authorizationEndpoint{QString::fromLatin1(kGoogleAuthorizationEndpoint)};
        QUrl tokenEndpoint{QString::fromLatin1(kGoogleTokenEndpoint)};
        Launcher launchInSystemBrowser;
        Binder bindLoopback;
        std::chrono::milliseconds redirectWait = kRedirectWait;
    };

    DesktopGoogleAuth(QString clientId, QString clientSecret, std::function<AppLanguage()> language);
    // Tests only: other endpoints, launcher, binder or wait (empty functions keep the real ones).
    DesktopGoogleAuth(QString clientId, QString clientSecret, std::function<AppLanguage()> language, Seams seams);
    ~DesktopGoogleAuth() override;

    GoogleAvailability availability() const override;
    QCoro::Task<std::optional<QString>> idToken() override;

    // The real launcher and binder.
    static bool _launchInSystemBrowser(const QUrl& url);
    static void _bindLoopback(LoopbackRedirectServer& server);
    // Writes "[kivora.google.desktop] " + message to the debug log.
    static void _log(const QString& message);

private:
    QCoro::Task<RedirectOutcome> _awaitRedirect(LoopbackRedirectServer& server, QString state);
    QCoro::Task<QString> _exchange(QString code, QString redirectUri, QString verifier);
    GoogleSignInFailed _failed(const QString& reason, const QString& detail) const;

    QString clientId_;
    QString clientSecret_;
    std::function<AppLanguage()> language_;
    Seams seams_;
    std::unique_ptr<QNetworkAccessManager> http_;
};
