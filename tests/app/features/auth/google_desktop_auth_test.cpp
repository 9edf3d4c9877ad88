/*
 * Runs the desktop Google sign-in from start to end on loopback: the flow listens for a redirect,
 * hands a consent URL to the launcher, waits for the browser and trades the code for an id_token.
 * Flow supplies the fakes around it, and Browser plays the browser over a plain socket. Tests call
 * idToken() without waiting for it, act as the browser meanwhile, and then collect the result with
 * runTask or failureReason. A sign-in ends with a token, with no value when the user declines, or
 * with GoogleSignInFailed carrying a reason and a detail. The last test drives RedirectWait
 * directly, without sockets.
 */
#include "app/features/auth/data/desktop/google_desktop_auth.h"
#include "app/core/crash/crash_reporting.h"
#include "app/core/platform/desktop_window.h"
#include "app/features/auth/data/google_auth.h"
#include "framework/channel/method_channel.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/google_oauth.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fake_api::Answer;
using testing_support::LogCapture;
using testing_support::runTask;

const QString kClientId = QStringLiteral("12345678901-abcdefghijklmnopqrstuvwxyz012345.apps.example");
// The tests search the log for this exact text, so it has to be something that would not appear
// there by chance.
const QString kSecret = QStringLiteral("fake-secret-0123456789abcdefghijklmn");
const QString kEmail = QStringLiteral("shilan@example.com");

// A browser's one request: connects, sends the head, and keeps what comes back until the server closes.
struct Browser {
    // The handlers below capture this, so a Browser must not move; visit and the list of held
    // connections keep theirs behind unique_ptr.
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    Browser(quint16 port, const QByteArray& head) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        // A close by the server is reported as this error and as disconnected, and either is
        // enough. A connection that is refused gives neither, so waitClosed would run to its
        // limit.
        QObject::connect(&socket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) closed = true;
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
        // The socket is still connecting here; Qt buffers the bytes and sends them once the
        // connection stands.
        socket.write(head);
    }
    static QByteArray get(const QUrl& url) {
        return "GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
               " HTTP/1.1\r\nHost: " + url.authority().toLatin1() + "\r\nAccept: text/html\r\n\r\n";
    }
    // Keeps the event loop running while it waits, for at most ten seconds, so that the socket
    // signals can arrive.
    bool waitClosed() {
        return QTest::qWaitFor([this] { return closed; }, 10000);
    }
    // "HTTP/1.1 " is nine characters long, so the three after it are the code, as in "HTTP/1.1
    // 404". Anything else, including an empty answer, gives 0.
    int status() const { return received.startsWith("HTTP/1.1 ") ? received.mid(9, 3).toInt() : 0; }
    // Needs an answer whose head has ended, because the body is taken from after the first blank
    // line.
    QString body() const { return QString::fromUtf8(received.mid(received.indexOf("\r\n\r\n") + 4)); }
};

// Sends a request to the redirect server and returns once the answer is complete.
std::unique_ptr<Browser> visit(const QUrl& url) {
    auto b = std::make_unique<Browser>(quint16(url.port()), Browser::get(url));
    // A timeout marks the test as failed but still returns the browser, since a function with a
    // result cannot use ASSERT.
    EXPECT_TRUE(b->waitClosed()) << url.toString().toStdString();
    return b;
}

// True only if the system reports a refused connection, which shows that the redirect server has
// stopped listening. A connection that succeeds ends the wait early with false, and so does
// reaching the five-second limit.
bool refusesConnections(quint16 port) {
    QTcpSocket probe;
    bool refused = false;
    QObject::connect(&probe, &QTcpSocket::errorOccurred,
                     [&](QAbstractSocket::SocketError e) { refused = e == QAbstractSocket::ConnectionRefusedError; });
    probe.connectToHost(QHostAddress::LocalHost, port);
    return QTest::qWaitFor([&] { return refused || probe.state() == QAbstractSocket::ConnectedState; }, 5000) &&
           refused;
}

