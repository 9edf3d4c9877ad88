// The service stops answering while the device keeps its network: the app goes offline, asks the service again
// every 10 s on the app clock, and is back online at the first answer, without any action of the user.
#include "app/core/network/service_probe.h"
#include "framework/platform/app_timer.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;

namespace {

QCoro::Task<void> askConfig(ApiClient* api) {
    co_await api->get<NoData>(QStringLiteral("/app/config"), Decode::none());
}

TEST(ServiceProbeTest, OfflineWithANetworkAsksEveryTenSecondsUntilTheServiceAnswers) {
    fw::ManualClock clock;
    Pipeline p;
    std::shared_ptr<OnlineStatus> status(&p.online, [](OnlineStatus*) {});
    ServiceProbe probe(status, [&p] { return askConfig(p.api.get()); });
    EXPECT_FALSE(probe.running());  // online: nothing is asked

    p.fake->fail("GET", "/me", FailureKind::connectionFailed);
    apiErrorOf(p.api->get<NoData>("/me", Decode::none()));
    ASSERT_FALSE(p.online.state());
    const auto sentBefore = p.fake->requests().size();

    clock.advance(9'999ms);
    drainEvents();
    EXPECT_EQ(p.fake->requests().size(), sentBefore);
    p.fake->fail("GET", "/app/config", FailureKind::connectionFailed);
    clock.advance(1ms);
    drainEvents();
    EXPECT_EQ(p.fake->requests().size(), sentBefore + 1);
    EXPECT_FALSE(p.online.state());  // still not answering

    p.fake->answer("GET", "/app/config", 503, R"({"success":false,"message":"down"})");
    clock.advance(10s);
    drainEvents();
    EXPECT_EQ(p.fake->requests().size(), sentBefore + 2);
    EXPECT_TRUE(p.online.state());  // any answer counts
    EXPECT_FALSE(probe.running());
    clock.advance(60s);
    drainEvents();
    EXPECT_EQ(p.fake->requests().size(), sentBefore + 2);
}

TEST(ServiceProbeTest, WithoutANetworkNothingIsAsked) {
    fw::ManualClock clock;
    Pipeline p;
    std::shared_ptr<OnlineStatus> status(&p.online, [](OnlineStatus*) {});
    ServiceProbe probe(status, [&p] { return askConfig(p.api.get()); });
    p.online.networkAvailable(false);
    EXPECT_FALSE(probe.running());
    clock.advance(30s);
    drainEvents();
    EXPECT_TRUE(p.fake->requests().isEmpty());
    // The service failing while the network is back starts the probe.
    p.online.networkAvailable(true);
    p.online.requestFailedOffline();
    EXPECT_TRUE(probe.running());
}

}  // namespace
