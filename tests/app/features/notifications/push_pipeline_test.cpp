// The push pipeline that stays inert on this build, over fakes: the registration's rules, the coordinator's
// handling of messages and of responses to the app's own notifications, and the message conversions.
#include "app/core/data/data_refresher.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/platform/push_registration.h"
#include "app/core/routing/app_router.h"
#include "app/core/startup/boot.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/actionable_notifications.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/push_coordinator.h"
#include "app/features/notifications/application/push_permission.h"
#include "app/features/notifications/application/push_platform.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Drives device registration, message conversion and the push coordinator with fakes in place of a
// push service. The fakes record what they are asked and can be told to refuse; tests then compare
// those records with the registration's state, the current route and the toasts. Much of the work
// runs in coroutines nobody awaits, so a test calls settle before it checks. The coordinator is
// created on first read, which is why sign-in, preferences and the global plugin are set up before
// it when they matter.
struct Devices {
    // One text for each request, such as "register tok1 android" or "unregister tok2". Refused
    // requests are included.
    QStringList calls;
    bool refuse = false;
    std::optional<QString> token;
    int deletes = 0;
    std::function<void(QString)> refresh;
    // The functions capture this, so the Devices object must outlive the registration that uses
    // them. They read the fields when called, so a test can change token or refuse between steps.
    PushRegistrationPorts ports() {
        PushRegistrationPorts p;
        p.token = [this]() -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> copy = token;  // clang 14 moves from a member named in co_return
            co_return copy;
        };
        p.deleteToken = [this]() -> QCoro::Task<void> {
            ++deletes;
            co_return;
        };
        // Keeps the listener so a test can play the platform and hand over a new token. The
        // returned function ends the subscription by emptying it.
        p.tokenRefreshes = [this](std::function<void(QString)> on) -> std::function<void()> {
            refresh = std::move(on);
            return [this] { refresh = {}; };
        };
        p.registerDevice = [this](QString t, QString word) -> QCoro::Task<void> {
            calls << "register " + t + " " + word;
            // Thrown inside a coroutine, so the error is kept in the task and surfaces where it is
            // awaited, as a failed HTTP request would.
            if (refuse) throw ApiException(500, QStringLiteral("SERVER_ERROR"));
            co_return;
        };
        p.unregisterDevice = [this](QString t) -> QCoro::Task<void> {
            calls << "unregister " + t;
            if (refuse) throw ApiException(500, QStringLiteral("SERVER_ERROR"));
            co_return;
        };
        return p;
    }
};

// Several rounds, because a coroutine resumed in one round can queue the step that the next round
// must run.
void settle() {
    for (int i = 0; i < 4; ++i) drainEvents();
}

}  // namespace

TEST(PushRegistration, ReadyUsers) {
    User ready = testing_support::testUser(5);
    EXPECT_EQ(PushRegistration::readyUserId(SignedIn{ready}), 5);
    // One verified contact is enough: the phone alone makes this user ready, while the next one
    // has neither and is not.
    User phoneOnly = ready;
    phoneOnly.emailVerified = false;
    phoneOnly.phoneVerified = true;
    EXPECT_EQ(PushRegistration::readyUserId(SignedIn{phoneOnly}), 5);
    User unverified = ready;
    unverified.emailVerified = false;
    EXPECT_FALSE(PushRegistration::readyUserId(SignedIn{unverified}));
    // A verified contact does not help while the user still has to choose a username.
    User noUsername = ready;
    noUsername.requiresUsername = true;
    EXPECT_FALSE(PushRegistration::readyUserId(SignedIn{noUsername}));
    EXPECT_FALSE(PushRegistration::readyUserId(kSignedOut));
    EXPECT_FALSE(PushRegistration::readyUserId(kSessionRestoring));
}

