/*
 * Follows the app configuration and the public texts from their JSON to the models the screens
 * show. The client and repository run over a fake transport, so wrong data passes through the same
 * decoding and error mapping as a reply from a server. World adds a database, preferences and a
 * container; answers and old copies must be in place before start(), after which providers load,
 * fall back to copies and feed the release models. Version comparison and the release verdict are
 * also checked directly, without a container.
 */
#include "app/core/network/http_client.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/app_config/presentation/release_models.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Only the transport is faked. Answers and failures are scripted by path, so each path a test
// touches needs an entry before the request goes out.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    std::shared_ptr<AppConfigRepository> repo = std::make_shared<AppConfigRepository>(client);

    void answer(const char* path, const Json& data) {
        // Wraps the data in the API's envelope, so tests write just the payload.
        transport->answer("GET", QString::fromLatin1(path), 200, fake_api::envelope(data));
    }
    void offline(const char* path) { transport->fail("GET", QString::fromLatin1(path), FailureKind::connectionFailed); }
    // Counts every request made so far, including the first load of a gate.
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const auto& r : transport->requests()) n += r.path == path ? 1 : 0;
        return n;
    }
};

// Skips the client and the repository, so a reading error surfaces as thrown and is not turned
// into an API error.
AppConfig decode(const char* json) {
    Json j = Json::parse(json);
    return AppConfig::fromJson(JsonReader(j));
}

// Returns "none" when nothing was thrown. An exception of a type other than ApiException passes
// through and fails the calling test.
QString codeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ApiException& e) { return e.code(); }
    return QStringLiteral("none");
}

}  // namespace

TEST(AppConfig, DefaultsForMissingParts) {
    const AppConfig empty = decode("{}");
    EXPECT_FALSE(empty.maintenance.enabled);
    EXPECT_FALSE(empty.maintenance.message);
    EXPECT_TRUE(empty.versions.isEmpty());
    EXPECT_EQ(empty.support, SupportContacts{});
    EXPECT_EQ(empty.legal, LegalLinks{});
    EXPECT_EQ(empty.features, AppFeatures{});
    // Comparing with a default AppFeatures would also pass if the defaults were off, so two
    // switches are checked for being on.
    EXPECT_TRUE(empty.features.registration && empty.features.emailCodeSignin);

    // Null is read like a missing value: maintenance stays off and the "web" entry is left out of
    // the versions.
    const AppConfig some = decode(R"({"maintenance": {"enabled": null}, "features": {"google": false},
        "versions": {"android": {"min": "1.0.0"}, "ios": {"latest": "2.0"}, "web": null},
        "support": {"whatsapp": "+9647501234567", "email": null}, "legal": {"terms_url": "https://x.test/t"}})");
    EXPECT_FALSE(some.maintenance.enabled);
    EXPECT_FALSE(some.features.google);
    // Turning the one changed switch back on must give the defaults again, which checks all the
    // others in a single comparison.
    AppFeatures others = some.features;
    others.google = true;
    EXPECT_EQ(others, AppFeatures{});  // the other seven stay on
    EXPECT_EQ(some.versions.value("android").min, QStringLiteral("1.0.0"));
    EXPECT_EQ(some.versions.value("ios").latest, QStringLiteral("2.0"));
    EXPECT_FALSE(some.versions.contains("web"));
    EXPECT_EQ(some.support.whatsapp, QStringLiteral("+9647501234567"));
    EXPECT_EQ(some.legal.termsUrl, QStringLiteral("https://x.test/t"));

    // The writer uses the same keys.
    Json written = some.toJson();
    // Reading back what was written gives an equal object, including the parts that were absent or
    // null in the input.
    EXPECT_EQ(AppConfig::fromJson(JsonReader(written)), some);
}

