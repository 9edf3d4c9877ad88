// The home screen's view model over scripted dashboard, analytics and pending-actions builds: its appearance
// through loads and failures, the currency pick, the refresh that waits for both reloads, and the order of the
// three prompts.
#include "app/core/data/account_scope.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/session/account_type_prompts.h"
#include "app/core/session/welcome_intro.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/home/application/home_registration.h"
#include "app/features/home/presentation/home_screen.h"
#include "framework/async/completer.h"
#include "tests/app/features/home/home_fixtures.h"
#include "tests/support/run_command.h"
#include "tests/support/test_session.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace home_test;
using testing_support::drainEvents;

namespace {

// One scripted async build: counts its runs, answers `value` or fails with `failure`, or waits while held.
template <typename T>
struct Script {
    T value{};
    std::optional<ApiException> failure;
    bool held = false;
    // Each release swaps in a new gate, so one script can be held, let go and held again within a
    // test.
    fw::Completer<bool> gate;
    int runs = 0;

    // The run is counted before any wait, so `runs` tells that a build has started even while it
    // is held. The failure is looked at only after the gate, so a test may set or clear it while a
    // build waits and still decide how that build ends.
    QCoro::Task<T> run() {
        ++runs;
        if (held) co_await gate.wait();
        if (failure) throw *failure;
        T copy = value;  // a member in co_return would be moved out
        co_return copy;
    }
    // `held` is cleared before the gate opens, so a build started from then on passes straight
    // through. Builds already waiting resume and then read the failure and value as they stand at
    // that moment.
    void release() {
        held = false;
        gate.complete(true);
        gate = fw::Completer<bool>();
    }
};

// Stands in for the real welcome and notes the days left, so a test can tell which period was
// shown as well as when. The list belongs to the fixture and must outlive this object.
struct RecordingWelcome : WelcomeIntro {
    QStringList* events;
    explicit RecordingWelcome(QStringList* e) : events(e) {}
    QCoro::Task<void> maybeShow(QObject*, std::optional<WelcomePeriod> period, std::optional<AfterWelcome>) override {
        *events << QStringLiteral("welcome %1").arg(period->daysLeft);
        co_return;
    }
};

// Each test gets its own container whose three data providers run the scripts below. The overrides
// capture `this`, so the container has to go before the scripts and the event list do; TearDown
// sees to that.
struct HomeState : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    Script<Dashboard> dashboard;
    Script<DashboardAnalytics> analytics;
    Script<PendingActions> pending;
    QStringList events;
    std::unique_ptr<fw::ProviderContainer> c;

    // The features are registered before the container takes the registry, which it then sees as
    // const. The default dashboard may be set after the container is made because the override
    // reads the script only when the provider builds.
    void SetUp() override {
        registerDebts(*registry);
        registerHome(*registry);
        c = std::make_unique<fw::ProviderContainer>(parts.with({
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            dashboardProvider.overrideWith([this](fw::Ref&) { return dashboard.run(); }),
            dashboardAnalyticsProvider.overrideWith([this](fw::Ref&) { return analytics.run(); }),
            pendingActionsProvider.overrideWith([this](fw::Ref&) { return pending.run(); }),
            welcomeIntroProvider.overrideWithValue(
                std::shared_ptr<WelcomeIntro>(std::make_shared<RecordingWelcome>(&events))),
            accountTypePromptProvider.overrideWith([this](fw::Ref& ref) {
                // Both prompts keep their real classes and only the dialog step is replaced: it
                // notes its name in `events` and answers as if nothing was chosen. The order in
                // the list is therefore the order the prompts were really shown in.
                return std::make_shared<AccountTypePrompt>(ref.container(),
                                                           [this](QObject*) -> QCoro::Task<std::optional<AccountType>> {
                                                               events << "account type";
                                                               co_return std::nullopt;
                                                           });
            }),
            shopModeOfferPromptProvider.overrideWith([this](fw::Ref& ref) {
                return std::make_shared<ShopModeOfferPrompt>(ref.container(), [this](QObject*) -> QCoro::Task<bool> {
                    events << "shop offer";
                    co_return false;
                });
            }),
        }));
        dashboard.value = started();
    }
    // Opens all three gates first, so a build left waiting by a failed assertion can finish
    // instead of staying suspended. The last drain lets work that was queued by this run out while
    // the fixture still exists.
    void TearDown() override {
        dashboard.gate.complete(true);
        analytics.gate.complete(true);
        pending.gate.complete(true);
        c.reset();
        drainEvents();
    }
    void signIn(User u) { testing_support::TestSession::signIn(*c, std::move(u)); }
    // The state is given a plain pointer to the container, so it has to be destroyed before
    // TearDown; a local in the test body is. The screen item is optional, and only the prompt test
    // passes one.
    std::unique_ptr<HomeScreenState> state(QQuickItem* screen = nullptr) {
        auto s = std::make_unique<HomeScreenState>();
        s->setContainer(c.get());
        if (screen) s->setScreen(screen);
        return s;
    }
};

}  // namespace