// One flow with its fakes: Google's token endpoint on loopback, the window channel's host side and the launcher.
struct Flow {
    // The fakes are declared before auth, so they outlive it. Several callbacks capture this, so a
    // Flow has to stay where it was built.
    fake_api::FakeApiServer tokenServer;
    fake_api::GoogleOAuth google{kClientId, kSecret};
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    // Counts the bringToFront calls that reach the window channel.
    int raises = 0;
    // The value of raises at the moment the browser was launched; -1 means that the launcher was
    // not called.
    int raisesAtLaunch = -1;
    // Empty until the launcher is called, so an empty URL proves that no browser was opened.
    QUrl consent;
    bool launcherOpens = true;
    // A test that replaces an endpoint or the bind step here calls makeAuth again to build auth
    // with the change.
    DesktopGoogleAuth::Seams seams;
    std::unique_ptr<DesktopGoogleAuth> auth;
    AppLanguage language = AppLanguage::en;

    explicit Flow(QString secret = kSecret) {
        // Pending crash reports are shared by the whole process. Clearing them here and in the
        // destructor keeps crashReasons() to what this flow reported.
        CrashReporting::resetForTests();
        // The window code gets a pointer to a member of this object, so the destructor has to take
        // it back before the channel goes away.
        DesktopWindow::setChannel(&channel.app());
        channel.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            if (call.method == u"bringToFront") ++raises;
            reply.success(true);
        });
        // Started before the endpoint below is built from its address.
        EXPECT_TRUE(tokenServer.start());
        // Answers the token requests for which a test has not scripted an answer of its own.
        tokenServer.setHandler([this](const fake_api::RecordedRequest& r) { return google.handle(r); });
        seams.tokenEndpoint = QUrl(tokenServer.origin() + QStringLiteral("/token"));
        // Stores the URL where a real launcher would open it. Returning false plays a system whose
        // browser did not open.
        seams.launchInSystemBrowser = [this](const QUrl& url) {
            consent = url;
            raisesAtLaunch = raises;
            return launcherOpens;
        };
        makeAuth(std::move(secret));
    }
    ~Flow() {
        DesktopWindow::setChannel(nullptr);
        CrashReporting::resetForTests();
    }
    // An empty secret makes the sign-in count as not configured. The language is passed as a
    // callback, so a test can still change it after this.
    void makeAuth(QString secret = kSecret) {
        auth = std::make_unique<DesktopGoogleAuth>(
            kClientId, std::move(secret), [this] { return language; }, seams);
    }
    QString param(const char* key) const {
        return QUrlQuery(consent).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    QUrl redirect() const { return QUrl(param("redirect_uri")); }
    // Replaces the whole query, so the caller has to add the state itself if the request is meant
    // to carry it.
    QUrl redirectWith(const QString& query) const {
        QUrl u = redirect();
        u.setQuery(query);
        return u;
    }
    QStringList crashReasons() const {
        QStringList out;
        for (const auto& [error, reason] : CrashReporting::pending()) out << reason;
        return out;
    }
};

// No value means that the task ended without GoogleSignInFailed, whether it gave a token or the
// user declined; detail is then left as it was. Other exceptions pass through.
std::optional<QString> failureReason(QCoro::Task<std::optional<QString>> task, QString* detail = nullptr) {
    try {
        runTask(std::move(task));
    } catch (const GoogleSignInFailed& e) {
        if (detail) *detail = e.detail().value_or(QString());
        return e.reason();
    }
    return std::nullopt;
}

// Checks which of the ids each platform needs, then the desktop class and the text form of the
// error.
TEST(GoogleAvailability, FollowsThePlatformTable) {
    using enum GoogleAvailability;
    using P = GooglePlatform;
    const QString x = QStringLiteral("x");
    struct Case {
        QString mobile;
        P platform;
        QString server, id, secret;
        GoogleAvailability expected;
    };
    // Android needs the server id, and a desktop id and secret do not replace it. iOS is hidden
    // without the mobile id and not configured without the server id. Windows needs both id and
    // secret and ignores the first two, and other platforms stay hidden even with everything set.
    const Case cases[] = {
        {{}, P::android, x, {}, {}, ready},
        {{}, P::android, {}, x, x, notConfigured},
        {{}, P::iOS, x, {}, {}, hidden},
        {x, P::iOS, {}, {}, {}, notConfigured},
        {x, P::iOS, x, {}, {}, ready},
        {{}, P::windows, {}, x, x, ready},
        {x, P::windows, x, x, {}, notConfigured},
        {{}, P::windows, {}, {}, x, notConfigured},
        {x, P::other, x, x, x, hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.platform));
        EXPECT_EQ(googleAvailability(c.mobile, c.platform, c.server, c.id, c.secret), c.expected);
    }
    // This build runs the desktop row.
    EXPECT_EQ(DesktopGoogleAuth(kClientId, kSecret, {}).availability(), ready);
    EXPECT_EQ(DesktopGoogleAuth(kClientId, {}, {}).availability(), notConfigured);
    // The detail follows the reason after a colon, and is left out when there is none.
    EXPECT_EQ(GoogleSignInFailed(QStringLiteral("no_code")).text(), "GoogleSignInFailed(no_code)");
    EXPECT_EQ(GoogleSignInFailed(QStringLiteral("timeout"), QStringLiteral("the redirect was refused")).text(),
              "GoogleSignInFailed(timeout: the redirect was refused)");
}

