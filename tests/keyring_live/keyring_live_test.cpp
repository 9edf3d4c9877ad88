// Runs against a real Secret Service keyring. tests/support/with_keyring.sh starts each case in its own process,
// in the environment the case's suite names: Unlocked (a private session bus with an unlocked keyring), Locked
// (the keyring daemon replaced without unlocking) and NoBus (neither a session bus nor a display).
#include "app/composition/app_composition.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/qt_transport.h"
#include "app/core/routing/app_router.h"
#include "app/core/startup/boot.h"
#include "app/core/startup/boot_app.h"
#include "app/core/storage/token_store.h"
#include "app/features/auth/presentation/login_screen.h"
#include "framework/async/timeout.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/key_value_store.h"
#include "framework/platform/secure_storage.h"
#include "tests/support/fake_api/auth_routes.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::runCommand;
using testing_support::runTask;
using namespace std::chrono_literals;

namespace {

// The files under the home and the app's folders whose content matches `pattern`.
QStringList filesMatching(const QRegularExpression& pattern) {
    QStringList found;
    for (const QString& root : {QDir::homePath(), fw::AppFolders::temporary(), fw::AppFolders::support()}) {
        QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(pattern))
                found << file.fileName();
        }
    }
    return found;
}

// What the fake product API issues as tokens: "kv<serial>_" and 16 hex digits.
const QRegularExpression kIssuedToken(QStringLiteral("kv[0-9]+_[0-9a-f]{16}"));

}  // namespace

TEST(Unlocked, KeychainWritesReadsAndRemoves) {
    fw::KeychainStorage keychain;
    EXPECT_FALSE(runTask(keychain.read("live_key")).has_value());
    runTask(keychain.write("live_key", "value-1"));
    EXPECT_EQ(runTask(keychain.read("live_key")), QString("value-1"));
    runTask(keychain.write("live_key", "value-2"));
    EXPECT_EQ(runTask(keychain.read("live_key")), QString("value-2"));
    runTask(keychain.remove("live_key"));
    EXPECT_FALSE(runTask(keychain.read("live_key")).has_value());
    runTask(keychain.remove("live_key"));  // removing what is not there is fine
}

TEST(Unlocked, TokenStoreSavesLoadsAndClears) {
    auto keychain = std::make_shared<fw::KeychainStorage>();
    SecureTokenStore tokens(keychain);
    runTask(tokens.save("live-token-abc"));
    SecureTokenStore restarted(keychain);
    EXPECT_EQ(runTask(restarted.load()), QString("live-token-abc"));
    runTask(restarted.clear());
    EXPECT_FALSE(runTask(SecureTokenStore(keychain).load()).has_value());
}

TEST(NoBus, KeychainFailsAsUnavailable) {
    fw::KeychainStorage keychain;
    QElapsedTimer timer;
    timer.start();
    try {
        runTask(keychain.write("live_key", "never-stored"));
        ADD_FAILURE() << "the write succeeded";
    } catch (const fw::SecureStorageError& e) {
        EXPECT_EQ(e.kind(), fw::SecureStorageError::Kind::unavailable) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("never-stored"));
    }
    EXPECT_LT(timer.elapsed(), 10'000);
}

TEST(Locked, TokenSaveFailsWithinItsLimit) {
    auto keychain = std::make_shared<fw::KeychainStorage>();
    SecureTokenStore tokens(keychain);
    tokens.setSaveLimitForTests(3s);
    try {
        runTask(tokens.save("locked-token"));
        ADD_FAILURE() << "the save succeeded";
    } catch (const fw::SecureStorageError& e) {
        EXPECT_EQ(e.kind(), fw::SecureStorageError::Kind::locked) << e.what();
    } catch (const fw::TimeoutError&) {}
    EXPECT_FALSE(tokens.token().has_value());
}

