// The account-only settings sheets over a real container and the root overlay: a choice is saved only when the
// server took it, a refusal keeps the sheet open with the error in the active language, and a sheet closed while
// its request runs neither closes again nor shows a toast.
#include "app/core/data/data_refresher.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/gate_session.h"
#include "app/core/session/preferences_service.h"
#include "app/features/settings/presentation/settings_sheets_model.h"
#include "framework/async/completer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The currency sheet on a desktop-sized overlay, signed in with Iraqi dinars.
struct CurrencySheet {
    QObject owner;
    QmlHarness harness{QSize(1280, 800)};
    // Shared between the test and the container's repository override. A test can therefore set a
    // refusal or hold the answer after the sheet is open, and read afterwards what was sent.
    std::shared_ptr<testing_support::FakeProfileRepository> updater = [] {
        auto profile = std::make_shared<testing_support::FakeProfileRepository>();
        profile->user = fixtureUser();
        return profile;
    }();
    // Gets one entry for each time the dashboard target is invalidated, so its length also shows a
    // reload that ran twice.
    QStringList dashboardReloads;
    FixtureScope* scope = nullptr;
    fw::SheetHost* host = nullptr;
    std::optional<QCoro::Task<>> shown;

    explicit CurrencySheet(bool signedIn = true) {
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        // The refresher is the real class with a single target, so a reload recorded here came
        // through the app's own refresh path. The callback keeps this pointer, so the struct must
        // stay where it was built.
        RefreshTargets targets;
        targets.add("dashboardProvider", {.invalidate = [this](fw::ProviderContainer&, const std::optional<QString>&) {
                        dashboardReloads << "dashboard";
                    }});
        std::vector<fw::Override> overrides{
            dataRefresherProvider.overrideWith(
                [targets](fw::Ref& ref) { return std::make_shared<DataRefresher>(ref.container(), targets); }),
            profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(updater))};
        // The overrides are handed over at construction, before signing in or opening the sheet
        // can read a provider.
        scope = new FixtureScope(context, overrides);
        if (signedIn) scope->signIn(fixtureUser());
        host = new fw::SheetHost(scope);
        fw::setRootSheetHost(host);  // refusals are toasts on the root overlay
        harness.load(kivoraQml("Ui/OverlayHost.qml"), {{"host", QVariant::fromValue<QObject*>(host)}});
        shown = showCurrencySheet(host);
        harness.settle();
    }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    // An item that exists but is hidden counts as no toast, so an empty string covers both cases.
    QString toast() {
        auto* t = find("toast");
        return t && t->isVisible() ? t->property("message").toString() : QString();
    }
    // Needs a signed-in user, since the session's user is dereferenced without a check.
    QString currency() { return scope->container().read(gateSessionProvider).user->displayCurrency; }
};

}  // namespace