// A missing secret raises its own exception type, not GoogleSignInFailed, and does so before the
// launcher or the window is touched.
TEST(DesktopGoogleAuth, NotConfiguredRaisesUnavailableWithoutOpeningAnything) {
    Flow f{QString()};
    EXPECT_THROW(runTask(f.auth->idToken()), GoogleUnavailable);
    EXPECT_TRUE(f.consent.isEmpty());
    EXPECT_EQ(f.raises, 0);
}

// The complete successful path, checked at each step: the consent URL, a stray request, the
// redirect, the page, the exchange, the closed port and the log.
TEST(DesktopGoogleAuth, SignsInAfterAStrayRequestAndLeavesNoSecretInTheLog) {
    // Declared before the flow, so that the log is captured from its first step.
    LogCapture log;
    Flow f;
    f.language = AppLanguage::ar;
    // The task runs at once up to its wait for the browser, so the consent URL is already there on
    // the next line.
    auto task = f.auth->idToken();
    ASSERT_TRUE(f.consent.isValid());
    EXPECT_EQ(f.consent.host(), "accounts.google.com");
    EXPECT_EQ(f.param("client_id"), kClientId);
    EXPECT_EQ(f.param("state").size(), 22);
    // The length of a SHA-256 digest in base64url without padding: 256 bits at 6 bits per
    // character are 42.7, so 43 characters.
    EXPECT_EQ(f.param("code_challenge").size(), 43);
    const QUrl redirect = f.redirect();
    EXPECT_EQ(redirect.scheme(), "http");
    EXPECT_EQ(redirect.host(), "127.0.0.1");
    EXPECT_TRUE(redirect.path().isEmpty());
    // Zero and not -1: the launcher did run, and the window had not been raised before it.
    EXPECT_EQ(f.raisesAtLaunch, 0);

    // The browser asks for the site icon first: 404 without a body, and the wait goes on.
    QUrl icon = redirect;
    icon.setPath(QStringLiteral("/favicon.ico"));
    auto iconVisit = visit(icon);
    EXPECT_EQ(iconVisit->status(), 404);
    EXPECT_TRUE(iconVisit->body().isEmpty());
    EXPECT_EQ(f.raises, 0);

    // Google sends the browser back, here on another path with the same result.
    QUrl back = f.google.consent(f.consent, kEmail);
    back.setPath(QStringLiteral("/callback"));
    auto page = visit(back);
    EXPECT_EQ(page->status(), 200);
    EXPECT_TRUE(page->received.contains("cache-control: no-store\r\n"));
    EXPECT_TRUE(page->received.contains("connection: close\r\n"));
    // The page takes its language and text direction from the language set after the flow was
    // built.
    EXPECT_TRUE(page->body().contains(u"<html lang=\"ar\" dir=\"rtl\">"));

    // The fake puts the address from the consent step into its token, so this value shows that the
    // right code was exchanged.
    EXPECT_EQ(runTask(std::move(task)), std::optional<QString>(QStringLiteral("demo:") + kEmail));
    // One raise in total, from the redirect; the icon request caused none.
    EXPECT_EQ(f.raises, 1);
    ASSERT_EQ(f.tokenServer.requests().size(), 1);
    const auto& exchange = f.tokenServer.requests()[0];
    EXPECT_EQ(exchange.header("Accept"), QByteArray("application/json"));
    // The client's credentials travel as form fields, as the list below shows, so there must be no
    // Authorization header.
    EXPECT_FALSE(exchange.header("Authorization").has_value());
    EXPECT_EQ(f.google.lastFields(),
              (QStringList{"client_id", "client_secret", "code", "code_verifier", "grant_type", "redirect_uri"}));
    // The redirect server lives for one sign-in, and its port is closed once the result is in.
    EXPECT_TRUE(refusesConnections(quint16(redirect.port())));

    // Nothing secret reached the log: not the code, the state, the verifier's challenge, the secret or the token.
    const QString code = QUrlQuery(back).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString all = log.lines().join(u'\n');
    for (const QString& secret : {code, f.param("state"), f.param("code_challenge"), kSecret, QStringLiteral("demo:")})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
    EXPECT_TRUE(f.crashReasons().isEmpty());
}