// Without a session bus the sign-in fails at once with the keyring message and leaves nothing behind: no token
// in use, none in the preferences or any other file the app writes.
TEST(NoBus, SessionSignInFailsQuicklyAndStaysSignedOut) {
    auto prefs = runTask(SharedAppPrefs::create());
    auto tokens = std::make_shared<SecureTokenStore>(std::make_shared<fw::KeychainStorage>());
    tokens->attachPrefs(prefs);
    auto cleaner = std::make_shared<testing_support::RecordingCleaner>();
    fw::ProviderContainer c({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(tokens)),
        authRepositoryProvider.overrideWithValue(
            std::shared_ptr<AuthRepository>(std::make_shared<testing_support::FakeAuthRepository>())),
        accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(cleaner)),
    });
    auto session = testing_support::TestSession::settled(c);
    ASSERT_TRUE(std::holds_alternative<SignedOut>(session->state()));

    const QString token = QStringLiteral("nobus-token-5f2c9a");
    AuthResponse answer;
    answer.token = token;
    answer.user = testing_support::testUser(7);
    QElapsedTimer timer;
    timer.start();
    try {
        runTask(session->signIn(answer));
        ADD_FAILURE() << "the sign-in succeeded";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kSecureStorageUnavailable); }
    EXPECT_LT(timer.elapsed(), 10'000);
    EXPECT_TRUE(std::holds_alternative<SignedOut>(session->state()));
    EXPECT_FALSE(tokens->token().has_value());

    QStringList roots{QDir::homePath(), fw::AppFolders::temporary(), fw::AppFolders::support()};
    for (const QString& root : roots) {
        QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            EXPECT_FALSE(file.readAll().contains(token.toUtf8())) << file.fileName().toStdString();
        }
    }
}

// The same as a person meets it: the login screen signs the ready demo account in over the fake product API, the
// keyring is not there, and the screen ends idle with the keyring message under the form; no file holds the token
// the server issued (its tokens start with "kv<serial>_").
TEST(NoBus, LoginScreenShowsTheKeyringMessageAndStoresNothing) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.auth().addDemoAccounts();
    auto prefs = runTask(SharedAppPrefs::create());
    runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    auto tokens = std::make_shared<SecureTokenStore>(std::make_shared<fw::KeychainStorage>());
    tokens->attachPrefs(prefs);
    auto cleaner = std::make_shared<testing_support::RecordingCleaner>();
    fw::ProviderContainer c({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(tokens)),
        accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(cleaner)),
        transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
        apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
    });
    testing_support::TestSession::settled(c);

    LoginScreenState login;
    login.setContainer(&c);
    login.toggleMode();
    login.email()->edit(QStringLiteral("shilan@example.com"));
    login.password()->edit(fake_api::AuthRoutes::kDemoPassword);
    runCommand(login.submit());
    EXPECT_FALSE(login.busy());
    EXPECT_EQ(login.generalError(), lookupAppLocalizations(u"en")->frameTexts().errorSecureStorage());
    EXPECT_TRUE(std::holds_alternative<SignedOut>(c.read(sessionProvider)));
    EXPECT_FALSE(tokens->token().has_value());

    EXPECT_EQ(filesMatching(kIssuedToken), QStringList{});
}

