/*
 * Signs in and works with accounts through the app's own repositories over real sockets, against
 * an API server started inside the test or, in the TLS test, as a separate process. A successful
 * login leaves its token in Client::token, and the shared HTTP client reads it back through a
 * callback when it sends later requests. Refusals arrive as ApiException, which errorOf turns into
 * a value so that status, code and field errors can be compared. The fixture has to start the
 * server before it builds the client, because the client is given the server's address. The last
 * test needs no server: it checks which hosts count as loopback and how far extra certificate
 * trust reaches.
 */
#include "app/core/config/env.h"
#include "app/core/network/auth_events.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/network/session_epoch.h"
#include "app/core/network/shared_client.h"
#include "app/core/records/app_config.h"
#include "app/core/session/profile_repository.h"
#include "app/features/auth/data/auth_repository.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// The app's shared client over a real socket, with the token it holds.
struct Client {
    // The shared client gets the addresses of epoch, online and events and a callback that
    // captures this. They are declared before api so that they outlive it, and a Client has to
    // stay at the address where it was built.
    SessionEpoch epoch;
    OnlineStatus online;
    AuthEvents events;
    // Assigning it changes the account that later requests act for. Nothing here clears it on
    // logout, which lets a test send a spent token and see the 401.
    std::optional<QString> token;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AuthRepository> auth;
    std::shared_ptr<ProfileRepository> profile;

    // The default transport has no extra trust; the TLS test passes one that accepts its own CA
    // for a single origin.
    explicit Client(const QString& apiUrl, std::shared_ptr<Transport> transport = std::make_shared<QtTransport>()) {
        auto parts = sharedClientParts(
            apiUrl, std::move(transport), &epoch, [this] { return token; }, &online,
            [] { return QStringLiteral("en"); }, [] { return std::optional<QString>(QStringLiteral("1.0.0")); },
            &events);
        api = std::make_shared<ApiClient>(makeSharedHttpClient(std::move(parts)));
        auth = std::make_shared<AuthRepository>(
            api, [] { return QStringLiteral("test-pc"); }, PendingInviteStore{});
        profile = std::make_shared<ProfileRepository>(api);
    }
    // The login runs before the assignment, so a refused one throws ApiException and the previous
    // token stays.
    void signIn(const char* login) { token = runTask(auth->login(login, "Kivora2025")).token; }
};

// Runs the task to its end and hands back the ApiException it threw. If the task succeeds, the
// test is marked as failed and a substitute error is returned, so the caller's comparisons still
// have something to read. Exceptions of other types pass through.
template <typename T>
ApiException errorOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const ApiException& e) { return e; }
    ADD_FAILURE() << "no ApiException";
    return ApiException::invalidResponse();
}

class FakeAccounts : public ::testing::Test {
protected:
    // The result of start() is checked here because a member initializer cannot assert. GoogleTest
    // builds a new fixture for each test, so accounts changed by one test are fresh in the next.
    void SetUp() override {
        ASSERT_TRUE(started);
        server.setLimits(200, 60000);
        api.auth().addDemoAccounts();
    }
    // Members are built from top to bottom and destroyed in reverse, so the client is gone before
    // the server it talks to.
    fake_api::FakeApiServer server;
    bool started = server.start();  // before the client takes the server's address
    fake_api::ProductApi api{server};
    Client client{server.apiUrl()};
};

}  // namespace

// A token works until logout, a revocation on the server or a logoutAll from another client ends
// it. Each of these is followed by a call with the spent token, which has to fail.
TEST_F(FakeAccounts, TokensAreIssuedPerSignInAndEndWithLogoutRevokeAndLogoutAll) {
    // The capitals are deliberate input: the address has to match the account whatever its case.
    client.signIn("SHILAN@example.com");
    const QString first = *client.token;
    EXPECT_EQ(runTask(client.auth->me()).username, QStringLiteral("shilan.aziz"));
    // Shows that the token travelled from Client::token through the callback into the request's
    // bearer header.
    EXPECT_EQ(server.requests().last().bearer(), first);

    runTask(client.auth->logout());
    EXPECT_EQ(api.auth().logouts(), 1);
    EXPECT_EQ(errorOf(client.auth->me()).statusCode(), 401);

    client.signIn("+9647501234567");
    EXPECT_NE(*client.token, first);
    api.revokeToken(*client.token);
    EXPECT_EQ(errorOf(client.auth->me()).code(), "UNAUTHENTICATED");

    client.signIn("shilan@example.com");
    // A second client with its own token for the same account, so that logoutAll can be seen to
    // end a session its caller does not hold.
    Client other(server.apiUrl());
    other.signIn("shilan@example.com");
    // A wrong code must leave the sessions alone: the next line repeats the call with the same
    // token and succeeds.
    EXPECT_EQ(errorOf(client.auth->logoutAll("111111")).code(), "OTP_INVALID");
    runTask(client.auth->logoutAll("123456"));
    EXPECT_EQ(errorOf(other.auth->me()).statusCode(), 401);  // every device of the account
    // A wrong password is a 422, which keeps it apart from the 401 of an ended session.
    EXPECT_EQ(errorOf(client.auth->login("shilan@example.com", "wrong")).statusCode(), 422);
}

