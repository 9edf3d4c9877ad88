// The desktop poller over fakes on a manual clock: when it checks, the guards of a check, what reaches the toasts,
// the tap, and the toasts' side of the window channel.
#include "app/features/notifications/application/desktop_notifications.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/platform/desktop_window.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/desktop_toasts.h"
#include "app/features/notifications/application/notification_settings_controller.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "framework/channel/method_channel.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;
using namespace std::chrono_literals;

namespace {

// Runs the desktop poller in a provider container whose repository, toasts, preferences,
// connectivity and local time are replaced, while a manual clock drives its timers. A check reads
// the settings, fetches the first unread page, compares it with the user's stored watermark and
// hands newer notifications to the toasts. The fakes count calls and can hold a reply, so a test
// can act in the middle of a check. Work resumes through the event loop, so events must be drained
// after a clock step before results are asserted. The last test drives the Windows toasts over an
// in-process method channel with a scripted host.
struct Shown {
    int id;
    QString title, body, payload;
};

// Records what the poller asks for instead of showing it. The tap handler is kept so that a test
// can play the user's tap, and a second initialization replaces it.
class FakeToasts : public DesktopToasts {
public:
    int initializations = 0, withdrawals = 0;
    QList<Shown> shown;
    TapHandler tap;
    QCoro::Task<void> initialize(TapHandler handler) override {
        ++initializations;
        tap = std::move(handler);
        co_return;
    }
    QCoro::Task<void> show(int id, QString title, QString body, QString payload) override {
        shown.append({id, title, body, payload});
        co_return;
    }
    QCoro::Task<void> withdraw() override {
        ++withdrawals;
        co_return;
    }
};

// The unread page and the settings as scripted; either can be held until released.
class FakeRepo : public NotificationsRepository {
public:
    QList<AppNotification> unread;
    NotificationSettings settingsValue;
    int lists = 0, settingsReads = 0;
    // A hold flag is read when a call arrives. Clearing it lets later calls through, but a call
    // already waiting still needs its gate completed, so tests do both.
    bool holdList = false, holdSettings = false;
    // Thrown only after the gate, so a held fetch can also be made to fail at the moment it is
    // released.
    std::optional<ApiException> listFailure;
    fw::Completer<bool> listGate, settingsGate;
    std::function<void()> duringList;

    QCoro::Task<ApiResponse<QList<AppNotification>>> list(int page, ListQuery query,
                                                          std::optional<fw::CancelToken>) override {
        // Counted before the wait, so this is the number of requests started, not answered. Tests
        // rely on that to see that a waiting check is not joined by a second one.
        ++lists;
        EXPECT_EQ(page, 1);
        EXPECT_EQ(query.filter("status"), QStringList{"unread"});
        if (duringList) duringList();
        if (holdList) co_await listGate.wait();
        if (listFailure) throw *listFailure;
        // The list is read after the gate, so the reply holds what the test has scripted by the
        // time of release, not what was there when the request began.
        co_return ApiResponse<QList<AppNotification>>{unread, {}, {}, {}};
    }
    QCoro::Task<NotificationSettings> settings() override {
        ++settingsReads;
        if (holdSettings) co_await settingsGate.wait();
        NotificationSettings copy = settingsValue;  // clang 14 moves from a member named in co_return
        co_return copy;
    }
    // Saves wait until the test lets them through.
    fw::Completer<bool> saveGate;
    QCoro::Task<NotificationSettings> updateSettings(nlohmann::ordered_json) override {
        // The change passed in is ignored: once released, the reply is the scripted settings, not
        // the saved ones.
        co_await saveGate.wait();
        NotificationSettings copy = settingsValue;
        co_return copy;
    }
};

// Reports a working connection whenever asked, so an offline state comes only from a test that
// sets it on the online status itself.
class Connected : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// The creation time is what makes a notification new or old to the poller; the type, category and
// route are the same throughout. An empty title is replaced by one built from the id.
AppNotification note(const QString& id, fw::Instant created, QString title = {}) {
    AppNotification n;
    n.id = id;
    n.type = QStringLiteral("entry_created");
    n.category = NotificationCategory::entries;
    n.title = title.isEmpty() ? QStringLiteral("Title ") + id : title;
    n.body = QStringLiteral("Body of ") + id;
    n.route = QStringLiteral("debt/dbt1");
    n.createdAt = created;
    return n;
}

struct Poller : ::testing::Test {
    // Declared first and therefore destroyed last, so the other members never outlive the clock.
    fw::ManualClock clock;
    testing_support::TestSession session;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<FakeRepo> repo = std::make_shared<FakeRepo>();
    std::shared_ptr<FakeToasts> toasts = std::make_shared<FakeToasts>();
    // Read through a closure on each use, so a test can move the wall-clock time for quiet hours
    // without touching the polling clock.
    QTime localNow{12, 0};
    std::unique_ptr<fw::ProviderContainer> c;
    fw::Subscription held;

