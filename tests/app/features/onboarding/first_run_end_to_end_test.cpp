// The first run against the fake product API over a real socket, through the app's REST client, session and
// router, with fresh preferences: splash, language, onboarding with the server's slides, welcome; the second
// start; and the welcome screen's pending invitation, greeted or forgotten.
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/routing/app_router.h"
#include "app/features/auth/presentation/welcome_screen.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/onboarding/presentation/language_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

class Online : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

struct Loopback {
    fake_api::FakeApiServer server;
    fake_api::ProductApi product{server};
    testing_support::TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> container;

    Loopback() {
        EXPECT_TRUE(server.start());
        product.welcome().setOrigin(server.origin());
    }
    ~Loopback() { container.reset(); }

    // A start of the app on this device: a new container over the same preferences and keyring.
    void launch() {
        container.reset();
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
            secureStorageProvider.overrideWithValue(std::shared_ptr<fw::SecureStorage>(parts.keyring)),
            accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
            apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(std::shared_ptr<ConnectivityMonitor>(std::make_shared<Online>())),
        });
        container->read(sessionProvider.notifier());  // the app builds the session first, which restores
        router();
    }
    fw::Router& router() { return container->read(routerProvider)->router(); }
    std::string location() { return router().currentLocation().toStdString(); }
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }
    template <typename M>
    std::unique_ptr<M> screen() {
        auto m = std::make_unique<M>();
        m->setContainer(container.get());
        return m;
    }
    void storeInvitation(const QString& code) {
        parts.keyring->entries[PendingInvitation::kStorageKey] =
            PendingInvitationCode{code, InviteClaimMethod::link}.toJsonText();
    }
};

TEST(FirstRunEndToEnd, SplashLanguageOnboardingWithTheServersSlidesThenWelcomeAndTheSecondStartGoesStraightThere) {
    Loopback e;
    e.launch();
    EXPECT_EQ(e.location(), "/splash");  // restoring
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/language"; })) << e.location();
    EXPECT_EQ(e.container->read(languageProvider), AppLanguage::ckb);
    EXPECT_EQ(layoutDirectionOf(e.container->read(languageProvider)), Qt::RightToLeft);
    {
        auto language = e.screen<LanguageScreenState>();
        EXPECT_EQ(language->language().toStdString(), "ckb");
        runTask(language->chooseNow(AppLanguage::en));
        drainEvents();
        EXPECT_EQ(e.location(), "/language");
        EXPECT_EQ(language->language().toStdString(), "en");
        runTask(language->proceedNow());
        drainEvents();
    }
    ASSERT_EQ(e.location(), "/onboarding");
    {
        auto onboarding = e.screen<OnboardingScreenState>();
        auto firstTitle = [&] { return onboarding->pages().value(0).toMap().value("title").toString(); };
        ASSERT_TRUE(e.waitFor([&] { return firstTitle() == "Every lend and borrow, written down"; }))
            << firstTitle().toStdString();
        const auto asked = std::find_if(e.server.requests().begin(), e.server.requests().end(), [](const auto& r) {
            return r.rawPath == "/api/v1/app/onboarding";
        });
        ASSERT_NE(asked, e.server.requests().end());
        EXPECT_EQ(asked->header("accept-language").value_or("").toStdString(), "en");
        onboarding->skip();
        drainEvents();
    }
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/welcome"; })) << e.location();

    e.launch();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/welcome"; })) << e.location();
    EXPECT_EQ(e.container->read(languageProvider), AppLanguage::en);
}

TEST(FirstRunEndToEnd, AStoredInvitationGreetsWithTheInviterAndAnUnknownCodeIsForgotten) {
    Loopback e;
    runTask(e.prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    runTask(e.prefs->setBool(QStringLiteral("onboarding_seen"), true));
    e.storeInvitation(fake_api::WelcomeRoutes::kPersonalCode);
    e.launch();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/welcome"; })) << e.location();
    {
        auto welcome = e.screen<WelcomeScreenState>();
        ASSERT_TRUE(e.waitFor([&] { return welcome->invited(); }));
        EXPECT_EQ(welcome->inviterName().toStdString(), "Rawa Karim");
        EXPECT_EQ(welcome->inviterAvatarUrl().toStdString(), (e.server.origin() + "/images/avatars/rawa.png").toStdString());
        EXPECT_FALSE(welcome->inviterBusiness());
        EXPECT_FALSE(welcome->showInviteCode());
    }

    e.storeInvitation(QStringLiteral("KV-2345AB"));
    e.launch();
    ASSERT_TRUE(e.waitFor([&] { return e.location() == "/welcome"; })) << e.location();
    auto welcome = e.screen<WelcomeScreenState>();
    ASSERT_TRUE(e.waitFor([&] { return welcome->showInviteCode(); }));
    EXPECT_FALSE(welcome->invited());
    EXPECT_TRUE(e.waitFor([&] { return e.parts.keyring->entries.count(PendingInvitation::kStorageKey) == 0; }));
    const auto asked = std::count_if(e.server.requests().begin(), e.server.requests().end(),
                                     [](const auto& r) { return r.rawPath == "/api/v1/invitations/KV-2345AB"; });
    EXPECT_EQ(asked, 1);
}

}  // namespace