TEST(PushRegistration, OncePerTokenAndUserAgainAfterForgetLocalKeptForARetry) {
    testing_support::LogCapture log;
    Devices devices;
    auto reg = std::make_shared<PushRegistration>(devices.ports());

    reg->setUser(1);  // no token on this platform: nothing sent
    settle();
    EXPECT_TRUE(devices.calls.isEmpty());

    // A token turning up is not noticed by itself. Setting user 1 again is no change, so the port
    // is not asked and nothing is sent.
    devices.token = "tok1";
    reg->setUser(1);  // the same user again does nothing
    settle();
    EXPECT_TRUE(devices.calls.isEmpty());
    // Going through no user makes user 1 a real change, which asks for the token and registers it.
    reg->setUser(std::nullopt);
    reg->setUser(1);
    settle();
    EXPECT_EQ(devices.calls, QStringList{"register tok1 android"});
    EXPECT_EQ(reg->state(), "tok1");
    // The last success was tok1 for user 1, and that pair is unchanged, so signing out and in
    // again sends nothing.
    reg->setUser(std::nullopt);
    reg->setUser(1);  // the same token and user as the last success
    settle();
    EXPECT_EQ(devices.calls.size(), 1);

    devices.refuse = true;
    // The new token comes through the listener; the token port still answers tok1, which the sync
    // below depends on.
    devices.refresh("tok2");
    settle();
    EXPECT_EQ(devices.calls.last(), "register tok2 android");
    // State moves only on success. Had it taken tok2 here, the later refresh with tok2 would look
    // already registered and never be sent.
    EXPECT_EQ(reg->state(), "tok1") << "a refusal keeps the old values";
    EXPECT_TRUE(log.lines().filter("Device registration failed: ").size() == 1);
    devices.refuse = false;
    runTask(reg->sync());  // tries again: the platform's token is still tok1, already registered
    // Still the two earlier calls, tok1 and the refused tok2.
    EXPECT_EQ(devices.calls.size(), 2);
    devices.refresh("tok2");
    settle();
    EXPECT_EQ(devices.calls.last(), "register tok2 android");
    EXPECT_EQ(reg->state(), "tok2");

    // Drops the remembered registration and deletes the platform's token without telling the
    // server, so the call count stays at 3.
    runTask(reg->forgetLocal());
    EXPECT_EQ(reg->state(), std::nullopt);
    EXPECT_EQ(devices.deletes, 1);
    devices.token = "tok2";
    reg->setUser(1);
    settle();
    EXPECT_EQ(devices.calls.last(), "register tok2 android") << "afresh after forgetLocal";
    // The four calls so far: tok1, tok2 refused, tok2 accepted, and tok2 again after forgetLocal.
    EXPECT_EQ(devices.calls.size(), 4);

    // Signing out: the registered token is forgotten at the server, a refusal does not stop it.
    devices.refuse = true;
    runTask(reg->unregister());
    EXPECT_EQ(devices.calls.last(), "unregister tok2");
    EXPECT_EQ(log.lines().filter("Device unregistration failed: ").size(), 1);
    // The platform token is deleted even though the server refused, so this is the second deletion
    // after the one in forgetLocal.
    EXPECT_EQ(devices.deletes, 2);
    EXPECT_FALSE(reg->userId());

    // Without a registered one the platform's token is asked; none sends nothing.
    devices.token.reset();
    runTask(reg->unregister());
    // The unregistration of tok2 was call 5, so an unchanged 5 means that nothing was sent this
    // time.
    EXPECT_EQ(devices.calls.size(), 5);
}