// Unlike null, a value of the wrong type is not replaced by a default. A single "yes" in place of
// a boolean rejects the whole configuration, and the caller sees INVALID_RESPONSE.
TEST(AppConfig, AWrongTypeAnywhereFailsTheWholeAnswer) {
    const char* bad[] = {
        R"({"maintenance": {"enabled": "yes"}})",
        R"({"maintenance": true})",
        R"({"versions": {"android": {"min": 1}}})",
        R"({"versions": {"android": "1.0"}})",
        R"({"versions": []})",
        R"({"features": {"google": "false"}})",
        R"({"support": {"email": 5}})",
        R"({"legal": "none"})",
    };
    for (const char* json : bad) {
        // A new transport for each input, so that no scripted answer or recorded request carries
        // over.
        Api api;
        api.answer("/app/config", Json::parse(json));
        EXPECT_EQ(codeOf([&] { runTask(api.repo->fetch()); }), QStringLiteral("INVALID_RESPONSE")) << json;
    }
    Api api;
    api.answer("/app/config", Json::array());
    EXPECT_EQ(codeOf([&] { runTask(api.repo->fetch()); }), QStringLiteral("INVALID_RESPONSE"));
    // An unreadable answer is not asked for again, and the request carries no query.
    ASSERT_EQ(api.transport->requests().size(), 1);
    EXPECT_TRUE(api.transport->requests()[0].query.empty());
}

// The three readers differ in strictness. About drops what it cannot use, the FAQ throws on a bad
// id or category but skips items that are not objects, and onboarding keeps a slot for each slide.
TEST(AppConfig, AboutFaqAndOnboardingReaders) {
    Json about = Json::parse(R"({"description": "  Kivora keeps debts  ", "website": "   ", "company": 5,
        "social": [{"type": "x", "url": ""}, {"type": 3, "url": "https://a.test"}, "junk",
                   {"type": "instagram", "url": "https://i.test/k"}],
        "support": {"email": "help@k.test"}})");
    const AboutInfo a = AppConfigRepository::parseAbout(about);
    EXPECT_EQ(a.description, QStringLiteral("Kivora keeps debts"));
    EXPECT_FALSE(a.website);
    EXPECT_FALSE(a.company);
    // Of four entries only the last survives: the others have an empty address, a numeric type, or
    // are not objects at all.
    ASSERT_EQ(a.social.size(), 1);
    EXPECT_EQ(a.social[0], (SocialLink{"instagram", "https://i.test/k"}));
    EXPECT_EQ(a.support.email, QStringLiteral("help@k.test"));

    Json faq = Json::parse(R"({"items": [{"id": 1, "category": "a", "category_label": "General", "question": "Q?",
        "answer": "A."}, 7, {"id": 2.0, "question": null}]})");
    const auto entries = AppConfigRepository::parseFaq(faq);
    // The bare 7 is skipped, while the id 2.0 passes as a whole number. The second entry has no
    // category label or answer and a null question, and all three become empty texts.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (FaqEntry{"General", "Q?", "A."}));
    EXPECT_EQ(entries[1], (FaqEntry{"", "", ""}));
    EXPECT_TRUE(AppConfigRepository::parseFaq(Json::object()).isEmpty());
    // A missing id, an id given as text and a numeric category each make the whole list fail.
    for (const char* badFaq : {R"({"items": [{"question": "no id"}]})", R"({"items": [{"id": "1"}]})",
                               R"({"items": [{"id": 1, "category": 4}]})"})
        EXPECT_THROW(AppConfigRepository::parseFaq(Json::parse(badFaq)), DecodeError) << badFaq;

    Json slides = Json::parse(R"({"slides": [{"title": "  Hi ", "body": "  "}, "not an object", {"body": 4}]})");
    const auto texts = AppConfigRepository::parseOnboarding(slides);
    // Three slides in, three texts out: unusable ones become empty texts instead of vanishing, so
    // a text keeps the position of its slide.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].title, QStringLiteral("  Hi "));  // as sent
    // A body of blanks counts as none, while the padded title above is not trimmed.
    EXPECT_FALSE(texts[0].body);
    EXPECT_EQ(texts[1], OnboardingText{});
    EXPECT_EQ(texts[2], OnboardingText{});
}