// Walks through the refusals a sign-in can meet: bad codes, a throttled send, a suspended account
// and a rate-limited one. For each it checks the parts of ApiException a screen would need.
TEST_F(FakeAccounts, OneTimeCodesAndRefusals) {
    const struct {
        const char* code;
        const char* expected;  // none: accepted
    } codes[] = {{"000000", "OTP_EXPIRED"}, {"654321", "OTP_INVALID"}, {"123456", nullptr}};
    for (const auto& c : codes) {
        if (!c.expected) {
            EXPECT_EQ(runTask(client.auth->signInWithCode(c.code, "karwan@example.com")).user.name, "Karwan Mahmoud");
            continue;
        }
        // Refused codes come back as a validation error tied to the field "code", so the message
        // can be shown beside the input.
        ApiException e = errorOf(client.auth->signInWithCode(c.code, "karwan@example.com"));
        EXPECT_EQ(e.code(), c.expected) << c.code;
        EXPECT_EQ(e.statusCode(), 422) << c.code;
        EXPECT_TRUE(e.fieldError("code").has_value()) << c.code;
    }

    ApiResponse<OtpTiming> sent = runTask(client.auth->sendSignInCode("+9647501234567", PhoneChannel::sms));
    EXPECT_EQ(sent.data.resendAfterSeconds, 60);
    EXPECT_EQ(sent.data.via, QStringLiteral("sms"));

    // The throttle is spent by one request: the first send gets 429 with a wait of 45 seconds, and
    // the same send right after it goes through.
    api.auth().throttle("/auth/code/send", 45);
    ApiException limited = errorOf(client.auth->sendSignInCode("shilan@example.com", std::nullopt));
    EXPECT_EQ(limited.statusCode(), 429);
    EXPECT_EQ(limited.retryAfter(), std::chrono::seconds(45));
    EXPECT_EQ(runTask(client.auth->sendSignInCode("shilan@example.com", std::nullopt)).data.channel, "email");

    // The password is right, so the refusal comes from the account's state. The support contacts
    // travel in the error's meta.
    ApiException suspended = errorOf(client.auth->login("aram@example.com", "Kivora2025"));
    EXPECT_EQ(suspended.statusCode(), 403);
    EXPECT_EQ(suspended.code(), "ACCOUNT_SUSPENDED");
    EXPECT_EQ(suspended.meta()["support"]["email"], "support@kivora.example");
    EXPECT_TRUE(suspended.meta()["support"]["whatsapp"].is_string());
    // No throttle was set for login; this demo account itself answers 429, with a wait of 120
    // seconds.
    ApiException rateLimited = errorOf(client.auth->login("zana@example.com", "Kivora2025"));
    EXPECT_EQ(rateLimited.statusCode(), 429);
    EXPECT_EQ(rateLimited.retryAfter(), std::chrono::seconds(120));
}

// Each block signs in as another demo account that starts in its own state, then makes the call
// that moves it on and reads the result from the returned user.
TEST_F(FakeAccounts, DemoAccountsReadAsUsersAndTheirGatesMove) {
    client.signIn("hawre@example.com");
    User rejected = runTask(client.auth->me());
    // Stops the test here if there is no rejection, because the next line dereferences it.
    ASSERT_TRUE(rejected.accountTypeChange.rejected);
    EXPECT_TRUE(rejected.accountTypeChange.rejected->adminNote->startsWith(QStringLiteral("نحتاج")));
    EXPECT_TRUE(rejected.accountTypeChange.availableAt);

    client.signIn("sara@example.com");
    User business = runTask(client.auth->me());
    EXPECT_EQ(business.accountType, AccountType::business);
    ASSERT_TRUE(business.accountTypeChange.pending);
    // The first cancel returns the user without the pending request, so the second finds nothing
    // to cancel and is refused.
    EXPECT_FALSE(runTask(client.profile->cancelAccountTypeChange()).accountTypeChange.pending);
    EXPECT_EQ(errorOf(client.profile->cancelAccountTypeChange()).code(), "ACCOUNT_TYPE_REQUEST_NOT_FOUND");

    client.signIn("karwan@example.com");
    EXPECT_EQ(runTask(client.auth->sendVerification(OtpChannel::email, std::nullopt)).data.channel, "email");
    EXPECT_TRUE(runTask(client.auth->verify(OtpChannel::email, "123456")).emailVerified);
    // Verifying closes the gate: a further code for the same channel is refused, not sent.
    EXPECT_EQ(errorOf(client.auth->sendVerification(OtpChannel::email, std::nullopt)).code(), "ALREADY_VERIFIED");

    client.signIn("dilan@example.com");
    // A taken name shows up in two ways, as unavailable in the lookup and as a field error in the
    // update. A free name is accepted and leaves requiresUsername false.
    EXPECT_FALSE(runTask(client.auth->usernameAvailable("shilan.aziz")).available);
    EXPECT_EQ(errorOf(client.profile->update(Json{{"username", "shilan.aziz"}})).fieldError("username"),
              QStringLiteral("The username has already been taken."));
    EXPECT_FALSE(runTask(client.profile->update(Json{{"username", "dilan.r"}})).requiresUsername);

    client.signIn("lana@example.com");
    EXPECT_FALSE(runTask(client.profile->chooseAccountType(AccountType::business)).needsAccountType);

    client.signIn("rebin@example.com");
    // Accepting the offer both switches shop mode on and withdraws the offer.
    User offered = runTask(client.profile->answerShopModeOffer(true));
    EXPECT_TRUE(offered.shopMode);
    EXPECT_FALSE(offered.offerShopMode);
}

