// The whole desktop Google sign-in over real sockets: the button's flow, the consent page played by a fake Google,
// the browser's redirect to the loopback server, the code exchange at a fake token endpoint, POST "/auth/google" at
// the fake product API through the app's REST client, and the session signed in.
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/platform/desktop_window.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/session.h"
#include "app/features/auth/application/auth_ports.h"
#include "app/features/auth/data/desktop/google_desktop_auth.h"
#include "app/features/auth/presentation/widgets/google_button.h"
#include "app/features/growth/application/growth_registration.h"
#include "app/features/growth/application/pending_invite.h"
#include "framework/channel/method_channel.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/google_oauth.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_command.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The pending inviter reaches the sign-up calls through the growth feature's store, bound as the composition does.
std::shared_ptr<const AppRegistry> growthRegistry() {
    // Filled while it is still mutable; the return type then hands it out as const, so nobody
    // changes the bindings through that pointer.
    auto r = std::make_shared<AppRegistry>();
    registerGrowth(*r);
    r->bind<PendingInvitePorts>().pendingInviteStore = &pendingInviteStoreOf;
    return r;
}

using testing_support::runCommand;
using testing_support::runTask;

// The fake Google and the real DesktopGoogleAuth are both built from this id and the secret below,
// so the two sides of the exchange agree.
const QString kClientId = QStringLiteral("98765432109-zyxwvutsrqponmlkjihgfedcba987654.apps.example");
const QString kSecret = QStringLiteral("fake-secret-end-to-end-0123456789ab");

// Reports wifi whatever the machine running the test is connected to, so the result does not
// depend on its network.
class Online : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// The system browser: it shows Google's consent page, where `email` agrees, and follows the redirect back.
struct SystemBrowser {
    // Keeps a reference to the fake Google, which therefore has to outlive the browser. EndToEnd
    // declares it first for that reason.
    SystemBrowser(fake_api::GoogleOAuth& g, QString e) : google(g), email(std::move(e)) {}
    fake_api::GoogleOAuth& google;
    QString email;
    // A member and not a local of open(), because the answer arrives after open() has returned.
    QTcpSocket socket;
    QByteArray page;
    int opened = 0;

    // Only starts the request and returns. The sign-in can then go on to serve it, and the answer
    // collects in page as it comes in.
    bool open(const QUrl& consent) {
        ++opened;
        const QUrl back = google.consent(consent, email);
        // Connected before the request goes out. The answer may come in several pieces, so each
        // one is appended.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { page += socket.readAll(); });
        // The port is read from the redirect address, so the request reaches whatever port the
        // flow put there.
        socket.connectToHost(QHostAddress::LocalHost, quint16(back.port()));
        // The socket is still connecting here; Qt buffers the bytes and sends them once the
        // connection stands. Without scheme and authority the URL is left in the form a request
        // line takes, and the authority goes into the Host header.
        socket.write("GET " + back.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                     " HTTP/1.1\r\nHost: " + back.authority().toLatin1() + "\r\n\r\n");
        return true;
    }
};

// The order of the members matters: product refers to productServer and browser to google, so each
// is declared after what it uses and destroyed before it. Handlers capture this, so the object has
// to stay where it was built.
struct EndToEnd {
    fake_api::FakeApiServer productServer;
    fake_api::ProductApi product{productServer};
    fake_api::FakeApiServer googleServer;
    fake_api::GoogleOAuth google{kClientId, kSecret};
    SystemBrowser browser{google, QStringLiteral("newcomer@example.com")};
    fw::MethodChannel window{QStringLiteral("kivora/window")};
    int raised = 0;
    testing_support::TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;

    EndToEnd() {
        EXPECT_TRUE(productServer.start());
        EXPECT_TRUE(googleServer.start());
        googleServer.setHandler([this](const fake_api::RecordedRequest& r) { return google.handle(r); });
        DesktopWindow::setChannel(&window.app());
        // Plays the native window side: it counts the requests to come to the front and answers
        // every call with success, so no caller is left waiting.
        window.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            if (call.method == u"bringToFront") ++raised;
            reply.success(true);
        });
        fw::setRootSheetHost(&host);
        // Both preferences are written before the container exists, so its providers find them at
        // their first read.
        testing_support::runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("ar")));
        testing_support::runTask(prefs->setString(PendingInvite::kPrefKey, QStringLiteral("shilan.aziz")));

        // Only the token endpoint and the launch of the browser are replaced. The rest of the
        // desktop flow runs as in the app.
        DesktopGoogleAuth::Seams seams;
        seams.tokenEndpoint = QUrl(googleServer.origin() + QStringLiteral("/token"));
        seams.launchInSystemBrowser = [this](const QUrl& url) { return browser.open(url); };
        // The callback fixes the language to Arabic, which the test later finds in the page as
        // lang="ar" and dir="rtl".
        auto desktop = std::make_shared<DesktopGoogleAuth>(
            kClientId, kSecret, [] { return AppLanguage::ar; }, seams);
        // The real QtTransport goes in here together with the fake server's URL, which is what
        // sends the product calls over sockets.
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
            accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
            apiBaseUrlProvider.overrideWithValue(productServer.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<Online>())),
            googleAuthProvider.overrideWithValue(std::shared_ptr<GoogleAuth>(desktop)),
            appRegistryProvider.overrideWithValue(growthRegistry()),
        });
        testing_support::TestSession::settled(*container);
        product.auth().addDemoAccounts();
    }
    ~EndToEnd() {
        // The container goes first, while the host, the channel and the servers its objects may
        // use still exist. The two globals hold addresses of members and are cleared so that they
        // do not dangle after this object.
        container.reset();
        fw::setRootSheetHost(nullptr);
        DesktopWindow::setChannel(nullptr);
    }
};