namespace {
// One run of the app. Sharing the directory and database with a second World plays a restart that
// finds the stored copies.
struct World {
    Api api;
    std::shared_ptr<AppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // Declared before the database, so the database pointer is released first and the folder after
    // it.
    std::shared_ptr<QTemporaryDir> dir = std::make_shared<QTemporaryDir>();
    std::shared_ptr<LocalDb> db = LocalDb::openAt(dir->path() + "/k.sqlite");
    std::unique_ptr<fw::ProviderContainer> container;
    // Separate from construction so that a test can first replace the database, script answers or
    // store old copies.
    void start() {
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            appConfigRepositoryProvider.overrideWithValue(api.repo), appPrefsProvider.overrideWithValue(prefs),
            localDbProvider.overrideWithValue(db)});
    }
    // Stores a copy directly, as if an earlier run had saved it. Keys have the form
    // resource_language, such as "about_ckb".
    void keep(const char* key, const char* text) {
        runTask(SnapshotStore(db).save(SnapshotStore::kAppRows, key, Json::parse(text, nullptr, false)));
    }
    // Tells only that a row exists, not that its content can still be read.
    bool has(const char* key) { return runTask(SnapshotStore(db).load(SnapshotStore::kAppRows, key)).has_value(); }
    template <typename P>
    auto await(const P& p) {
        return runTask(container->future(p));
    }
};
}  // namespace

