/*
 * Exercises stored preferences, the shell's tab navigation, the desktop search and the first-run
 * redirects against real providers, with in-memory preferences and a fake profile repository in
 * place of disk and server. A change goes in through a service, notifier or model, and the tests
 * read the result from the stored values, the sent requests or the router's location. Asynchronous
 * work is finished with runTask or drainEvents before a check, and the search pause runs on a
 * manual clock. Preferences that a test needs at start are written before its container is
 * created.
 */
#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/preferences_service.h"
#include "app/features/shell/presentation/desktop_search_model.h"
#include "app/features/shell/presentation/shell_model.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QTemporaryDir>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {}  // namespace

// Language and theme are written to the device first and then sent if someone is signed in, so a
// refused theme request still leaves "dark" stored and raises nothing. The salary day lives only
// in the account, so its refusal has to reach the caller.
TEST(PreferencesService, LanguageIsStoredMarkedAndSentOnlyWhileSignedIn) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    auto updater = std::make_shared<testing_support::FakeProfileRepository>();
    updater->user = testing_support::testUser(1);
    testing_support::TestSession session;
    auto overrides = session.overrides();
    overrides.push_back(appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)));
    overrides.push_back(profileRepositoryProvider.overrideWithValue(std::shared_ptr<ProfileRepository>(updater)));
    fw::ProviderContainer c(std::move(overrides));
    auto service = c.read(preferencesServiceProvider);

    testing_support::runTask(service->setLanguage(AppLanguage::ckb));  // signed out: the device only
    EXPECT_EQ(prefs->getString("language"), QString("ckb"));
    EXPECT_TRUE(c.read(launchFlagsProvider).languageChosen);
    EXPECT_TRUE(updater->sent.empty());

    testing_support::TestSession::signIn(c, testing_support::testUser(1));
    testing_support::runTask(service->setLanguage(AppLanguage::ckb));  // the same language is still sent
    ASSERT_EQ(updater->sent.size(), 1u);
    EXPECT_EQ(updater->sent[0].dump(), R"({"locale":"ckb"})");

    updater->refusal =
        ApiException(403, QStringLiteral("FORBIDDEN"));  // a refusal is silent and keeps the local choice
    // The fake records a request even when it refuses it, so the payload can be checked while the
    // refusal is in force.
    testing_support::runTask(service->setThemeMode(ThemeMode::dark));
    EXPECT_EQ(prefs->getString("theme_mode"), QString("dark"));
    EXPECT_EQ(updater->sent.back().dump(), R"({"theme":"dark"})");
    EXPECT_THROW(testing_support::runTask(service->setSalaryDay(31)), ApiException);  // account-only: reaches the sheet
    updater->refusal.reset();
    testing_support::runTask(service->setSalaryDay(31));
    EXPECT_EQ(updater->sent.back().dump(), R"({"salary_day":31})");
    // A successful change also updates the signed-in user held by the session, so readers see 31
    // without signing in again.
    EXPECT_EQ(c.read(gateSessionProvider).user->salaryDay, 31);
}

// Names match exactly, so "Dark" is unknown. An unknown, empty or absent value falls back to
// system instead of failing.
TEST(AppThemeMode, UnknownStoredTextReadsAsSystem) {
    for (auto [stored, mode] : {std::pair<const char*, ThemeMode>{"dark", ThemeMode::dark},
                                {"light", ThemeMode::light},
                                {"Dark", ThemeMode::system},
                                {"", ThemeMode::system}})
        EXPECT_EQ(themeModeFromName(QString(stored)), mode) << stored;
    EXPECT_EQ(themeModeFromName(std::nullopt), ThemeMode::system);
}

// Selecting another tab keeps the location inside the one left behind, while selecting the current
// tab again returns it to its root. Debts keeps "/debts?friend=3" across a visit to tab 3, and the
// second select(1) brings it back to "/debts".
TEST(ShellModel, TabSelectionKeepsBranchesAndReselectGoesBack) {
    QTemporaryDir root;  // the shell clears the pending syncs of the app's folder
    fw::AppFolders::setRootForTests(root.path());
    auto prefs = std::make_shared<MemoryAppPrefs>();
    // These two values mark the first run as finished; FirstRun below shows the redirects that
    // happen while they are missing.
    testing_support::runTask(prefs->setString("language", "en"));
    testing_support::runTask(prefs->setBool("onboarding_seen", true));
    testing_support::TestSession session;
    auto overrides = session.overrides();
    overrides.push_back(appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)));
    fw::ProviderContainer c(std::move(overrides));
    testing_support::TestSession::signIn(c, testing_support::testUser(1));
    auto router = c.read(routerProvider);
    EXPECT_EQ(router->router().currentLocation(), "/home");

    ShellModel shell;
    shell.setContainer(&c);
    // What Ctrl+1..4 call.
    shell.select(1);
    router->router().push("/debts?friend=3");
    shell.select(3);
    EXPECT_EQ(shell.currentTab(), 3);
    shell.select(1);
    EXPECT_EQ(router->router().currentLocation(), "/debts?friend=3");
    shell.select(1);
    EXPECT_EQ(router->router().currentLocation(), "/debts");
    shell.newDebt();
    EXPECT_EQ(router->router().currentLocation(), "/debts/new");

    shell.toggleCollapsed();
    EXPECT_TRUE(shell.collapsed());
    // The collapsed flag changes at once, but its write to the preferences is asynchronous and
    // needs the events to run.
    testing_support::drainEvents();
    EXPECT_EQ(prefs->getBool("desktop_sidebar_collapsed"), true);
    fw::AppFolders::setRootForTests({});
}

