// The desktop poller over a real socket: the demo account signs in against the fake product API on loopback, the
// app clock is manual, and a recording host end answers the window channel's toast calls.
#include "app/core/platform/desktop_window.h"
#include "app/core/registry/app_registry.h"
#include "app/features/notifications/application/desktop_notifications.h"
#include "app/features/notifications/application/notifications_registration.h"
#include "app/features/notifications/domain/notification_routes.h"
#include "framework/channel/method_channel.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/loopback_app.h"

#include <QTest>

using testing_support::drainEvents;
using namespace std::chrono_literals;

namespace {

// Plays the host's end of the window channel: each call from the app is appended to `calls` in
// arrival order and answered with true, so a test can check afterwards what was asked for. The
// handler captures `this`, and DesktopWindow is given the address of this object's channel, so an
// instance has to stay in place for as long as the app can call it.
struct RecordingHost {
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    QList<fw::MethodCall> calls;
    RecordingHost() {
        DesktopWindow::setChannel(&channel.app());
        channel.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
            calls << call;
            reply.success(true);
        });
    }
    // DesktopWindow holds a pointer into this object, so it is reset before the channel member is
    // destroyed.
    ~RecordingHost() { DesktopWindow::setChannel(nullptr); }
    QList<fw::MethodCall> of(const QString& method) const {
        QList<fw::MethodCall> out;
        for (const auto& call : calls)
            if (call.method == method) out << call;
        return out;
    }
};

std::shared_ptr<const AppRegistry> notificationsRegistry() {
    auto registry = std::make_shared<AppRegistry>();
    registerNotifications(*registry);
    return registry;
}

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 15000); }

}  // namespace

TEST(DesktopToastsEndToEnd, BaselineThenTheDemoArrivalAsOneMaskedToastThatOpensAndLeavesAtSignOut) {
    // Clock and host are declared before the app, so they are destroyed after it.
    fw::ManualClock clock(fw::Instant::systemNow());
    RecordingHost host;
    // Local time is fixed at noon, whatever instant is asked about, so the outcome does not depend
    // on the hour or the zone of the machine running the test.
    testing_support::LoopbackApp app(
        {appRegistryProvider.overrideWithValue(notificationsRegistry()),
         localTimeOfDayProvider.overrideWithValue(LocalTimeOfDay([](fw::Instant) { return QTime(12, 0); }))});
    // The callback is empty on purpose: the subscription itself is what counts, and it is held
    // until it is released explicitly at the end.
    fw::Subscription poller = app.container->listen(desktopNotificationsProvider, [](const auto&, const auto&) {});
    auto& routes = app.product.notifications();
    const QString key = AppPrefs::seenNotifications(fake_api::DemoWorld::kShilan);

    app.signIn(QStringLiteral("shilan@example.com"));
    // Two waits in this order: first for the baseline time to reach the preferences, then for the
    // check to finish. They run on real time, up to 15 s, and do not move the manual clock.
    ASSERT_TRUE(waitFor([&] { return SeenNotifications::fromStored(app.prefs->getString(key)).at.has_value(); }));
    ASSERT_TRUE(waitFor([&] { return !app.container->read(desktopNotificationsProvider)->busy(); }));
    EXPECT_EQ(host.of("initializeToasts").size(), 1);
    EXPECT_TRUE(host.of("showToast").isEmpty()) << "what was unread at the first run is never toasted";
    ASSERT_TRUE(routes.arrivalDue().has_value());
    EXPECT_FALSE(routes.arrived());

    // Set before the clock moves, because the toast that follows must already be masked.
    routes.settingsOf(fake_api::DemoWorld::kShilan)["hide_amounts_in_push"] = true;
    // This one step makes both the arrival and the poller's next check due.
    clock.advance(90s);
    ASSERT_TRUE(waitFor([&] { return host.of("showToast").size() == 1; }));
    EXPECT_TRUE(routes.arrived());
    const QVariantMap toast = host.of("showToast").first().arguments.toMap();
    EXPECT_EQ(toast.value("id").toLongLong(), toastIdFor(fake_api::NotificationRoutes::kArrivalId));
    EXPECT_TRUE(toast.value("title").toString().contains(QStringLiteral("••••••")))
        << toast.value("title").toString().toStdString();
    EXPECT_FALSE(toast.value("title").toString().contains(QStringLiteral("75,000")));
    EXPECT_FALSE(toast.value("body").toString().isEmpty());
    const QString payload = toast.value("payload").toString();
    // Compared as exact text, so key order and spacing count. The same string is sent back below
    // as the tap's argument.
    EXPECT_EQ(payload, R"({"id":"ntf_new1","route":"debt/dbtN7Kq2/entry/entN7a1"})");

    // Another check shows nothing again.
    clock.advance(90s);
    ASSERT_TRUE(waitFor([&] { return !app.container->read(desktopNotificationsProvider)->busy(); }));
    // Gives a late toast call its chance to reach the host before the count is taken.
    drainEvents();
    EXPECT_EQ(host.of("showToast").size(), 1);

    // The tap raises the window and opens the notification's link over the current screen.
    const int raised = host.of("bringToFront").size();
    EXPECT_TRUE(testing_support::runTask(host.channel.host().call("toastActivated", QVariantMap{{"payload", payload}}))
                    .isSuccess());
    ASSERT_TRUE(waitFor([&] { return host.of("bringToFront").size() == raised + 1; }));
    EXPECT_EQ(app.location(),
              notificationLink(QStringLiteral("ntf_new1"), QStringLiteral("debt/dbtN7Kq2/entry/entN7a1")));

    testing_support::runTask(app.container->read(sessionProvider.notifier())->signOut());
    ASSERT_TRUE(waitFor([&] { return host.of("withdrawToasts").size() == 1; }));
    // Looks at all the requests the server recorded, from sign-in to sign-out, with whatever
    // method: a desktop session must not register or unregister a device.
    for (const auto& r : app.server.requests())
        EXPECT_FALSE(r.rawPath.endsWith("/me/devices")) << r.rawPath.toStdString();
    poller = {};
    for (int i = 0; i < 5; ++i) drainEvents();  // the host's last replies land before the host goes
}
