#include "app/core/network/network_providers.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/error_texts.h"
#include "app/core/storage/storage_providers.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// Keeps the token in memory. The coroutines never suspend on anything, so they finish at once, and
// a test may also set value directly.
class HeldToken : public TokenStore {
public:
    std::optional<QString> value;
    std::optional<QString> token() const override { return value; }
    QCoro::Task<std::optional<QString>> load() override { co_return value; }
    QCoro::Task<void> save(QString t) override {
        value = t;
        co_return;
    }
    QCoro::Task<void> clear() override {
        value.reset();
        co_return;
    }
};

class SilentMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
    // Emits the base class's signal on demand, in place of a real change of network.
    void report(QList<ConnectionKind> k) { emit changed(k); }
};

TEST(NetworkProvidersTest, SharedClientFromTheContainer) {
    auto fake = std::make_shared<fake_api::FakeTransport>();
    auto tokens = std::make_shared<HeldToken>();
    tokens->value = "container-token";
    auto monitor = std::make_shared<SilentMonitor>();
    // The test keeps its own pointers to the overridden objects, so it can script answers and
    // report changes after the container has been built.
    fw::ProviderContainer c({
        appPrefsProvider.overrideWithValue(std::make_shared<MemoryAppPrefs>()),
        tokenStoreProvider.overrideWithValue(tokens),
        transportProvider.overrideWithValue(fake),
        apiBaseUrlProvider.overrideWithValue(QStringLiteral("https://api.kivora.test/api/v1")),
        connectivityMonitorProvider.overrideWithValue(monitor),
    });
    auto api = c.read(apiClientProvider);
    fake->answer("GET", "/me", 200, R"({"success":true})");
    runTask(api->get<NoData>("/me", Decode::none()));
    EXPECT_EQ(fake->requests().last().url, "https://api.kivora.test/api/v1/me");
    EXPECT_EQ(fake->requests().last().headers.value("authorization"), "Bearer container-token");
    // No language was stored in the new preferences, so this is the default.
    EXPECT_EQ(fake->requests().last().headers.value("accept-language"), "ckb");

    // The language applies from the next request; the client is not rebuilt.
    runTask(c.read(languageProvider.notifier())->set(AppLanguage::ar));
    fake->answer("GET", "/me", 200, R"({"success":true})");
    runTask(api->get<NoData>("/me", Decode::none()));
    EXPECT_EQ(fake->requests().last().headers.value("accept-language"), "ar");
    // The same pointer as before, so holders of the client need not read it again after a language
    // change.
    EXPECT_EQ(c.read(apiClientProvider), api);

    // Online status: fed by requests and by the monitor.
    testing_support::drainEvents();
    EXPECT_TRUE(c.read(onlineStatusProvider));
    fake->fail("GET", "/me", FailureKind::connectionFailed);
    apiErrorOf(api->get<NoData>("/me", Decode::none()));
    EXPECT_FALSE(c.read(onlineStatusProvider));
    monitor->report({ConnectionKind::ethernet});
    EXPECT_TRUE(c.read(onlineStatusProvider));

    // The epoch cancels what the previous account started.
    auto gate = fake->hold("GET", "/slow", 200, R"({"success":true})");
    auto task = api->get<NoData>("/slow", Decode::none());
    // Lets the request get as far as the held answer, so that the epoch change meets it in flight.
    testing_support::drainEvents();
    c.read(sessionEpochProvider)->next();
    EXPECT_EQ(apiErrorOf(std::move(task)).code(), "CANCELLED");
}

TEST(NetworkProvidersTest, DisplayMessageFromTheCatalogs) {
    auto en = lookupAppLocalizations(u"en");
    auto ar = lookupAppLocalizations(u"ar");
    EXPECT_EQ(ApiException::networkError().displayMessage(*en), EnglishErrorTexts().errorNetwork());
    EXPECT_EQ(ApiException(401, "UNAUTHENTICATED").displayMessage(*en), "Your session ended. Please sign in again.");
    EXPECT_EQ(ApiException::networkError().displayMessage(*ar),
              QString::fromUtf8("لا يوجد اتصال بالإنترنت. تحقّق من اتصالك وحاول مجددًا."));

    // Eastern digits: the waiting text and a server message both show Arabic-Indic digits.
    DisplayDigits::current = Numerals::eastern;
    // Wraps the English catalog: the words stay English and only the digits change, so 30 shows as
    // ٣٠.
    DigitLocalizations shaped(en);
    EXPECT_EQ(
        ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, {}, std::chrono::seconds(30)).displayMessage(shaped),
        QString::fromUtf8("Too many attempts. Please wait ٣٠ seconds."));
    EXPECT_EQ(ApiException(400, "X", QString("Wait 5")).displayMessage(shaped), QString::fromUtf8("Wait ٥"));
    // The setting is global to the process; left at eastern, it would change the digits in tests
    // that run later.
    DisplayDigits::current = Numerals::western;
}

}  // namespace