TEST_F(FakeAccounts, ConfigFeatureSwitchesAndRegistration) {
    // Switches are a comma-separated list of name=value, where "off" and "false" both switch a
    // feature off. A bare name is refused with false, and a feature that is not named, such as
    // smsOtp below, stays on.
    ASSERT_TRUE(api.auth().setFeatures("registration=off, google=false"));
    EXPECT_FALSE(api.auth().setFeatures("google"));
    auto config = runTask(client.api->get(QStringLiteral("/app/config"), Decode::object(&AppConfig::fromJson))).data;
    EXPECT_FALSE(config.features.registration);
    EXPECT_FALSE(config.features.google);
    EXPECT_TRUE(config.features.smsOtp);

    // The server still takes registrations while the config reports the feature as off. This one
    // fails on its username alone; the one after it uses a free name.
    auto taken = errorOf(client.auth->registerAccount("new@example.com", "ar", "Naz Salih", "Kivora2025", "Kivora2025",
                                                      std::nullopt, "shilan.aziz"));
    EXPECT_TRUE(taken.fieldError("username").has_value());
    auto made = runTask(client.auth->registerAccount("naz@example.com", "ar", "Naz Salih", "Kivora2025", "Kivora2025",
                                                     std::nullopt, "naz.salih"));
    EXPECT_TRUE(made.data.isNewUser);
    EXPECT_EQ(made.data.user.locale, "ar");
    EXPECT_FALSE(made.data.user.emailVerified);
    // The new account can sign in at once, although its email is not verified yet, and it is the
    // same user.
    EXPECT_EQ(runTask(client.auth->login("naz@example.com", "Kivora2025")).user.id, made.data.user.id);
}

namespace {

// True only for a normal exit with code 0 within 60 seconds. A program that cannot be started
// gives false too, which is how a machine without openssl is noticed.
bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A throwaway CA and a server certificate for 127.0.0.1 signed by it, as scripts/run makes them.
bool makeDemoCertificates(const QTemporaryDir& dir) {
    auto f = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile ext(f("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    // The client connects to an IP address, so the certificate has to name it as an IP entry in
    // subjectAltName. The other two lines mark it as a server certificate that cannot sign others.
    ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    ext.close();
    // The order matters: the last command signs the server's request with the CA files made by the
    // first. A failure stops the chain, and -nodes leaves the keys without a passphrase, so
    // nothing waits for input.
    return run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("ca.key"), "-out", f("ca.pem"),
                           "-days", "2", "-subj", "/CN=Kivora test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                           "-addext", "keyUsage=critical,keyCertSign,cRLSign"}) &&
           run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f("server.key"), "-out", f("server.csr"),
                           "-subj", "/CN=127.0.0.1"}) &&
           run("openssl", {"x509", "-req", "-in", f("server.csr"), "-CA", f("ca.pem"), "-CAkey", f("ca.key"),
                           "-CAcreateserial", "-out", f("server.pem"), "-days", "2", "-extfile", f("ext.cnf")});
}

}  // namespace