    void SetUp() override {
        runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            notificationsRepositoryProvider.overrideWithValue(std::shared_ptr<NotificationsRepository>(repo)),
            desktopToastsProvider.overrideWithValue(std::shared_ptr<DesktopToasts>(toasts)),
            localTimeOfDayProvider.overrideWithValue(LocalTimeOfDay([this](fw::Instant) { return localNow; })),
            unreadCountProvider.overrideWithValue(UnreadCount{}),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<Connected>())),
        }));
        testing_support::TestSession::settled(*c);
        // Listening creates the poller and keeps it in place for the whole test, even though
        // nobody is signed in yet.
        held = c->listen(desktopNotificationsProvider, [](const auto&, const auto&) {});
        settle();
    }
    // The subscription goes before the container it belongs to, and the final drain lets work
    // queued by the disposal run while the clock and the fakes still exist.
    void TearDown() override {
        held = {};
        c.reset();
        drainEvents();
    }
    // A resumed coroutine can queue a further step, so one pass may not be enough. This is a fixed
    // number of rounds, not a wait until everything is quiet.
    void settle() {
        for (int i = 0; i < 5; ++i) drainEvents();
    }
    std::shared_ptr<DesktopNotifications> poller() { return c->read(desktopNotificationsProvider); }
    void signIn(qint64 id) {
        testing_support::TestSession::signIn(*c, testing_support::testUser(id));
        settle();
    }
    // Advances exactly one polling period, so a free poller makes one check per call.
    void tick() {
        clock.advance(90s);
        settle();
    }
    SeenNotifications stored(qint64 user) {
        return SeenNotifications::fromStored(prefs->getString(AppPrefs::seenNotifications(user)));
    }
    fw::Instant minutesAgo(int m) { return clock.now() - std::chrono::minutes(m); }
};

}  // namespace

TEST_F(Poller, ChecksAtSignInThenEvery90sAndStopsAtSignOut) {
    EXPECT_EQ(repo->lists, 0) << "nobody signed in";
    repo->unread = {note("a", minutesAgo(5)), note("b", minutesAgo(3))};
    signIn(1);
    EXPECT_EQ(toasts->initializations, 1);
    EXPECT_EQ(repo->lists, 1);
    EXPECT_TRUE(toasts->shown.isEmpty()) << "the first check is a baseline";
    // The baseline is the newest creation time on the page: of the notes 5 and 3 minutes old, the
    // second sets the watermark.
    EXPECT_EQ(stored(1).at, minutesAgo(3));

    clock.advance(89s);
    settle();
    EXPECT_EQ(repo->lists, 1);
    // By now the watermark lies 3 minutes and 89 seconds back, so c is newer and is shown at the
    // 90th second. The notes a and b are still on the page but not past the watermark, so they
    // stay silent.
    const fw::Instant cAt = clock.now();
    repo->unread.prepend(note("c", cAt, QStringLiteral("Aram recorded a payment of 25,000 IQD")));
    clock.advance(1s);
    settle();
    EXPECT_EQ(repo->lists, 2);
    ASSERT_EQ(toasts->shown.size(), 1);
    EXPECT_EQ(toasts->shown[0].id, toastIdFor("c"));
    EXPECT_EQ(toasts->shown[0].title, "Aram recorded a payment of 25,000 IQD");
    EXPECT_EQ(toasts->shown[0].payload, R"({"id":"c","route":"debt/dbt1"})");
    tick();
    EXPECT_EQ(toasts->shown.size(), 1) << "each once";

    testing_support::TestSession::signOut(*c);
    settle();
    EXPECT_EQ(toasts->withdrawals, 1) << "the account's toasts leave with it";
    // Taken after the sign-out, so the two following periods, 180 seconds in all, must add no
    // request.
    const int lists = repo->lists;
    tick();
    tick();
    EXPECT_EQ(repo->lists, lists);
    EXPECT_EQ(stored(1).at, cAt) << "the watermark stays for the next sign-in";
}