TEST(AppConfig, TextResourcesFallBackToTheirLanguagesCopy) {
    World w;
    w.api.answer("/app/faq", Json::parse(R"({"items": [{"id": 1, "question": "سؤال"}]})"));
    w.start();
    auto fresh = w.await(faqProvider("ar"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->value(0).question, QStringLiteral("سؤال"));
    // A successful load leaves a copy under a key that includes the language, which is why English
    // finds nothing in the second run.
    EXPECT_TRUE(w.has("faq_ar"));

    // Offline at the next start: the Arabic copy; English has none.
    World offline;
    // Takes over the folder as well as the database, so the files stay in place for as long as
    // either World needs them.
    offline.dir = w.dir;
    offline.db = w.db;
    offline.api.offline("/app/faq");
    // One scripted failure for each of the two languages read below.
    offline.api.offline("/app/faq");
    offline.start();
    auto cached = offline.await(faqProvider("ar"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 1);
    EXPECT_FALSE(offline.await(faqProvider("en")));

    // A copy that no longer decodes counts as none; onboarding falls back to an empty list.
    World broken;
    // Valid JSON, but an array where the reader expects an object, so it decodes to nothing and
    // the result is empty instead of an error.
    broken.keep("about_ckb", "[1]");
    broken.keep("onboarding_ckb", R"({"slides": [{"title": "x"}]})");
    broken.api.offline("/app/about");
    broken.api.offline("/app/onboarding");
    broken.api.offline("/app/onboarding");
    broken.start();
    EXPECT_FALSE(broken.await(aboutInfoProvider("ckb")));
    // With the network failing, the stored slide is used for ckb. English has no copy and gets an
    // empty list, where the about and FAQ texts would give no value.
    EXPECT_EQ(broken.await(onboardingTextsProvider("ckb")).size(), 1);
    EXPECT_TRUE(broken.await(onboardingTextsProvider("en")).isEmpty());
}

// Saving the copy is secondary: its failure must not turn a good answer into an error or replace
// it with an older copy.
TEST(AppConfig, AFailedCacheWriteKeepsTheFreshAnswer) {
    World w;
    w.db = LocalDb::openAt(QString());  // every statement fails
    w.api.answer("/app/about", Json::parse(R"({"website": "https://k.test"})"));
    w.start();
    auto about = w.await(aboutInfoProvider("en"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->website, QStringLiteral("https://k.test"));
}

TEST(AppConfig, TextCopiesLeaveThePreferencesFile) {
    // A copy that an earlier version kept in preferences is dropped; the fresh one goes to the snapshot table.
    World w;
    // Both entries are stored before start(), so the provider meets them as leftovers. The theme
    // shows that only the text copy is removed, not other settings.
    runTask(w.prefs->setString("about_en", R"({"website": "https://old.test"})"));
    runTask(w.prefs->setString("theme", "dark"));
    w.api.answer("/app/about", Json::parse(R"({"website": "https://k.test"})"));
    w.start();
    ASSERT_TRUE(w.await(aboutInfoProvider("en")));
    EXPECT_FALSE(w.prefs->getString("about_en"));
    EXPECT_EQ(w.prefs->getString("theme"), QStringLiteral("dark"));
    EXPECT_TRUE(w.has("about_en"));
}

// Walks the state through a failed first load, a good refresh and two failing ones. Readers of the
// features and the release status get usable values at each stage.
TEST(AppConfigState, FirstLoadRefreshAndDefaults) {
    World w;
    w.api.offline("/app/config");
    w.start();
    // The first read starts the load; its outcome shows only after the events have run.
    w.container->read(appConfigStateProvider);
    drainEvents();
    auto state = w.container->read(appConfigStateProvider);
    EXPECT_TRUE(state.hasError());
    EXPECT_FALSE(state.hasValue());
    EXPECT_EQ(w.container->read(appFeaturesProvider), AppFeatures{});  // every switch on
    // Without a configuration the app is not blocked: no known maintenance and no known minimum
    // version count as fine.
    EXPECT_EQ(w.container->read(releaseStatusNowProvider), ReleaseStatus(ReleaseOk{}));

    w.api.answer("/app/config", Json::parse(R"({"maintenance": {"enabled": true, "message": "Back at 5"},
        "features": {"apple": false}})"));
    auto notifier = w.container->read(appConfigStateProvider.notifier());
    runTask(notifier->refresh());
    EXPECT_FALSE(w.container->read(appFeaturesProvider).apple);
    EXPECT_EQ(w.container->read(releaseStatusNowProvider), ReleaseStatus(UnderMaintenance{"Back at 5"}));

    // A failing refresh keeps the loaded configuration.
    w.api.answer("/app/config", Json::parse(R"({"maintenance": 1})"));
    // A reply that cannot be decoded and a lost connection are handled alike. Neither refresh
    // throws, and the state keeps its value without taking on an error.
    runTask(notifier->refresh());
    w.api.offline("/app/config");
    runTask(notifier->refresh());
    EXPECT_EQ(w.container->read(releaseStatusNowProvider), ReleaseStatus(UnderMaintenance{"Back at 5"}));
    EXPECT_FALSE(w.container->read(appConfigStateProvider).hasError());
}

TEST(ReleaseStatus, CompareVersions) {
    // Parts are compared as numbers, so 1.9 is below 1.10, although text order would say the
    // opposite. Missing parts count as zero, which makes 1.2 equal to 1.2.0. Anything from "+" or
    // "-" on is left out, so builds 9 and 1 of 1.0.0 are equal, and in "v1.a.2" the parts read as
    // 1, 0 and 2.
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"1.2", "1.2.0", 0},       {"1.9", "1.10", -1},        {"2", "1.99.99", 1},       {"", "0", 0},
        {"2.0.0+45", "2.0.0", 0},  {"1.2.3-beta", "1.2.3", 0}, {"1.2.3", "1.2.4", -1},    {"v1.a.2", "1.0.2", 0},
        {"999999", "1000000", -1}, {"999999", "999999.1", -1}, {"1.0.0+9", "1.0.0+1", 0}, {"10", "9.9", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, and equal versions must stay at 0.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

TEST(ReleaseStatus, Verdicts) {
    auto config = [](const char* json) { return decode(json); };
    struct Case {
        const char* config;
        const char* version;
        ReleaseStatus status;
    } cases[] = {
        {"{}", "1.0.0", ReleaseOk{}},
        {R"({"versions": {"android": {"min": "1.0.0"}}})", "1.0.0", ReleaseOk{}},
        {R"({"versions": {"android": {"min": "1.0.0"}}})", "7.3", ReleaseOk{}},
        {R"({"versions": {"android": {"min": "1.0.0"}}})", "0.9", UpdateRequired{}},
        {R"({"versions": {"android": {"min": "1.0", "latest": "3.0.0"}}})", "2.5", UpdateAvailable{"3.0.0"}},
        {R"({"versions": {"android": {"latest": "3.0.0"}}})", "3.0", ReleaseOk{}},
        {R"({"versions": {"ios": {"min": "9.0"}}})", "1.0", ReleaseOk{}},
        {R"({"maintenance": {"enabled": true}, "versions": {"android": {"min": "9"}}})", "1.0", UnderMaintenance{}},
        {R"({"maintenance": {"enabled": false, "message": "x"}})", "1.0", ReleaseOk{}},
        // The fixed version of this build.
        {R"({"versions": {"android": {"min": "5.0", "latest": "999999.1"}}})", "999999", UpdateAvailable{"999999.1"}},
        {R"({"versions": {"android": {"min": "1000000"}}})", "999999", UpdateRequired{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(releaseStatus(config(c.config), "android", c.version), c.status) << c.config << " " << c.version;
}

namespace {
// Gives pending work up to 50 rounds and then returns the condition's final value. The condition
// is evaluated again after the loop, so it must not change anything.
template <typename F>
bool eventually(F condition) {
    for (int i = 0; i < 50 && !condition(); ++i) drainEvents(5);
    return condition();
}
}  // namespace

TEST(ReleaseModels, BannerFollowsLatestAndDismissal) {
    World w;
    // A dismissal belongs to one version: 3.0.0 was closed earlier, and 1000000 is still
    // announced.
    w.prefs->setString("update_dismissed", "3.0.0");
    w.api.answer("/app/config", Json::parse(R"({"versions": {"android": {"latest": "1000000"}}})"));
    w.start();
    UpdateAvailableBannerModel banner;
    banner.setContainer(w.container.get());
    ASSERT_TRUE(eventually([&] { return banner.shown(); }));
    EXPECT_EQ(banner.text(), QStringLiteral("A new version of Kivora is available."));

    banner.dismiss();
    // The banner disappears at once; the stored version is checked only after the events have run.
    EXPECT_FALSE(banner.shown());
    drainEvents();
    EXPECT_EQ(w.prefs->getString("update_dismissed"), QStringLiteral("1000000"));

    // A later, different latest version shows it again.
    w.api.answer("/app/config", Json::parse(R"({"versions": {"android": {"latest": "1000001"}}})"));
    // The stored dismissal says 1000000, so the refreshed latest version 1000001 no longer matches
    // it and the same model shows the banner again.
    runTask(w.container->read(appConfigStateProvider.notifier())->refresh());
    EXPECT_TRUE(banner.shown());
}

TEST(ReleaseModels, MaintenanceCheckRunsOneRefreshAtATime) {
    World w;
    // The message is only blanks, which the screen model must treat as no message and replace with
    // its own text.
    w.api.answer("/app/config", Json::parse(R"({"maintenance": {"enabled": true, "message": "   "}})"));
    w.start();
    ReleaseGateModel gate;
    gate.setContainer(w.container.get());
    ASSERT_TRUE(eventually([&] { return gate.page() == ReleaseGateModel::Maintenance; }));

    MaintenanceScreenModel screen;
    screen.setMessage(gate.maintenanceMessage());
    EXPECT_EQ(screen.body(), QStringLiteral("Please try again in a little while. All your information is safe."));
    screen.setMessage(QStringLiteral("  Back at <b>5</b> \n"));
    // Outer blanks are trimmed, but the tags stay as literal characters in the body.
    EXPECT_EQ(screen.body(), QStringLiteral("Back at <b>5</b>"));
    screen.setContainer(w.container.get());
    EXPECT_TRUE(screen.isTimerActive());

    // Holding the reply keeps the screen in its checking state long enough for a second check to
    // arrive in the middle of the first.
    auto held = w.api.transport->hold("GET", "/app/config", 200, fake_api::envelope(Json::object()));
    screen.check();
    screen.check();  // finds the screen checking
    EXPECT_TRUE(screen.checking());
    drainEvents();
    // One request from the gate's first load and one from the two checks together.
    EXPECT_EQ(w.api.requestsTo("/app/config"), 2);
    held->release();
    ASSERT_TRUE(eventually([&] { return !screen.checking(); }));
    // The held reply is an empty configuration, so maintenance is off by default. The screen model
    // only starts the refresh; the gate changes its page because it follows the shared state.
    EXPECT_EQ(gate.page(), ReleaseGateModel::App);  // the gate lifts the page by itself
}

// A configuration that cannot be loaded must not lock people out. A later one that demands a newer
// version still takes effect when the app comes back to the front.
TEST(ReleaseModels, GateShowsTheAppWhenTheConfigurationFails) {
    World w;
    w.api.offline("/app/config");
    w.start();
    ReleaseGateModel gate;
    gate.setContainer(w.container.get());
    drainEvents();
    EXPECT_EQ(gate.page(), ReleaseGateModel::App);

    w.api.answer("/app/config", Json::parse(R"({"versions": {"android": {"min": "1000000"}}})"));
    auto lifecycle = w.container->read(appLifecycleProvider);
    // Going hidden first makes the next report a real return to the foreground.
    lifecycle->report(LifecycleState::hidden);
    lifecycle->report(LifecycleState::resumed);  // the gate refreshes on resume
    // Polled, because the refresh started by the resume finishes later.
    ASSERT_TRUE(eventually([&] { return gate.page() == ReleaseGateModel::ForceUpdate; }));
}