// The whole app as it starts: the boot opens the preference file and the system keyring (none reachable here),
// the root app comes up signed out on the welcome screen, and a person goes to the login screen and signs in
// with the keyboard. The server
// accepts the password, the keyring refuses the token: the screen stays, idle, with the keyring message under
// the form, the session is signed out and the preference file (like every other file) holds no issued token.
TEST(NoBus, TheBootedAppSignsInFromTheLoginScreenAndShowsTheKeyringMessage) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.auth().addDemoAccounts();
    {
        // The device's earlier choices, in the file the boot opens.
        auto prefs = runTask(SharedAppPrefs::create());
        runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
    }

    std::unique_ptr<fw::ProviderContainer> root;
    std::unique_ptr<L10nScope> texts;
    std::unique_ptr<L10nSettingsBinding> textsFollowSettings;
    qml_support::QmlHarness harness(QSize(1280, 800));
    // The boot and the root scope as the app entry makes them; only the server's address is the loopback one.
    BootApp boot(
        nullptr, [] { return bootApp(composedBootDeps()); },
        [&](const AppBoot& result) -> std::unique_ptr<RootScope> {
            auto overrides = rootScopeOverrides(result, composeAppRegistry());
            overrides.push_back(apiBaseUrlProvider.overrideWithValue(server.apiUrl()));
            overrides.push_back(
                transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())));
            root = std::make_unique<fw::ProviderContainer>(std::move(overrides));
            fw::setEngineContainer(&harness.engine(), root.get());
            texts = L10nSettingsBinding::makeScope(*root);
            textsFollowSettings = std::make_unique<L10nSettingsBinding>(*root, *texts);
            L10nScope::install(&harness.engine(), texts.get());
            return nullptr;
        });
    ASSERT_NE(harness.load(qml_support::kivoraQml("Main.qml"), {{"boot", QVariant::fromValue<QObject*>(&boot)}}),
              nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    auto waitFor = [&](auto done) {
        return QTest::qWaitFor(
            [&] {
                harness.settle(2);
                return done();
            },
            10'000);
    };
    ASSERT_TRUE(waitFor([&] { return root && std::holds_alternative<SignedOut>(root->read(sessionProvider)); }));
    ASSERT_NE(dynamic_cast<fw::KeychainStorage*>(root->read(secureStorageProvider).get()), nullptr);  // the system's

    // From the welcome screen's "Sign in" to the login screen.
    QQuickItem* welcomeSignIn = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (welcomeSignIn = qml_support::findItem(harness.root(), "welcomeSignIn")) != nullptr; }));
    harness.grab();  // a frame before the clicks
    harness.click(welcomeSignIn);
    QQuickItem* screen = nullptr;
    ASSERT_TRUE(waitFor([&] { return (screen = qml_support::findItem(harness.root(), "loginScreen")) != nullptr; }));
    harness.grab();
    if (!qml_support::findItem(screen, "loginPassword")->isVisible()) {
        harness.click(qml_support::findItem(screen, "loginModeToggle"));
        harness.settle();
    }
    auto type = [&](const QString& text) {
        for (QChar ch : text) QTest::keyClick(&harness.window(), ch.toLatin1());
        harness.settle();
    };
    harness.click(qml_support::findItem(qml_support::findItem(screen, "loginEmail"), "fieldInput"));
    type(QStringLiteral("shilan@example.com"));
    harness.keySettled(Qt::Key_Tab);
    type(fake_api::AuthRoutes::kDemoPassword);
    harness.keySettled(Qt::Key_Return);

    const QString message = lookupAppLocalizations(u"en")->frameTexts().errorSecureStorage();
    QQuickItem* error = qml_support::findItem(screen, "loginError");
    EXPECT_TRUE(waitFor([&] { return error->property("message").toString() == message; }))
        << error->property("message").toString().toStdString();
    EXPECT_TRUE(qml_support::findItem(error, "inlineErrorBox")->isVisible());
    EXPECT_TRUE(qml_support::findItem(screen, "loginSubmit")->isEnabled());  // idle again
    EXPECT_EQ(root->read(routerProvider)->router().currentLocation().toStdString(), "/login");
    EXPECT_TRUE(std::holds_alternative<SignedOut>(root->read(sessionProvider)));
    int logins = 0;
    for (const auto& r : server.requests()) logins += r.method == "POST" && r.rawPath.endsWith("/auth/login");
    EXPECT_EQ(logins, 1);  // the server accepted it and issued a token

    const QString prefsFile = fw::JsonFileStore::defaultPath();
    ASSERT_TRUE(QFile::exists(prefsFile));
    EXPECT_EQ(filesMatching(kIssuedToken), QStringList{});
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