// Each redirect here carries the right state but no code, so it ends the wait at once and nothing
// is sent to the token endpoint.
TEST(DesktopGoogleAuth, RedirectsThatEndTheWaitWithoutACode) {
    struct Case {
        const char* name;
        // A function, because the state is not known until the flow has started.
        std::function<QString(const QString& state)> query;
        std::optional<QString> reason;  // none: the user declined
    };
    const Case cases[] = {
        {"declined", [](const QString& s) { return QStringLiteral("error=access_denied&state=") + s; }, std::nullopt},
        {"another error", [](const QString& s) { return QStringLiteral("error=invalid_scope&state=") + s; },
         QStringLiteral("google_invalid_scope")},
        {"no code", [](const QString& s) { return QStringLiteral("state=") + s; }, QStringLiteral("no_code")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new flow for each row, so that the counters, the crash reports and the port start
        // over.
        Flow f;
        auto task = f.auth->idToken();
        const auto port = quint16(f.redirect().port());
        auto page = visit(f.redirectWith(c.query(f.param("state"))));
        EXPECT_EQ(page->status(), 400);
        EXPECT_TRUE(page->body().contains(u"lang=\"en\" dir=\"ltr\""));
        QString detail;
        // Declining is no failure, so idToken gives no value and does not throw. Another error
        // becomes the reason with a prefix: invalid_scope turns into google_invalid_scope.
        EXPECT_EQ(failureReason(std::move(task), &detail), c.reason);
        if (c.reason) {
            EXPECT_EQ(detail, "the redirect was refused");
            EXPECT_EQ(f.crashReasons(), QStringList{QStringLiteral("google_desktop ") + *c.reason});
        }
        // The window comes forward here as well, because the user is in the browser and the
        // sign-in is over.
        EXPECT_EQ(f.raises, 1);
        EXPECT_EQ(f.google.exchanges(), 0);
        EXPECT_TRUE(refusesConnections(port));
    }
}

TEST(DesktopGoogleAuth, ARequestWithoutTheStateIsRefusedAndTheWaitGoesOn) {
    // Any local process can find the port; what it sends must not end the user's sign-in.
    const QString forged[] = {
        QStringLiteral("code=4/abc&state=forged"),
        QStringLiteral("error=access_denied&state=forged"),  // the state check comes first: no cancellation
        QStringLiteral("code=4/abc"),
        QStringLiteral("state="),
    };
    // The flow's time limits run on this clock, so they cannot pass until a test advances it. It
    // is declared outside both blocks, so it is there before either flow and outlives them.
    fw::ManualClock clock;
    {
        Flow f;
        auto task = f.auth->idToken();
        for (const QString& query : forged) {
            auto page = visit(f.redirectWith(query));
            EXPECT_EQ(page->status(), 400) << query.toStdString();
            // The match stops before the apostrophe, so it holds however the page writes that
            // character.
            EXPECT_TRUE(page->body().contains(u"<h1>Sign-in wasn")) << query.toStdString();
        }
        // Lets pending work run first; otherwise a raise that was still queued would go unnoticed.
        testing_support::drainEvents();
        EXPECT_EQ(f.raises, 0);  // still waiting
        // The same flow still accepts the genuine redirect after four forged ones.
        EXPECT_EQ(visit(f.google.consent(f.consent, kEmail))->status(), 200);
        EXPECT_EQ(runTask(std::move(task)), std::optional<QString>(QStringLiteral("demo:") + kEmail));
        EXPECT_TRUE(f.crashReasons().isEmpty());
    }
    {
        // Without Google's redirect the time limit ends the wait, as a refused redirect.
        Flow f;
        auto task = f.auth->idToken();
        const auto port = quint16(f.redirect().port());
        EXPECT_EQ(visit(f.redirectWith(forged[0]))->status(), 400);
        // The forged visit did not end the wait, but it changes what the time limit reports:
        // state_mismatch, where a wait without such a request reports timeout.
        clock.advance(DesktopGoogleAuth::kRedirectWait);
        QString detail;
        EXPECT_EQ(failureReason(std::move(task), &detail), QStringLiteral("state_mismatch"));
        EXPECT_EQ(detail, "the redirect was refused");
        EXPECT_EQ(f.crashReasons(), QStringList{"google_desktop state_mismatch"});
        EXPECT_EQ(f.raises, 1);
        EXPECT_EQ(f.google.exchanges(), 0);
        EXPECT_TRUE(refusesConnections(port));
    }
}

// Fills the redirect server to its limit, shows that even the genuine redirect is then dropped,
// and that it works again once the limit on each connection has freed the places.
TEST(DesktopGoogleAuth, ConnectionsPastSixteenAtOnceAreClosedUnanswered) {
    fw::ManualClock clock;
    Flow f;
    auto task = f.auth->idToken();
    const auto port = quint16(f.redirect().port());
    // Heads that never end hold their connections until the per-connection limit.
    std::vector<std::unique_ptr<Browser>> held;
    for (qsizetype i = 0; i < LoopbackRedirectServer::kMaxConnections; ++i)
        held.push_back(std::make_unique<Browser>(port, "GET /?st"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(held.begin(), held.end(),
                               [](const auto& b) { return b->socket.state() == QAbstractSocket::ConnectedState; });
        },
        5000));
    // A socket counts as connected once the system has accepted it, perhaps before the server has
    // seen it. Running the events lets the server take these connections before one more arrives.
    testing_support::drainEvents();

    const QUrl back = f.google.consent(f.consent, kEmail);
    Browser refused(port, Browser::get(back));
    EXPECT_TRUE(refused.waitClosed());
    // Closed without a single byte, so the code in the URL is not used up and the same URL
    // succeeds below.
    EXPECT_TRUE(refused.received.isEmpty());
    EXPECT_EQ(f.google.exchanges(), 0);

    // Ends the held connections by time, which makes room for the next visit.
    clock.advance(LoopbackRedirectServer::kConnectionLimit);
    for (const auto& b : held) EXPECT_TRUE(b->waitClosed());
    EXPECT_EQ(visit(back)->status(), 200);
    EXPECT_EQ(runTask(std::move(task)), std::optional<QString>(QStringLiteral("demo:") + kEmail));
}