// A query needs at least two characters and a pause of 300 ms, and then both sources are asked
// together. The panel reports failure only when both sides fail; one side's rows are enough to
// count as a result.
TEST(DesktopSearch, DebounceMinimumLengthAndBothFailed) {
    int calls = 0;
    bool fail = true;
    DesktopSearchSources sources;
    sources.debts = [&](QString) -> QCoro::Task<QVariantList> {
        ++calls;
        if (fail) throw ApiException::networkError();
        co_return QVariantList{QVariantMap{{"id", "1"}, {"title", "Rent"}}};
    };
    sources.people = [&](QString) -> QCoro::Task<QVariantList> {
        ++calls;
        // The co_return after the throw is never reached, but it makes this lambda a coroutine, so
        // the exception is kept in the task and appears when the task is awaited, not at the call.
        throw ApiException::timeout();
        co_return QVariantList{};
    };
    fw::ProviderContainer c({desktopSearchSourcesProvider.overrideWithValue(sources)});
    fw::ManualClock clock;
    DesktopSearchModel search;
    search.setContainer(&c);
    QAbstractItemModelTester debtsTester(search.debts(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Moves the manual clock, which fires a pause that is due, then lets the two source tasks
    // finish. The boundary is therefore exact: nothing at 299 ms, both calls at 300 ms.
    auto wait = [&](std::chrono::milliseconds ms) {
        clock.advance(ms);
        testing_support::drainEvents();
    };

    search.textEdited("a");
    wait(300ms);
    EXPECT_FALSE(search.panelShown());
    search.textEdited("ab");
    wait(299ms);
    EXPECT_EQ(calls, 0);  // still inside the pause
    wait(1ms);
    EXPECT_TRUE(search.panelShown());
    EXPECT_EQ(calls, 2);           // both sides at once
    EXPECT_TRUE(search.failed());  // both failed: an error, not "Nothing found"
    EXPECT_FALSE(search.empty());

    // From here the debts source answers with one row while the people source still times out.
    fail = false;
    search.textEdited("abc");
    wait(300ms);
    EXPECT_FALSE(search.failed());
    EXPECT_EQ(search.debts()->count(), 1);  // one side's results still count
    const int before = calls;
    search.textEdited("abc ");  // the same query once trimmed: the results stay, nothing is fetched
    EXPECT_EQ(search.debts()->count(), 1);
    wait(300ms);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(search.debts()->count(), 1);
    EXPECT_TRUE(search.panelShown());
    // Closing also clears the query, so the next text starts from an empty search.
    search.close();
    EXPECT_FALSE(search.panelShown());
    EXPECT_EQ(search.query(), "");
}

// The test never navigates by itself: the router reacts to the changed launch flags. Setting the
// language moves it from "/language" to "/onboarding", and marking the onboarding as seen moves it
// on to "/welcome".
TEST(FirstRun, LanguageThenOnboardingThenWelcome) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::TestSession session;
    auto overrides = session.overrides();
    overrides.push_back(appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)));
    fw::ProviderContainer c(std::move(overrides));
    testing_support::TestSession::settled(c);  // no stored token: signed out
    auto router = c.read(routerProvider);
    EXPECT_EQ(router->router().currentLocation(), "/language");
    testing_support::runTask(c.read(preferencesServiceProvider)->setLanguage(AppLanguage::en));
    EXPECT_EQ(router->router().currentLocation(), "/onboarding");
    testing_support::runTask(c.read(launchFlagsProvider.notifier())->markOnboardingSeen());
    EXPECT_EQ(router->router().currentLocation(), "/welcome");
    EXPECT_EQ(prefs->getBool("onboarding_seen"), true);
}