TEST(PushMessages, ConversionAndPayloads) {
    // Title and body are chosen separately: the missing title is taken from the data, while the
    // given body wins over the one there.
    const PushMessage m =
        pushMessageOf(std::nullopt, QStringLiteral("Part body"),
                      {{"title", "Data title"}, {"body", "Data body"}, {"unread", 4}, {"flag", true}});
    EXPECT_EQ(m.title, "Data title");
    EXPECT_EQ(m.body, "Part body");
    // Data values become text whatever their JSON type: the number 4 turns into "4" and true into
    // "true".
    EXPECT_EQ(m.data.value("unread"), "4");
    EXPECT_EQ(m.data.value("flag"), "true");
    EXPECT_FALSE(pushMessageOf(std::nullopt, std::nullopt, nlohmann::ordered_json::object()).title);

    // Payloads that are absent, empty, not JSON or not an object give an empty map instead of an
    // error. In an object, numbers and null become text.
    struct Case {
        std::optional<QString> payload;
        QMap<QString, QString> data;
    } cases[] = {
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral("not json"), {}},
        {QStringLiteral("[1]"), {}},
        {QStringLiteral(R"({"notification_id":"n1","unread":3,"x":null})"),
         {{"notification_id", "n1"}, {"unread", "3"}, {"x", "null"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionableNotifications::decode(c.payload), c.data) << c.payload.value_or("none").toStdString();

    PushMessage capital;
    // Category names match by exact case, so "Debts" counts as no category.
    capital.data.insert("category", "Debts");
    EXPECT_FALSE(capital.category());
}

namespace {

// Answers and routes recorded; the router the app has, over no screens.
class AnsweringRepo : public NotificationsRepository {
public:
    QStringList answered;
    bool refuse = false;
    // The answer is recorded before any refusal, so tests can tell a refused attempt from one
    // never made. On success the message in the response is what the coordinator shows as a toast.
    QCoro::Task<ApiResponse<NoData>> answer(QString id, QString action) override {
        answered << id + " " + action;
        if (refuse) throw ApiException(409, QStringLiteral("CONFLICT"));
        co_return ApiResponse<NoData>{{}, QStringLiteral("Payment confirmed."), {}, {}};
    }
    QCoro::Task<UnreadCount> unreadCount() override { co_return UnreadCount{}; }
};

// The channels as last brought up to date.
class RecordingChannels : public NotificationChannels {
public:
    // One full channel list for each update, so both the number of updates and their contents can
    // be checked.
    std::vector<QList<AndroidChannelSpec>> updates;
    QCoro::Task<void> update(QList<AndroidChannelSpec> channels) override {
        updates.push_back(std::move(channels));
        co_return;
    }
};

struct Coordinator : ::testing::Test {
    testing_support::TestSession session;
    std::shared_ptr<RecordingChannels> channels = std::make_shared<RecordingChannels>();
    std::shared_ptr<AnsweringRepo> repo = std::make_shared<AnsweringRepo>();
    std::unique_ptr<fw::ProviderContainer> c;
    fw::SheetHost host;
    // Built on the address of host, so it must be declared after it.
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // Preferences are filled before the container reads them. English fixes the language of the
    // first channel update, and the onboarding flag marks that step as done.
    void SetUp() override {
        fw::setRootSheetHost(&host);
        runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            notificationsRepositoryProvider.overrideWithValue(std::shared_ptr<NotificationsRepository>(repo)),
            unreadCountProvider.overrideWithValue(UnreadCount{}),
            notificationChannelsProvider.overrideWithValue(std::shared_ptr<NotificationChannels>(channels)),
        }));
        testing_support::TestSession::settled(*c);
    }
    // The container goes first, while the host its objects may use still exists. The global
    // pointer is cleared because the host ends with this fixture.
    void TearDown() override {
        c.reset();
        fw::setRootSheetHost(nullptr);
    }
    // The first call creates the coordinator, and with it the work it does on start, such as the
    // channel update.
    std::shared_ptr<PushCoordinator> coordinator() { return c->read(pushCoordinatorProvider); }
    QString location() { return c->read(routerProvider)->router().currentLocation(); }
    // An entry under app_lock is what makes the app count as locked; removing it unlocks.
    void lock(bool on) {
        auto storage = c->read(secureStorageProvider);
        if (on) runTask(storage->write("app_lock", "{}"));
        else runTask(storage->remove("app_lock"));
    }
};