// The poller restarts whenever the user object changes, but toasts are withdrawn only when the id
// differs. The rename therefore brings a second initialization and one more fetch without a
// withdrawal, and signing in as user 2 brings the first withdrawal.
TEST_F(Poller, ARefreshedUserRestartsWithoutWithdrawingAnotherAccountWithdraws) {
    signIn(1);
    const int lists = repo->lists;
    User renamed = *c->read(sessionProvider.notifier())->user();
    renamed.name = QStringLiteral("Shilan A.");
    c->read(sessionProvider.notifier())->updateUser(renamed);
    settle();
    EXPECT_EQ(repo->lists, lists + 1) << "a check at once after the change";
    EXPECT_EQ(toasts->withdrawals, 0);
    EXPECT_EQ(toasts->initializations, 2) << "asked again; the real facility initializes once";
    signIn(2);
    EXPECT_EQ(toasts->withdrawals, 1);
    EXPECT_EQ(poller()->userId(), 2);
}

TEST_F(Poller, GuardsOfACheck) {
    repo->unread = {note("old", minutesAgo(10))};
    signIn(1);
    repo->unread.prepend(note("a", clock.now()));
    // A tick while a check waits for the server is dropped.
    repo->holdList = true;
    tick();
    EXPECT_TRUE(poller()->busy());
    const int lists = repo->lists;
    // Returns at once because a check is under way. If it joined the held fetch instead, it would
    // be waiting for a gate that is completed only further down.
    runTask(poller()->check());
    tick();
    EXPECT_EQ(repo->lists, lists);
    repo->holdList = false;
    repo->listGate.complete(true);
    settle();
    EXPECT_FALSE(poller()->busy());
    // The release finishes the one check that was waiting; the dropped attempts neither repeat the
    // toast nor run afterwards.
    ASSERT_EQ(toasts->shown.size(), 1);

    // No network: no request, nothing logged; a server that is merely unreachable is still asked.
    c->read(onlineStatusProvider.notifier())->networkAvailable(false);
    tick();
    EXPECT_EQ(repo->lists, lists);
    c->read(onlineStatusProvider.notifier())->networkAvailable(true);
    // Only a missing network stops the poller. A server marked unreachable has to be asked again,
    // since otherwise this poller could not notice its return.
    c->read(onlineStatusProvider.notifier())->requestFailedOffline();
    tick();
    EXPECT_EQ(repo->lists, lists + 1);
}

TEST_F(Poller, AUserSwitchedDuringTheFetchDropsEverything) {
    repo->unread = {note("old", minutesAgo(10))};
    signIn(1);
    const SeenNotifications before = stored(1);
    // Without a stored watermark the later comparison could pass with both sides empty and prove
    // nothing.
    ASSERT_TRUE(before.at);
    const fw::Instant fresh = clock.now();
    repo->unread.prepend(note("a", fresh));
    repo->holdList = true;
    tick();
    ASSERT_TRUE(poller()->busy());
    repo->holdList = false;
    signIn(2);  // its own first check is skipped: one is still busy
    // The page fetched for user 1 arrives when user 2 is current. The check has to compare users
    // after the await, or it would show one account's notification to the other.
    repo->listGate.complete(true);
    settle();
    EXPECT_TRUE(toasts->shown.isEmpty());
    EXPECT_EQ(stored(1), before) << "nothing stored for the user who left";
    EXPECT_FALSE(stored(2).at);
    EXPECT_FALSE(poller()->busy());
    tick();
    // User 2 has no watermark yet, so this check only records the newest time on the page and
    // shows nothing, although the note would have been new to user 1.
    EXPECT_EQ(stored(2).at, fresh) << "the next tick takes user 2's baseline";
    EXPECT_TRUE(toasts->shown.isEmpty());
}

