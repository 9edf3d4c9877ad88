// The session end to end: the app's own providers and REST client over a real socket to the fake product API with
// its demo accounts, an in-memory keyring and the device cleaner in a scratch folder.
#include "app/core/network/network_providers.h"
#include "app/core/session/session.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/platform/app_folders.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

class WifiMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// Each test calls build() first, which creates the container and lets the restore settle, and then
// drives the session against the server. The server's account data is prepared directly through
// api.
class SessionOverTheFakeApi : public ::testing::Test {
protected:
    void SetUp() override {
        // The server starts in a member initializer, where a failure cannot stop the test, so its
        // result is checked here.
        ASSERT_TRUE(started);
        // Set before any container exists, so the cleanup works on the scratch folder and not on
        // the real one.
        fw::AppFolders::setRootForTests(folders.path());
        api.auth().addDemoAccounts();
        shilan = *api.auth().accountByLogin("shilan@example.com");
    }
    void TearDown() override {
        // The container goes first and the queue is drained after it, so work still under way
        // finishes while the scratch root is set and its log lines are captured before the secrets
        // are searched for.
        c.reset();
        drainEvents();
        fw::AppFolders::setRootForTests({});
        // Nothing the session did wrote a secret to the log.
        for (const QString& secret : secrets)
            EXPECT_TRUE(log.lines().filter(secret).isEmpty()) << secret.toStdString() << "\n"
                                                              << log.lines().join("\n").toStdString();
    }

    void build(std::optional<QString> storedToken = std::nullopt) {
        // Must be in the keyring before the session is read below, because that read builds the
        // session and starts its restore.
        if (storedToken) keyring->entries[SecureTokenStore::kKey] = *storedToken;
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(tokens)),
            apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<WifiMonitor>())),
        });
        // Kept as a shared pointer, so the tests can call the session directly without reading the
        // provider again.
        session = c->read(sessionProvider.notifier());
        // The restore crosses the socket: wait for it to settle.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !std::holds_alternative<SessionRestoring>(session->state()); }, 10'000));
    }
    void signInWithPassword() {
        const AuthResponse answer = runTask(c->read(authRepositoryProvider)->login("shilan@example.com", "Kivora2025"));
        // Listed before the session gets the token, so the check in TearDown covers the sign-in
        // itself.
        secrets << answer.token;
        runTask(session->signIn(answer));
    }
    // Looks into the keyring itself and not through the token store, so it shows what would
    // survive a restart rather than what is held in memory.
    std::optional<QString> stored() const {
        auto it = keyring->entries.find(SecureTokenStore::kKey);
        return it == keyring->entries.end() ? std::nullopt : std::optional(it->second);
    }
    // A compressed photo the cleanup must take.
    QString leaveAPhoto() {
        // Placed in the app's temporary folder, which lies under the scratch root. The file is
        // closed when the function returns, before a cleanup can run.
        const QString path = QDir(fw::AppFolders::temporary()).filePath("photo_1.jpg");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return path;
    }

    // Declared first, so it is built before the server and the container and destroyed after them.
    testing_support::LogCapture log;
    QTemporaryDir folders;
    fake_api::FakeApiServer server;
    // Has to follow server, because members are initialized in the order they are declared.
    bool started = server.start();
    fake_api::ProductApi api{server};
    qint64 shilan = 0;
    std::shared_ptr<fw::MemorySecureStorage> keyring = std::make_shared<fw::MemorySecureStorage>();
    std::shared_ptr<SecureTokenStore> tokens = std::make_shared<SecureTokenStore>(keyring);
    std::unique_ptr<fw::ProviderContainer> c;
    std::shared_ptr<Session> session;
    // Starts with the demo password. Tests append the tokens and codes they use, and TearDown
    // looks for each of them in the log.
    QStringList secrets{"Kivora2025"};
};

}  // namespace

TEST_F(SessionOverTheFakeApi, AStoredDemoTokenRestoresTheSession) {
    const QString token = api.auth().issueToken(shilan);
    secrets << token;
    build(token);
    ASSERT_TRUE(std::holds_alternative<SignedIn>(session->state())) << toString(session->state()).toStdString();
    EXPECT_EQ(session->user()->id, shilan);
    EXPECT_EQ(session->user()->name, "Shilan Aziz");
    // A restored user counts as an account change, from nobody to this one, so the epoch goes from
    // 0 to 1.
    EXPECT_EQ(c->read(sessionEpochProvider)->value(), 1);
    // The restore's own request carried the stored token.
    EXPECT_EQ(server.requests().last().bearer(), token);
}

TEST_F(SessionOverTheFakeApi, PasswordSignInThenSignOut) {
    build();
    ASSERT_EQ(session->state(), kSignedOut);
    signInWithPassword();
    ASSERT_EQ(accountIdOf(session->state()), shilan);
    // Copied now, because the keyring entry is gone after the sign-out and the server must still
    // be asked about this token.
    const QString token = *stored();
    EXPECT_TRUE(api.accepts(token));

    const QString photo = leaveAPhoto();
    runTask(session->signOut());
    EXPECT_EQ(session->state(), kSignedOut);
    EXPECT_EQ(api.auth().logouts(), 1);
    EXPECT_FALSE(api.accepts(token));  // the server forgot the token
    EXPECT_FALSE(stored().has_value());
    EXPECT_FALSE(QFile::exists(photo));  // the cleanup ran
}

TEST_F(SessionOverTheFakeApi, SignOutEverywhereWithTheCode) {
    build();
    signInWithPassword();
    // The accepted code is a secret as well and must not show up in the log.
    secrets << "123456";
    // The wrong code surfaces as an exception and leaves the session usable, so the right code can
    // be tried on it next.
    EXPECT_THROW(runTask(session->signOutEverywhere("654321")), ApiException);
    EXPECT_EQ(accountIdOf(session->state()), shilan);
    runTask(session->signOutEverywhere("123456"));
    EXPECT_EQ(session->state(), kSignedOut);
    EXPECT_EQ(api.auth().logoutAlls(), 1);
    EXPECT_FALSE(stored().has_value());
}

TEST_F(SessionOverTheFakeApi, ATokenTheServerRevokedExpiresTheSession) {
    build();
    signInWithPassword();
    const QString token = *stored();
    const QString photo = leaveAPhoto();
    // Only the server knows of the revocation at this point. The app learns of it from the answer
    // to its next request.
    api.revokeToken(token);
    // The caller still gets the refusal as an exception, apart from the expiry that the same
    // answer brings about.
    EXPECT_THROW(runTask(session->refreshUser()), ApiException);
    // Lets the expiry and its cleanup run before the state, the keyring and the photo are checked.
    drainEvents();
    EXPECT_EQ(session->state(), kSessionExpired);
    EXPECT_FALSE(stored().has_value());
    EXPECT_FALSE(QFile::exists(photo));
}