// The JSON is left open at first so the actions can be added before the closing brace:
// payload("accept") ends in ,"actions":"accept"}.
QString payload(const char* action = nullptr) {
    QString p = QStringLiteral(R"({"notification_id":"n7","route":"debt/d1","title":"T","body":"B")");
    if (action) p += QStringLiteral(R"(,"actions":"%1")").arg(QString::fromLatin1(action));
    return p + "}";
}

}  // namespace

TEST_F(Coordinator, ForegroundMessagesOnlyForAReadyUserSyncsGoToTheRefresher) {
    auto banner = c->read(inAppBannerProvider.notifier());
    PushMessage m =
        pushMessageOf(QStringLiteral("Aram paid"), std::nullopt, {{"notification_id", "n1"}, {"category", "entries"}});
    coordinator()->onForeground(m);
    EXPECT_FALSE(banner->state()) << "nobody signed in";
    testing_support::TestSession::signIn(*c, testing_support::testUser(1));
    // A message of type sync carries no text for the user, so no banner may appear even with
    // somebody signed in.
    coordinator()->onForeground(pushMessageOf(std::nullopt, std::nullopt, {{"type", "sync"}, {"debts", "*"}}));
    EXPECT_FALSE(banner->state()) << "a sync shows nothing";
    coordinator()->onForeground(m);
    ASSERT_TRUE(banner->state());
    EXPECT_EQ(banner->state()->title, "Aram paid");

    // Opening hides the banner and pushes the link over the current screen.
    const QString before = location();
    coordinator()->open(m);
    EXPECT_FALSE(banner->state());
    // The message has no route, so the link is built from its id alone.
    EXPECT_EQ(location(), notificationLink(QStringLiteral("n1"), std::nullopt));
    EXPECT_NE(before, location());
}

TEST_F(Coordinator, ResponsesAnswerOnlyWhenRunningUnlockedAndSignedIn) {
    testing_support::TestSession::signIn(*c, testing_support::testUser(1));
    const QString link = notificationLink(QStringLiteral("n7"), QStringLiteral("debt/d1"));
    // Without a readable payload there is no notification id, so accept has nothing to answer and
    // nothing to open.
    coordinator()->onLocalResponse({QStringLiteral("accept"), QStringLiteral("not json")});
    coordinator()->onLocalResponse({QStringLiteral("accept"), std::nullopt});
    settle();
    EXPECT_TRUE(repo->answered.isEmpty());
    EXPECT_NE(location(), link) << "an unreadable payload does nothing";

    coordinator()->onLocalResponse({QStringLiteral("accept"), payload("accept,reject")});
    settle();
    EXPECT_EQ(repo->answered, QStringList{"n7 accept"});
    // Fatal on failure, because the next line reads the first toast and needs it to exist.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), "Payment confirmed.");
    EXPECT_NE(location(), link) << "answered without opening";

    // Refused: opened instead, no error toast.
    repo->refuse = true;
    // This payload lists no actions, yet reject is still sent: the action comes from the response,
    // not from the payload.
    coordinator()->onLocalResponse({QStringLiteral("reject"), payload()});
    settle();
    EXPECT_EQ(repo->answered.last(), "n7 reject");
    EXPECT_EQ(location(), link);
    EXPECT_EQ(toasts.size(), 1);
    repo->refuse = false;

    // In these cases the notification opens instead of being answered. Opening itself and view
    // hold no answer; the other two do, but the app is locked or was only just started by the tap.
    struct Case {
        const char* name;
        std::optional<QString> action;
        bool launched;
        bool locked;
    } opening[] = {
        {"the notification itself", std::nullopt, false, false},
        {"view", QStringLiteral("view"), false, false},
        {"accept while locked", QStringLiteral("accept"), false, true},
        {"reject that launched the app", QStringLiteral("reject"), true, false},
    };
    for (const Case& k : opening) {
        // Starting from home makes the location check count, since the previous case already ended
        // on the same link.
        c->read(routerProvider)->router().go(QStringLiteral("/home"));
        lock(k.locked);
        // The list already holds earlier answers, so the check is that it does not grow.
        const int answers = repo->answered.size();
        coordinator()->onLocalResponse({k.action, payload()}, k.launched);
        settle();
        EXPECT_EQ(repo->answered.size(), answers) << k.name;
        EXPECT_EQ(location(), link) << k.name;
    }
}