// The settings are read before the list, so a held settings reply keeps the request count at zero.
// The check is still busy at 19 seconds and gives up at 20, which frees the poller for the next
// tick.
TEST_F(Poller, SettingsWaitAtMost20sAndAFailureChangesNothing) {
    repo->holdSettings = true;
    repo->unread = {note("a", minutesAgo(1))};
    signIn(1);
    EXPECT_EQ(repo->lists, 0);
    EXPECT_TRUE(poller()->busy());
    clock.advance(19s);
    settle();
    EXPECT_TRUE(poller()->busy());
    clock.advance(1s);
    settle();
    EXPECT_FALSE(poller()->busy());
    EXPECT_EQ(repo->lists, 0) << "abandoned before the fetch";
    EXPECT_FALSE(stored(1).at);

    repo->holdSettings = false;
    // Lets the abandoned settings call finish. The next check then gets its settings without
    // waiting and reaches the list, where the scripted 503 ends it.
    repo->settingsGate.complete(true);
    settle();
    repo->listFailure = ApiException(503, QStringLiteral("SERVICE_UNAVAILABLE"));
    tick();
    EXPECT_FALSE(stored(1).at) << "a failed fetch stores nothing";
    EXPECT_FALSE(poller()->busy());
}

TEST_F(Poller, MasksAmountsQuietHoursAndTheSettingsOfTheOpenScreen) {
    repo->unread = {note("old", minutesAgo(10))};
    signIn(1);
    repo->settingsValue.hideAmountsInPush = true;
    c->invalidate(notificationSettingsControllerProvider);
    // The subscription stands for the open settings screen and keeps its controller alive, so that
    // the controller's state can be used by the checks. The invalidation before it makes the
    // controller read the changed settings afresh.
    auto screen = c->listen(notificationSettingsControllerProvider, [](const auto&, const auto&) {});
    settle();
    repo->unread.prepend(note("n1", clock.now(), QStringLiteral("Dana paid $12.50 and 25,000 IQD")));
    tick();
    ASSERT_EQ(toasts->shown.size(), 1);
    // The whole amount is masked, its currency included: both $12.50 and 25,000 IQD become the
    // same six dots, so not even the length shows.
    EXPECT_EQ(toasts->shown[0].title, "Dana paid •••••• and ••••••");

    // A change on the open settings screen governs the next check before the server confirms it.
    fw::detach(c->read(notificationSettingsControllerProvider.notifier())->setQuietHoursEnabled(true), "test");
    localNow = QTime(23, 30);
    // A notification held back must not be marked as seen: at 23:30 it is skipped, and at 08:00
    // the same note has to come through exactly once, without n1 being repeated.
    repo->unread.prepend(note("n2", clock.now()));
    tick();
    EXPECT_EQ(toasts->shown.size(), 1) << "held back in quiet hours";
    localNow = QTime(8, 0);
    tick();
    ASSERT_EQ(toasts->shown.size(), 2) << "shown once quiet hours end";
    EXPECT_EQ(toasts->shown[1].title, "Title n2");
    // Ends the detached save before the fixture and its container go away.
    repo->saveGate.complete(true);
    settle();
}