// Starts the tool as its own process, takes the address from its output and talks to it over TLS
// with a CA that is trusted for one origin.
TEST(FakeApiDemo, ServesTheDemoOverTlsTrustedOnlyForItsHostAndPort) {
    // A machine without TLS support or openssl skips the test and does not fail it.
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    QTemporaryDir dir;
    if (!makeDemoCertificates(dir)) GTEST_SKIP() << "openssl unavailable";
    QFile caFile(dir.filePath("ca.pem"));
    ASSERT_TRUE(caFile.open(QIODevice::ReadOnly));
    const QByteArray ca = caFile.readAll();

    QProcess tool;
    // The three allowed requests are the config, the login and me() below. After them the tool
    // exits by itself.
    tool.start(test_support::besideTestBinary(FAKE_API_TOOL),
               {"--demo", "--cert", dir.filePath("server.pem"), "--key", dir.filePath("server.key"), "--features",
                "google=off", "--seconds", "120", "--max-requests", "3"});
    ASSERT_TRUE(tool.waitForStarted(60000));
    ASSERT_TRUE(tool.waitForReadyRead(60000));
    // The first line on standard output is the API address; the account details are read from
    // standard error at the end.
    const QString apiUrl = QString::fromUtf8(tool.readLine()).trimmed();
    ASSERT_TRUE(apiUrl.startsWith("https://127.0.0.1:")) << apiUrl.toStdString();
    const QString origin = apiUrl.chopped(int(strlen("/api/v1")));
    const QUrl url(origin);

    // Trust for another port of the same host is not trust for this one: the connection is refused.
    Client elsewhere(apiUrl,
                     std::make_shared<QtTransport>(extraTrustFor(
                         QStringLiteral("https://127.0.0.1:%1").arg(url.port() == 1 ? 2 : url.port() - 1), ca)));
    // The trusted port is one below the real one, or 2 when the real one is 1, so it is never
    // equal to it and never 0. The handshake fails before a request is sent, so this attempt uses
    // none of the tool's three.
    EXPECT_EQ(errorOf(elsewhere.api->get(QStringLiteral("/app/config"), Decode::map())).code(), "NETWORK_ERROR");

    Client client(apiUrl, std::make_shared<QtTransport>(extraTrustFor(origin, ca)));
    auto config = runTask(client.api->get(QStringLiteral("/app/config"), Decode::object(&AppConfig::fromJson))).data;
    EXPECT_FALSE(config.features.google);
    AuthResponse signedIn = runTask(client.auth->login("shilan@example.com", "Kivora2025"));
    EXPECT_EQ(signedIn.user.name, "Shilan Aziz");
    EXPECT_EQ(signedIn.user.avatarUrl, origin + "/media/avatars/shilan.jpg");  // the demo picture
    // Set by hand because the whole login answer is needed for the checks, not just its token.
    client.token = signedIn.token;
    EXPECT_EQ(runTask(client.auth->me()).id, signedIn.user.id);

    EXPECT_TRUE(tool.waitForFinished(60000));  // stopped by itself after its requests
    EXPECT_EQ(tool.exitCode(), 0);
    const QString printed = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(printed.contains("Kivora2025"));
    EXPECT_TRUE(printed.contains("shilan@example.com"));
}

// Checks the two rules that limit the demo's certificate: which base addresses count as this
// machine, and which URLs the extra trust covers.
TEST(DemoConfiguration, LoopbackHostsAndTheScopeOfTheExtraTrust) {
    const struct {
        const char* base;
        bool loopback;
    } hosts[] = {{"https://127.0.0.1:47443", true},
                 {"https://127.8.0.2", true},
                 {"https://[::1]:8443", true},
                 {"https://localhost:8443", true},
                 {"https://api.kivora.example", false},
                 {"https://10.0.0.1", false},
                 {"https://127.0.0.1.example.com", false},
                 {"", false}};
    for (const auto& h : hosts) EXPECT_EQ(Env::isLoopbackApiFor(h.base), h.loopback) << h.base;

    // Empty or unreadable certificate data gives no trust object at all, not one with an empty
    // list.
    EXPECT_FALSE(extraTrustFor("https://127.0.0.1:47443", QByteArray()));
    EXPECT_FALSE(extraTrustFor("https://127.0.0.1:47443", "not a certificate"));
    // Scheme, host and port all have to match, and the path is ignored. The host is compared as
    // written, so localhost does not match 127.0.0.1.
    const ExtraTrust scoped{QStringLiteral("127.0.0.1"), 47443, {}};
    EXPECT_TRUE(scoped.appliesTo(QUrl("https://127.0.0.1:47443/api/v1/me")));
    EXPECT_FALSE(scoped.appliesTo(QUrl("https://127.0.0.1:47444/api/v1/me")));
    EXPECT_FALSE(scoped.appliesTo(QUrl("http://127.0.0.1:47443/api/v1/me")));
    EXPECT_FALSE(scoped.appliesTo(QUrl("https://localhost:47443/api/v1/me")));
    // Another host under the same domain is not covered.
    EXPECT_FALSE(
        ExtraTrust({QStringLiteral("api.kivora.example"), 443, {}}).appliesTo(QUrl("https://cdn.kivora.example/a")));
}