TEST(GoogleSignInEndToEnd, TheBrowserFlowAndTheProductSignInCrossRealSockets) {
    // Capturing starts before the fixture is built, so lines logged during its setup are searched
    // as well.
    testing_support::LogCapture log;
    EndToEnd e;
    QSignalSpy opened(&e.host, &fw::SheetHost::openRequested);
    QSignalSpy toasts(&e.host, &fw::SheetHost::toastRequested);
    auto* button = new GoogleButtonModel();
    button->setContainer(e.container.get());
    runCommand(button->signIn());
    // The model is gone before the checks, so the session they read lives in the container and not
    // in the button.
    delete button;

    EXPECT_EQ(e.browser.opened, 1);
    EXPECT_TRUE(e.browser.page.startsWith("HTTP/1.1 200 OK"));
    EXPECT_TRUE(e.browser.page.contains("lang=\"ar\" dir=\"rtl\""));
    EXPECT_EQ(e.raised, 1);
    EXPECT_EQ(e.google.exchanges(), 1);

    // The product API got the ID token Google issued, with the device, the language and the pending inviter.
    const fake_api::RecordedRequest* signIn = nullptr;
    // The last matching request is kept. If there was none, signIn stays null and the assertion
    // below stops the test before it is used.
    for (const auto& r : e.productServer.requests())
        if (r.rawPath == "/api/v1/auth/google") signIn = &r;
    ASSERT_NE(signIn, nullptr);
    // A body that is not JSON becomes an empty object, so the checks below fail with a readable
    // difference instead of an exception.
    const auto body = signIn->json().value_or(nlohmann::ordered_json::object());
    EXPECT_EQ(body.value("id_token", ""), "demo:newcomer@example.com");
    EXPECT_EQ(body.value("locale", ""), "ar");
    EXPECT_EQ(body.value("invite", ""), "shilan.aziz");
    EXPECT_TRUE(body.contains("device_name"));

    const SessionState state = e.container->read(sessionProvider);
    // Has to be an assertion: std::get throws when the session holds another state.
    ASSERT_TRUE(std::holds_alternative<SignedIn>(state));
    EXPECT_EQ(std::get<SignedIn>(state).user.email, std::optional<QString>(QStringLiteral("newcomer@example.com")));
    EXPECT_TRUE(std::get<SignedIn>(state).user.hasGoogle);
    // The fixture stored an inviter, so an empty value shows that the sign-in used it up and a
    // later one will not send it again.
    EXPECT_EQ(e.container->read(pendingInviteProvider), std::nullopt);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(toasts.count(), 0);

    // Neither the code, the secret, Google's ID token nor the product's token reached the log.
    const QString all = log.lines().join(u'\n');
    EXPECT_FALSE(all.contains(QStringLiteral("fake-code")));
    EXPECT_FALSE(all.contains(kSecret));
    // The prefix is enough to find an ID token of the fake, whichever email follows it.
    EXPECT_FALSE(all.contains(QStringLiteral("demo:")));
}

TEST(GoogleSignInEndToEnd, ASuspendedAccountGetsItsSheetAndStaysSignedOut) {
    EndToEnd e;
    e.browser.email = QStringLiteral("aram@example.com");  // the demo account under review
    QSignalSpy opened(&e.host, &fw::SheetHost::openRequested);
    // Declared after the fixture and so destroyed before its container, also when an assertion
    // leaves the test early.
    std::unique_ptr<GoogleButtonModel> button(new GoogleButtonModel());
    button->setContainer(e.container.get());
    // Started without waiting for its end: the command stays open until the sheet is answered, and
    // that happens further down.
    auto press = button->signIn();
    // Keeps the event loop running for up to 10 seconds, so the socket traffic can go on until the
    // sheet is requested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 10000));
    // The signal's first argument is the id of the request and the second the sheet's URL.
    EXPECT_EQ(opened[0][1].toUrl().fileName(), "AccountSuspendedSheet.qml");
    EXPECT_TRUE(button->busy());
    // Answers with the id from the signal, as if the user had closed the sheet. The waiting
    // command can then finish.
    e.host.finishDismissed(opened[0][0].toInt());
    runCommand(press);
    EXPECT_FALSE(button->busy());
    EXPECT_EQ(e.container->read(sessionProvider), kSignedOut);
}

}  // namespace