TEST_F(Poller, ARightToLeftReadersToastStartsInTheirDirection) {
    // The notification server lays a line out by its first strong character: a Latin name first would turn a
    // Kurdish sentence around unless the text starts with a right-to-left mark.
    const QString rlm(QChar(0x200F));
    runTask(c->read(languageProvider.notifier())->set(AppLanguage::ckb));
    repo->unread = {note("old", minutesAgo(10))};
    signIn(1);
    // Each expected text either gains the mark or stays as it is. In the second row the Latin name
    // sits inside isolate marks and still gets it; in the third the at sign has no direction, so
    // the d after it counts. The last row starts with a right-to-left letter and needs nothing.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Dana Ali پارەی دایەوە"), rlm + QStringLiteral("Dana Ali پارەی دایەوە")},
        {QStringLiteral("\u2068Dana\u2069 پارەی دایەوە"), rlm + QStringLiteral("\u2068Dana\u2069 پارەی دایەوە")},
        {QStringLiteral("@dana.k داوای کرد"), rlm + QStringLiteral("@dana.k داوای کرد")},
        {QStringLiteral("دانا پارەی دایەوە"), QStringLiteral("دانا پارەی دایەوە")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each note is dated at or after the current clock, which moves 90 seconds per round, so
        // it lies past the previous watermark and brings exactly one toast.
        AppNotification n = note(QStringLiteral("k%1").arg(i), clock.now() + std::chrono::seconds(i), cases[i].first);
        n.body = cases[i].first;
        repo->unread.prepend(n);
        tick();
        ASSERT_EQ(toasts->shown.size(), qsizetype(i + 1));
        EXPECT_EQ(toasts->shown.back().title, cases[i].second) << i;
        EXPECT_EQ(toasts->shown.back().body, cases[i].second) << i;
    }

    // An English reader gets the text as it is.
    runTask(c->read(languageProvider.notifier())->set(AppLanguage::en));
    repo->unread.prepend(note("e1", clock.now() + 1min, QStringLiteral("Dana Ali paid you")));
    tick();
    EXPECT_EQ(toasts->shown.back().title, "Dana Ali paid you");
}

// The four payloads are absent, empty, not JSON, and JSON that is an array instead of an object.
// Each tap still raises the window, so the host sees bringToFront four times.
TEST_F(Poller, ATapRaisesTheWindowAndOpensOnlyAReadablePayload) {
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    QStringList hostCalls;
    DesktopWindow::setChannel(&channel.app());
    channel.host().setMethodCallHandler([&](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        hostCalls << call.method;
        reply.success(true);
    });
    signIn(1);
    ASSERT_TRUE(toasts->tap);
    for (const std::optional<QString>& payload : {std::optional<QString>(), std::optional<QString>(""),
                                                  std::optional<QString>("not json"), std::optional<QString>("[1]")})
        toasts->tap(payload);
    settle();
    EXPECT_EQ(hostCalls, QStringList(4, "bringToFront"));
    // The window class was given a pointer to this local channel, so it is cleared before the
    // channel is destroyed.
    DesktopWindow::setChannel(nullptr);
}

// ---- the toasts' side of the window channel -------------------------------------------------------------------

namespace {
struct ToastHost {
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    QList<fw::MethodCall> calls;
    // Looked up at every call, so a test can assign a new reply and have it apply from the next
    // call on. By default the host answers with success.
    std::function<void(const fw::MethodCall&, const fw::ReplyHandle&)> answer =
        [](const fw::MethodCall&, const fw::ReplyHandle& reply) { reply.success(true); };
    ToastHost() {
        DesktopWindow::setChannel(&channel.app());
        channel.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            calls << call;
            answer(call, reply);
        });
    }
    // The body runs before the members are destroyed, so the window class lets go of the channel
    // while it still exists.
    ~ToastHost() { DesktopWindow::setChannel(nullptr); }
    QStringList methods() const {
        QStringList out;
        for (const auto& call : calls) out << call.method;
        return out;
    }
};
}  // namespace