TEST(CurrencySheet, AChoiceIsSentAnnouncedAndClosesTheSheet) {
    CurrencySheet f;
    ASSERT_NE(f.find("currencySheet"), nullptr) << f.harness.warnings().join("\n").toStdString();
    EXPECT_TRUE(f.find("currency_IQD")->property("selected").toBool());
    f.harness.click(f.find("currency_USD"));
    f.harness.settle();
    ASSERT_EQ(f.updater->sent.size(), 1u);
    // Only the changed preference is in the request, not the whole profile.
    EXPECT_EQ(f.updater->sent[0].dump(), R"({"display_currency":"USD"})");
    // The session's user must show the new currency too, not just the request.
    EXPECT_EQ(f.currency(), "USD");
    EXPECT_EQ(f.dashboardReloads, QStringList{"dashboard"});  // PreferencesChanged
    EXPECT_EQ(f.find("currencySheet"), nullptr);
    EXPECT_TRUE(f.shown->isReady());  // the opener returns once the sheet is closed
    EXPECT_EQ(f.toast(), "");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(CurrencySheet, ARefusalOrASaveThatCannotBeSentShowsTheErrorAndKeepsTheSheetOpen) {
    const auto en = lookupAppLocalizations(u"en");
    // The server's own words are shown as they came. Without them the text comes from the catalog,
    // and a missing sign-in has its own message although no refusal is set for it.
    const struct {
        const char* what;
        bool signedIn;
        std::optional<ApiException> refusal;
        QString toast;
    } cases[] = {
        {"no internet", true, ApiException::networkError(), en->frameTexts().errorNetwork()},
        {"server's message", true, ApiException(422, "VALIDATION_ERROR", QStringLiteral("Not allowed")), "Not allowed"},
        {"signed out", false, std::nullopt, en->accountsTexts().errorSessionExpired()},
        {"server error without a message", true, ApiException(500, "SERVER_ERROR"), en->frameTexts().errorUnknown()},
    };
    for (const auto& c : cases) {
        CurrencySheet f(c.signedIn);
        // Set after the sheet is open but before the click, in time for the request that the click
        // starts.
        f.updater->refusal = c.refusal;
        ASSERT_NE(f.find("currencySheet"), nullptr) << c.what;
        f.harness.click(f.find("currency_USD"));
        f.harness.settle();
        EXPECT_EQ(f.toast(), c.toast) << c.what;
        EXPECT_NE(f.find("currencySheet"), nullptr) << c.what;
        EXPECT_FALSE(f.shown->isReady()) << c.what;
        EXPECT_TRUE(f.dashboardReloads.isEmpty()) << c.what;  // nothing saved, nothing announced
        // Skipped when signed out, because there is no user to read a currency from.
        if (c.signedIn) EXPECT_EQ(f.currency(), "IQD") << c.what;
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << c.what << f.harness.warnings().join("\n").toStdString();
    }
}

TEST(CurrencySheet, ClosedWhileItsRequestRunsItNeitherClosesAgainNorShowsAToast) {
    for (bool refused : {false, true}) {
        CurrencySheet f;
        // The fake now waits for its answer, so Escape arrives while the request is still running.
        f.updater->held = true;
        if (refused) f.updater->refusal = ApiException::networkError();
        f.harness.click(f.find("currency_USD"));
        f.harness.settle();
        f.harness.key(Qt::Key_Escape);
        f.harness.settle();
        ASSERT_EQ(f.find("currencySheet"), nullptr);
        // The opener returns when the sheet closes and does not wait for the request.
        ASSERT_TRUE(f.shown->isReady());
        // Another sheet is open when the answer arrives: it stays.
        auto next = showCurrencySheet(f.host);
        f.harness.settle();
        // Only releases the held request. Whether it succeeds is decided by the refusal set above,
        // so both rounds complete it in the same way.
        f.updater->answer.complete(true);
        f.harness.settle();
        EXPECT_NE(f.find("currencySheet"), nullptr) << refused;
        // In the refused round the error is dropped, since the sheet it belonged to is gone.
        EXPECT_EQ(f.toast(), "") << refused;
        // The server took it: the account follows all the same.
        EXPECT_EQ(f.currency(), refused ? "IQD" : "USD") << refused;
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << refused << f.harness.warnings().join("\n").toStdString();
    }
}

TEST(CurrencySheet, APickWhileTheFirstIsOnItsWayIsIgnored) {
    CurrencySheet f;
    f.updater->held = true;
    f.harness.click(f.find("currency_USD"));
    // Clicked while the first answer is still held. This pick is dropped and not queued: after the
    // answer there is still one request, and the currency is USD, not IQD.
    f.harness.click(f.find("currency_IQD"));
    f.updater->answer.complete(true);
    f.harness.settle();
    ASSERT_EQ(f.updater->sent.size(), 1u);
    EXPECT_EQ(f.updater->sent[0]["display_currency"], "USD");
    EXPECT_EQ(f.currency(), "USD");
}

TEST(SettingsLabels, SampleDigitsAreFixedAndNamesFollowTheCatalog) {
    const auto en = lookupAppLocalizations(u"en");
    EXPECT_EQ(numeralsLabel(*en, Numerals::western), "Western (123)");
    // The sample is in the digits that the label names, though this test never switches the
    // display to eastern digits.
    EXPECT_EQ(numeralsLabel(*en, Numerals::eastern), QString::fromUtf8("Eastern Arabic (١٢٣)"));
    EXPECT_EQ(currencyLabel(*en, Currency::usd), "US dollar");
    EXPECT_EQ(currencyLabel(*en, Currency::iqd), "Iraqi dinar");
    EXPECT_EQ(themeLabel(*en, ThemeMode::system), "System");
    EXPECT_EQ(themeLabel(*en, ThemeMode::light), "Light");
    EXPECT_EQ(themeLabel(*en, ThemeMode::dark), "Dark");
}
