// The in-app banner's timing on the manual clock, its account rule, and the permission of this build.
#include "app/core/registry/app_registry.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/app_icon_badge.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/notifications_registration.h"
#include "app/features/notifications/application/push_permission.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;
using namespace std::chrono_literals;

namespace {
// The title doubles as the notification id, so messages with different titles also differ in id.
PushMessage message(const char* title) {
    PushMessage m;
    m.title = QString::fromLatin1(title);
    m.data.insert(QStringLiteral("notification_id"), QString::fromLatin1(title));
    return m;
}
}  // namespace

// Timeline on the manual clock: "first" at 0 s, "second" at 3 s, still shown at 7 s, gone at 8 s.
// Had the first message's timer survived, it would have fired at 5 s and taken the second one down
// with it, which the check at 7 s would catch.
TEST(InAppBanner, ANewerMessageRestartsTheFiveSecondsAndAnAccountChangeHidesIt) {
    fw::ManualClock clock;
    testing_support::TestSession session;
    auto prefs = std::make_shared<MemoryAppPrefs>();
    fw::ProviderContainer c(session.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs))}));
    testing_support::TestSession::settled(c);
    auto banner = c.read(inAppBannerProvider.notifier());
    EXPECT_FALSE(c.read(inAppBannerProvider));

    banner->show(message("first"));
    clock.advance(3s);
    // Moving the clock may leave work in the event queue, so the queue is drained before the
    // banner is read again.
    drainEvents();
    banner->show(message("second"));
    EXPECT_EQ(c.read(inAppBannerProvider)->title, "second");
    clock.advance(4s);
    drainEvents();
    EXPECT_EQ(c.read(inAppBannerProvider)->title, "second") << "a full 5 s for the newer one";
    clock.advance(1s);
    drainEvents();
    EXPECT_FALSE(c.read(inAppBannerProvider));

    banner->show(message("third"));
    banner->dismiss();
    // Read without draining: a dismissal has to take effect within the call itself.
    EXPECT_FALSE(c.read(inAppBannerProvider));

    banner->show(message("fourth"));
    // Going from signed out to an account counts as a change, and so does the sign-out further
    // down. The clock stands still in both cases, so the five seconds cannot be what hides the
    // banner.
    testing_support::TestSession::signIn(c, testing_support::testUser(3));
    drainEvents();
    EXPECT_FALSE(c.read(inAppBannerProvider)) << "another account: hidden at once";
    banner->show(message("fifth"));
    testing_support::TestSession::signOut(c);
    drainEvents();
    EXPECT_FALSE(c.read(inAppBannerProvider));
}

TEST(PushAccess, ThisBuildIsAlwaysPermanentlyDenied) {
    // Nothing is overridden for the permission here, so the answer is the build's own default.
    testing_support::TestSession session;
    fw::ProviderContainer c(session.overrides());
    EXPECT_EQ(testing_support::runTask(c.future(pushAccessProvider)), PushAccess::permanentlyDenied);
}

namespace {
// Keeps the whole sequence of counts, not just the latest, so a test can tell a written 0 from no
// write at all.
class RecordingBadge : public AppIconBadgeService {
public:
    QList<int> set_;
    QCoro::Task<void> set(int count) override {
        set_ << count;
        co_return;
    }
};
// `access` is read when status() runs, so a test can change the answer between two evaluations
// through its own pointer.
class Permission : public NotificationPermissionService {
public:
    PushAccess access = PushAccess::granted;
    QCoro::Task<PushAccess> status() override { co_return access; }
};
}  // namespace

TEST(AppIconBadge, TheUnreadCountWhileSignedInAndOnlyWithThePermission) {
    testing_support::TestSession session;
    auto prefs = std::make_shared<MemoryAppPrefs>();
    auto badge = std::make_shared<RecordingBadge>();
    auto permission = std::make_shared<Permission>();
    auto registry = std::make_shared<AppRegistry>();
    registerNotifications(*registry);
    // The unread count is fixed at 7 throughout, so a 0 on the badge can come only from the
    // session or the permission.
    fw::ProviderContainer c(session.with({
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
        appIconBadgeServiceProvider.overrideWithValue(std::shared_ptr<AppIconBadgeService>(badge)),
        notificationPermissionProvider.overrideWithValue(std::shared_ptr<NotificationPermissionService>(permission)),
        appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        unreadCountProvider.overrideWithValue(UnreadCount{7, {}}),
    }));
    testing_support::TestSession::settled(c);
    auto held = c.listen(appIconBadgeProvider, [](const auto&, const auto&) {});
    drainEvents();
    // Compared as a full list: exactly one write, and that a 0, so a badge left over from earlier
    // is cleared even with nobody signed in.
    EXPECT_EQ(badge->set_, QList<int>{0}) << "nobody signed in";
    testing_support::TestSession::signIn(c, testing_support::testUser(1));
    drainEvents();
    EXPECT_EQ(c.read(appIconBadgeProvider), 7);
    EXPECT_EQ(badge->set_.last(), 7);
    permission->access = PushAccess::permanentlyDenied;
    // Changing the fake's field notifies nobody. The provider is therefore invalidated and then
    // read, so that it asks for the permission again.
    c.invalidate(appIconBadgeProvider);
    c.read(appIconBadgeProvider);
    drainEvents();
    EXPECT_EQ(badge->set_.last(), 0) << "no permission: 0 whatever the count";
    testing_support::TestSession::signOut(c);
    drainEvents();
    EXPECT_EQ(c.read(appIconBadgeProvider), 0);
}