// Follows one toast object through three failed starts, a successful one and the calls after it.
// Until a start succeeds, show returns without touching the channel.
TEST(WindowsToasts, InitializesOnceOverTheChannelAndIsSilentUntilReady) {
    ToastHost host;
    WindowsToasts toasts;
    QStringList taps;
    runTask(toasts.show(1, "t", "b", "{}"));
    EXPECT_TRUE(host.calls.isEmpty()) << "not ready: nothing shown";

    // An error, not implemented and no reply within 2 s all leave it unready; the next start tries again.
    fw::ManualClock clock;
    host.answer = [](const fw::MethodCall&, const fw::ReplyHandle& reply) {
        reply.error("TOASTS_FAILED", "no runtime");
    };
    runTask(toasts.initialize([&](std::optional<QString> p) { taps << p.value_or("none"); }));
    host.answer = [](const fw::MethodCall&, const fw::ReplyHandle& reply) { reply.notImplemented(); };
    runTask(toasts.initialize([](std::optional<QString>) {}));
    EXPECT_FALSE(toasts.ready());
    std::optional<fw::ReplyHandle> pending;
    host.answer = [&](const fw::MethodCall&, const fw::ReplyHandle& reply) { pending = reply; };
    bool done = false;
    // Detached because the start waits for a reply that does not come, and the clock has to be
    // advanced meanwhile. The object and the flag are passed as parameters, not captured: the
    // closure is a temporary, gone once this statement ends, while the coroutine's parameters live
    // in its frame.
    fw::detach(
        [](WindowsToasts& t, bool& d) -> QCoro::Task<void> {
            co_await t.initialize([](std::optional<QString>) {});
            d = true;
        }(toasts, done),
        "test");
    drainEvents();
    clock.advance(2s);
    drainEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(toasts.ready());

    host.answer = [](const fw::MethodCall&, const fw::ReplyHandle& reply) { reply.success(); };
    runTask(toasts.initialize([&](std::optional<QString> p) { taps << p.value_or("none"); }));
    EXPECT_TRUE(toasts.ready()) << "any success reply";
    runTask(toasts.initialize([](std::optional<QString>) {}));
    // Five starts were made after the early show, yet only four reached the host: the error, the
    // missing implementation, the timeout and the success. Once ready, a further start sends
    // nothing.
    EXPECT_EQ(host.methods(), QStringList(4, "initializeToasts"));
    EXPECT_EQ(host.calls[3].arguments.toMap(), (QVariantMap{{"displayName", "Kivora"},
                                                            {"appUserModelId", "Brantol.Kivora"},
                                                            {"activatorId", "0f6b5e2a-2e4c-4d3a-9d58-0f1f2c8a4b71"}}));

    runTask(toasts.show(7, "Title", "Body", R"({"id":"n"})"));
    EXPECT_EQ(host.calls.last().method, "showToast");
    EXPECT_EQ(host.calls.last().arguments.toMap(),
              (QVariantMap{{"id", 7}, {"title", "Title"}, {"body", "Body"}, {"payload", R"({"id":"n"})"}}));
    host.answer = [](const fw::MethodCall&, const fw::ReplyHandle& reply) { reply.error("TOASTS_FAILED", "refused"); };
    runTask(toasts.show(8, "x", "y", "{}"));  // logged, nothing thrown
    runTask(toasts.withdraw());
    EXPECT_EQ(host.calls.last().method, "withdrawToasts");

    // The host's tap reaches the handler of the initialization that made it ready; other calls still answer.
    const auto tapReply =
        runTask(host.channel.host().call("toastActivated", QVariantMap{{"payload", R"({"id":"n"})"}}));
    EXPECT_TRUE(tapReply.isSuccess());
    // A payload that is not a string is not dropped: the tap still reaches the handler, but with
    // no payload, recorded as "none".
    runTask(host.channel.host().call("toastActivated", QVariantMap{{"payload", 5}}));
    EXPECT_EQ(taps, (QStringList{R"({"id":"n"})", "none"}));
    EXPECT_EQ(runTask(host.channel.host().call("somethingElse")).kind(), fw::MethodReply::Kind::NotImplemented);
    pending->success(true);  // the call that timed out ends, late
    // Gives the late reply time to run its course while the toasts and the host still exist.
    for (int i = 0; i < 5; ++i) drainEvents();
}