// In these cases the browser already has its success page when the token exchange goes wrong, so
// the failure can be reported only in the app.
TEST(DesktopGoogleAuth, TokenAnswersThatFailAfterTheBrowserWasToldToReturn) {
    struct Case {
        const char* name;
        std::optional<Answer> answer;  // none: the fake Google's own answer
        bool reuseCode;
        bool nobodyAnswers;
        QString reason, detail;
    };
    // For an exchange without a usable answer the detail holds the HTTP status, or "-" if there
    // was none, and the error named in the answer or else Qt's name for the network error. An
    // id_token that is empty or not a text counts as missing, even with status 200.
    const Case cases[] = {
        {"invalid_grant", std::nullopt, true, false, QStringLiteral("token_exchange"),
         QStringLiteral("status=400 error=invalid_grant")},
        {"no answer", std::nullopt, false, true, QStringLiteral("token_exchange"),
         QStringLiteral("status=- error=ConnectionRefusedError")},
        {"server error without JSON", Answer{502, {}, "Bad Gateway"}, false, false, QStringLiteral("token_exchange"),
         QStringLiteral("status=502 error=UnknownServerError")},
        {"empty id_token", Answer::json(200, {{"access_token", "a"}, {"id_token", ""}}), false, false,
         QStringLiteral("no_id_token"), QStringLiteral("the token answer carried no id_token")},
        {"id_token not a text", Answer::json(200, {{"id_token", 7}}), false, false, QStringLiteral("no_id_token"),
         QStringLiteral("the token answer carried no id_token")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Flow f;
        if (c.answer) f.tokenServer.script("POST", QStringLiteral("/token"), *c.answer);
        // The port is one where nothing listens, and auth has to be built again to use it.
        if (c.nobodyAnswers) {
            f.seams.tokenEndpoint.setPort(fake_api::FakeApiServer::closedPort());
            f.makeAuth();
        }
        auto task = f.auth->idToken();
        QUrl back = f.google.consent(f.consent, kEmail);
        if (c.reuseCode) {  // the code was already spent: Google refuses it
            const auto code = QUrlQuery(back).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
            // Spends the code by calling the fake directly, so the flow's own exchange is the
            // second use and gets invalid_grant.
            f.google.handle({"POST",
                             "/token",
                             {},
                             {{"Content-Type", "application/x-www-form-urlencoded"}},
                             "client_id=" + formEncode(kClientId) + "&client_secret=" + formEncode(kSecret) +
                                 "&code=" + formEncode(code) + "&grant_type=authorization_code"});
        }
        EXPECT_EQ(visit(back)->status(), 200);  // the page said "return" before the exchange ran
        QString detail;
        EXPECT_EQ(failureReason(std::move(task), &detail), c.reason);
        EXPECT_EQ(detail, c.detail);
        // The crash report carries the reason alone, while the log line checked below has the
        // detail as well.
        EXPECT_EQ(f.crashReasons(), QStringList{QStringLiteral("google_desktop ") + c.reason});
        EXPECT_TRUE(log.lines().contains(QStringLiteral("[kivora.google.desktop] GoogleSignInFailed(") + c.reason +
                                         QStringLiteral(": ") + c.detail + QStringLiteral(")")));
        EXPECT_FALSE(log.lines().join(u'\n').contains(kSecret));
        EXPECT_EQ(f.raises, 1);
    }
}

// Covers three limits that run on the clock, for one connection, for the wait and for the
// exchange, and the limit on the size of a request head.
TEST(DesktopGoogleAuth, TheWaitAndTheExchangeAreBoundedOnTheAppClock) {
    fw::ManualClock clock;
    {
        Flow f;
        auto task = f.auth->idToken();
        const auto port = quint16(f.redirect().port());
        // A head that never completes is closed after the per-connection limit, without an answer or an outcome.
        Browser slow(port, "GET /?code=abc&st");
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.socket.state() == QAbstractSocket::ConnectedState; }, 5000));
        // The server has to take the connection before the clock moves, or its limit would begin
        // only after the advance.
        testing_support::drainEvents();
        clock.advance(LoopbackRedirectServer::kConnectionLimit);
        EXPECT_TRUE(slow.waitClosed());
        EXPECT_TRUE(slow.received.isEmpty());
        // So is a head past 8 KiB.
        Browser big(port, "GET /?pad=" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n");
        // No clock step is needed here: more than 9000 bytes are over the limit of 8192, so size
        // alone closes it.
        EXPECT_TRUE(big.waitClosed());
        EXPECT_TRUE(big.received.isEmpty());
        EXPECT_EQ(f.raises, 0);

        clock.advance(DesktopGoogleAuth::kRedirectWait);
        // The reason is timeout and not state_mismatch: a head that was cut off does not count as
        // a request with a wrong state, even though one had begun with a code.
        EXPECT_EQ(failureReason(std::move(task)), QStringLiteral("timeout"));
        EXPECT_EQ(f.raises, 1);
        EXPECT_TRUE(refusesConnections(port));
    }
    {
        Flow f;
        auto gate = std::make_shared<fake_api::Gate>();
        Answer held = Answer::json(200, {{"id_token", "late"}});
        // Holds the answer back until the gate is released, so the exchange stays open for as long
        // as the test needs.
        held.gate = gate;
        f.tokenServer.script("POST", QStringLiteral("/token"), held);
        auto task = f.auth->idToken();
        EXPECT_EQ(visit(f.google.consent(f.consent, kEmail))->status(), 200);
        // The exchange must be under way before the clock moves, so that it is its own limit that
        // runs out.
        ASSERT_TRUE(f.tokenServer.waitForRequests(1));
        clock.advance(DesktopGoogleAuth::kExchangeLimit);
        QString detail;
        EXPECT_EQ(failureReason(std::move(task), &detail), QStringLiteral("token_exchange"));
        EXPECT_EQ(detail, "status=- error=timeout");
        // Released after the outcome has been checked, so the token "late" cannot take part in it.
        gate->release();
    }
}