TEST_F(HomeState, LoadingFailedLoadedAndTheKeptDashboardWhileReloadingOrAfterAFailure) {
    signIn(testing_support::testUser(7));
    dashboard.held = true;
    auto s = state();
    EXPECT_EQ(s->appearance(), HomeScreenState::Loading);
    EXPECT_EQ(s->userName(), "Shilan Aziz");
    // The first build is already waiting at its gate, so setting the failure now makes that same
    // build fail once released.
    dashboard.failure = ApiException::networkError();
    dashboard.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == HomeScreenState::Failed; }));
    EXPECT_TRUE(s->errorOffline());
    EXPECT_EQ(s->compactRows()->rowCount(), 0);

    // `held` has been false since the release, so the build that retry starts does not wait.
    dashboard.failure.reset();
    s->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == HomeScreenState::Loaded; }));
    const int rows = s->compactRows()->rowCount();
    EXPECT_GT(rows, 0);

    // Holds the reload open, so the appearance can be checked while the provider is loading again
    // over its old value.
    dashboard.held = true;
    c->invalidate(dashboardProvider);
    drainEvents();
    EXPECT_TRUE(c->read(dashboardProvider).isLoading());
    EXPECT_EQ(s->appearance(), HomeScreenState::Loaded) << "reloading keeps the dashboard, no skeleton";
    // The waiting reload now ends in a server error. The row count taken earlier shows that the
    // old rows stay, not just the Loaded appearance.
    dashboard.failure = ApiException(500, "SERVER_ERROR");
    dashboard.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->read(dashboardProvider).isLoading(); }));
    EXPECT_EQ(s->appearance(), HomeScreenState::Loaded) << "a failed reload shows no error";
    EXPECT_EQ(s->compactRows()->rowCount(), rows);
}

TEST_F(HomeState, TheChosenCurrencyFollowsTheCardsUntilPickedAndThePickSurvivesReloads) {
    signIn(testing_support::testUser(7));
    // Set before the state is made, so the first build already returns two currencies and the
    // default follows the first card.
    dashboard.value = twoCurrencies();  // dollars first
    auto s = state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == HomeScreenState::Loaded; }));
    EXPECT_EQ(s->chosenCurrency(), "USD");
    EXPECT_TRUE(s->currencySwitch());
    s->pickCurrency("IQD");
    EXPECT_EQ(s->chosenCurrency(), "IQD");
    c->invalidate(dashboardProvider);
    // The run count is part of the condition because "not loading" alone could still describe the
    // build from before the invalidate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.runs == 2 && !c->read(dashboardProvider).isLoading(); }));
    drainEvents();
    EXPECT_EQ(s->chosenCurrency(), "IQD");
    // A second state over the same container is Loaded without waiting, as the provider already
    // holds its data. The pick lives in the state object, so the first screen's IQD does not carry
    // over.
    auto fresh = state();
    EXPECT_EQ(fresh->appearance(), HomeScreenState::Loaded);
    EXPECT_EQ(fresh->chosenCurrency().toStdString(), "USD") << "a new screen starts without a pick";
    fresh.reset();

    dashboard.value = Dashboard{};
    c->invalidate(dashboardProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.runs == 3 && !c->read(dashboardProvider).isLoading(); }));
    // `s` still holds its IQD pick and would pass here whatever the fallback is, so new states
    // without a pick are asked. Each one is a temporary that is gone at the end of its statement.
    EXPECT_EQ(state()->chosenCurrency(), "IQD") << "no card currency: the dinar";
    EXPECT_EQ(state()->analyticsCurrency(), "");
}

TEST_F(HomeState, TheRefreshEndsOnlyWhenThePendingActionsAndTheDashboardBothSettled) {
    signIn(testing_support::testUser(7));
    auto s = state();
    std::vector<fw::Subscription> watching;
    // The subscription makes sure the pending actions have been built once before the refresh, so
    // the refresh shows as run 2 for both scripts.
    watching.push_back(c->listen(pendingActionsProvider, [](const auto&, const auto&) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == HomeScreenState::Loaded && pending.runs == 1; }));
    drainEvents();

    dashboard.held = true;
    pending.held = true;
    pending.failure = ApiException::networkError();
    const testing_support::CommandWatch run(s->refresh());
    drainEvents();
    EXPECT_EQ(dashboard.runs, 2);
    EXPECT_EQ(pending.runs, 2);
    // The dashboard is let go first and alone: a refresh that waited only for it would end here.
    dashboard.release();
    drainEvents();
    EXPECT_FALSE(run.ended()) << "the pending actions are still loading";
    pending.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.ended(); })) << "a failure settles too";
    watching.clear();
}

TEST_F(HomeState, TheAccountTypePromptComesBeforeTheOfferAndAWelcomeOnALaterLoadOnce) {
    User u = testing_support::testUser(7);
    u.offerShopMode = true;
    u.askAccountType = true;
    signIn(u);
    // Declared before the state, so it is destroyed after it and the state never points to a dead
    // item.
    QQuickItem screen;
    auto s = state(&screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (QStringList{"account type", "shop offer"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->appearance() == HomeScreenState::Loaded; }));
    drainEvents();
    EXPECT_EQ(events.size(), 2) << "no welcome period yet";

    Dashboard welcome = started();
    // The plan is optional and must exist before its welcome period can be set. The 16 in the
    // period is the days left that the recorder writes as "welcome 16".
    welcome.plan = DashboardPlan{};
    welcome.plan->welcome =
        WelcomePeriod{QDate(2026, 12, 1), fw::Instant::fromMillis(0), QDate(2026, 12, 31), 16, 30, false};
    dashboard.value = welcome;
    c->invalidate(dashboardProvider);
    // Waits for the third event, then drains again, so a welcome shown twice for one load would
    // still be caught by the full comparison.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 3; }));
    drainEvents();
    EXPECT_EQ(events, (QStringList{"account type", "shop offer", "welcome 16"}));

    events.clear();
    s.reset();
    c->invalidate(dashboardProvider);
    drainEvents();
    EXPECT_TRUE(events.isEmpty()) << "nothing once the screen is gone";
}
