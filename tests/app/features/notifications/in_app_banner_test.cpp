// The in-app banner's timing on the manual clock, its account rule, and the permission of this build.
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/push_permission.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;
using namespace std::chrono_literals;

namespace {
PushMessage message(const char* title) {
    PushMessage m;
    m.title = QString::fromLatin1(title);
    m.data.insert(QStringLiteral("notification_id"), QString::fromLatin1(title));
    return m;
}
}  // namespace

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
    EXPECT_FALSE(c.read(inAppBannerProvider));

    banner->show(message("fourth"));
    testing_support::TestSession::signIn(c, testing_support::testUser(3));
    drainEvents();
    EXPECT_FALSE(c.read(inAppBannerProvider)) << "another account: hidden at once";
    banner->show(message("fifth"));
    testing_support::TestSession::signOut(c);
    drainEvents();
    EXPECT_FALSE(c.read(inAppBannerProvider));
}

TEST(PushAccess, ThisBuildIsAlwaysPermanentlyDenied) {
    testing_support::TestSession session;
    fw::ProviderContainer c(session.overrides());
    EXPECT_EQ(testing_support::runTask(c.future(pushAccessProvider)), PushAccess::permanentlyDenied);
}