// If the browser never opens or the port cannot be bound, the user has not left the app, so the
// window is not brought forward.
TEST(DesktopGoogleAuth, FailuresBeforeTheWaitNeverRaiseTheWindow) {
    {
        Flow f;
        f.launcherOpens = false;
        f.makeAuth();
        QString detail;
        EXPECT_EQ(failureReason(f.auth->idToken(), &detail), QStringLiteral("browser_failed"));
        EXPECT_EQ(detail, "the system browser did not open");
        // The server was already listening when the launcher ran, since the consent URL holds its
        // port. The failure has to close it again.
        EXPECT_TRUE(refusesConnections(quint16(f.redirect().port())));
        EXPECT_EQ(f.raises, 0);
    }
    {
        QTcpServer taken;
        ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
        Flow f;
        // Makes the redirect server listen on a port that is in use; the exception thrown here
        // reaches the caller as the reason server_bind.
        f.seams.bindLoopback = [port = taken.serverPort()](LoopbackRedirectServer& s) {
            if (!s.listen(port)) throw std::runtime_error(s.errorString().toStdString());
        };
        f.makeAuth();
        QString detail;
        EXPECT_EQ(failureReason(f.auth->idToken(), &detail), QStringLiteral("server_bind"));
        // The text comes from the system and can differ between machines, so it is only checked
        // for being there.
        EXPECT_FALSE(detail.isEmpty());
        // Binding comes before the launch, so no browser was opened.
        EXPECT_TRUE(f.consent.isEmpty());
        EXPECT_EQ(f.raises, 0);
        EXPECT_EQ(f.crashReasons(), QStringList{"google_desktop server_bind"});
    }
}