TEST_F(Coordinator, ChannelsFollowTheLanguage) {
    // Reading the provider is enough: creating the coordinator sends the first channel update.
    coordinator();
    settle();
    ASSERT_EQ(channels->updates.size(), 1u) << "at once, in the current language";
    EXPECT_EQ(channels->updates[0], androidChannelSpecs(*lookupAppLocalizations(u"en")));
    // A new language must send the whole list again, since the channel names are translated.
    runTask(c->read(languageProvider.notifier())->set(AppLanguage::ar));
    settle();
    ASSERT_EQ(channels->updates.size(), 2u);
    EXPECT_EQ(channels->updates[1], androidChannelSpecs(*lookupAppLocalizations(u"ar")));
}

namespace {

// The app's own notifications once a push back end started: the response that launched the app and later ones.
class LaunchingFacility : public NoLocalNotifications {
public:
    std::optional<LocalNotificationResponse> launch;
    // Set while the coordinator listens. The last test calls it to deliver a response and checks
    // that it is empty afterwards.
    std::function<void(LocalNotificationResponse)> onResponse;
    Unsubscribe responses(std::function<void(LocalNotificationResponse)> f) override {
        onResponse = std::move(f);
        return [this] { onResponse = {}; };
    }
    QCoro::Task<std::optional<LocalNotificationResponse>> launchResponse() override {
        std::optional<LocalNotificationResponse> copy = launch;
        co_return copy;
    }
};

}  // namespace

TEST_F(Coordinator, WithAPushBackEndTheAppsOwnResponsesAreFollowed) {
    auto facility = std::make_shared<LaunchingFacility>();
    facility->launch = LocalNotificationResponse{QStringLiteral("reject"), payload("reject")};
    // Restores the global plugin and flag when the test body ends, even if a fatal check returns
    // early, so later tests find the inert state again.
    struct BackEnd {
        std::shared_ptr<LocalNotifications> saved = ActionableNotifications::plugin();
        ~BackEnd() {
            pushReady = false;
            ActionableNotifications::plugin() = saved;
        }
    } backEnd;
    // Must be in place, with pushReady, before the coordinator is created, since it takes its
    // subscription and the launch response from them on start.
    ActionableNotifications::plugin() = facility;
    pushReady = true;
    testing_support::TestSession::signIn(*c, testing_support::testUser(1));
    coordinator();
    settle();
    EXPECT_TRUE(repo->answered.isEmpty()) << "a launch opens instead of answering";
    EXPECT_EQ(location(), notificationLink(QStringLiteral("n7"), QStringLiteral("debt/d1")));
    // Fatal, because calling an empty std::function below would throw.
    ASSERT_TRUE(facility->onResponse);
    // Leaves the link opened by the launch, so the next response is handled from an ordinary
    // screen.
    c->read(routerProvider)->router().go(QStringLiteral("/home"));
    facility->onResponse({QStringLiteral("accept"), payload("accept")});
    settle();
    // Same kind of response, but with the app running and unlocked, so now it is answered; this is
    // the only answer in the list.
    EXPECT_EQ(repo->answered, QStringList{"n7 accept"});
    // The test keeps no pointer to the coordinator, so resetting the container destroys it. The
    // facility outlives it here, and a callback left behind would point into a destroyed object.
    c.reset();
    EXPECT_FALSE(facility->onResponse) << "unsubscribed with the coordinator";
}