// answer() gives the page for one request together with a finished callback, to be called when the
// page has been written. The decision is taken in the first step, but the wait completes only in
// the second.
TEST(RedirectWait, TheFirstDecisiveRequestWinsOnceItsPageIsWritten) {
    RedirectWait wait(QStringLiteral("s1"), [] { return AppLanguage::en; });
    auto stray = wait.answer(QUrl(QStringLiteral("/favicon.ico")));
    EXPECT_TRUE(stray.bytes.startsWith("HTTP/1.1 404"));
    stray.finished({});
    EXPECT_FALSE(wait.isCompleted());
    // Tells what a timeout would report at this point without ending the wait, so it can be asked
    // again below.
    EXPECT_EQ(wait.timedOut(), RedirectFailed{QStringLiteral("timeout")});
    auto forged = wait.answer(QUrl(QStringLiteral("/?state=s2&code=c0")));
    EXPECT_TRUE(forged.bytes.startsWith("HTTP/1.1 400"));
    forged.finished({});
    EXPECT_FALSE(wait.isCompleted());
    // The forged request has changed the reason from timeout to state_mismatch, yet the wait is
    // still open.
    EXPECT_EQ(wait.timedOut(), RedirectFailed{QStringLiteral("state_mismatch")});

    auto first = wait.answer(QUrl(QStringLiteral("/?state=s1&code=c1")));
    EXPECT_TRUE(first.bytes.startsWith("HTTP/1.1 200"));
    EXPECT_FALSE(wait.isCompleted());  // not before the page is out
    // The state is right, but the first request has already claimed the wait, so this one is
    // refused although nothing is completed yet.
    auto second = wait.answer(QUrl(QStringLiteral("/?state=s1&error=access_denied")));
    EXPECT_TRUE(second.bytes.startsWith("HTTP/1.1 400"));
    {
        LogCapture log;
        // Completes the wait with c1 in spite of the write error, because the code is valid
        // whether or not the page reached the browser.
        first.finished(QStringLiteral("Connection reset"));  // a failed flush is logged and otherwise ignored
        EXPECT_EQ(log.lines(),
                  QStringList{"[kivora.google.desktop] could not finish the browser page: Connection reset"});
    }
    // Neither this callback nor the late timeout below can replace the result, so the outcome is
    // still the code c1.
    second.finished({});
    wait.complete(RedirectFailed{QStringLiteral("timeout")});
    EXPECT_EQ(runTask(wait.outcome()), RedirectOutcome(RedirectCode{QStringLiteral("c1")}));
}

}  // namespace
