/*
 * Checks how the online state is derived from two sources: the device's list of connections and
 * the outcome of requests. A FakeMonitor feeds NetworkAvailability, which OnlineStatus listens to,
 * and drainEvents() lets the first query finish. Without a network the state is offline whatever
 * requests do; with one, the latest failure or success decides.
 */
#include "app/core/network/online_status.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FakeMonitor : public ConnectivityMonitor {
public:
    std::optional<QList<ConnectionKind>> answer;  // none: the query fails
    QCoro::Task<QList<ConnectionKind>> check() override {
        // As this is a coroutine, the exception does not leave the call itself but reaches whoever
        // awaits the task.
        if (!answer) throw std::runtime_error("no backend");
        co_return *answer;
    }
    void report(QList<ConnectionKind> kinds) { emit changed(kinds); }
};

TEST(OnlineStatusTest, ConnectionKindLists) {
    using K = ConnectionKind;
    // An empty list says nothing about the network and counts as connected; only a list of nothing
    // but none is offline.
    EXPECT_TRUE(hasConnection({}));
    EXPECT_FALSE(hasConnection({K::none}));
    EXPECT_FALSE(hasConnection({K::none, K::none}));
    EXPECT_TRUE(hasConnection({K::none, K::wifi}));
    EXPECT_TRUE(hasConnection({K::ethernet}));
}

TEST(OnlineStatusTest, FirstQueryThenChanges) {
    // A failed query is treated like the empty list: it must not put the app offline.
    for (auto [answer, want] : std::vector<std::pair<std::optional<QList<ConnectionKind>>, bool>>{
             {QList<ConnectionKind>{}, true},
             {QList<ConnectionKind>{ConnectionKind::none}, false},
             {std::nullopt, true}}) {
        auto monitor = std::make_shared<FakeMonitor>();
        monitor->answer = answer;
        NetworkAvailability availability(monitor);
        OnlineStatus status;
        status.listenTo(&availability);
        EXPECT_TRUE(status.state());  // before the monitor answers
        testing_support::drainEvents();
        EXPECT_EQ(status.state(), want);
        EXPECT_EQ(status.hasNetwork(), want);
    }
}

TEST(OnlineStatusTest, Transitions) {
    auto monitor = std::make_shared<FakeMonitor>();
    monitor->answer = QList<ConnectionKind>{ConnectionKind::wifi};
    NetworkAvailability availability(monitor);
    OnlineStatus status;
    status.listenTo(&availability);
    testing_support::drainEvents();
    // Attached after the first query has settled, so only the changes below are counted.
    QSignalSpy changes(&status, &OnlineStatus::stateChanged);

    // Two failed requests in a row: one change.
    status.requestFailedOffline();
    status.requestFailedOffline();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(status.state());
    EXPECT_TRUE(status.hasNetwork());
    status.requestSucceeded();
    EXPECT_TRUE(status.state());

    // No connection: an answered request does not make it online.
    monitor->report({ConnectionKind::none});
    EXPECT_FALSE(status.state());
    EXPECT_FALSE(status.hasNetwork());
    status.requestSucceeded();
    EXPECT_FALSE(status.state());

    // A reported connection clears an earlier failed request.
    status.requestFailedOffline();
    monitor->report({ConnectionKind::ethernet});
    EXPECT_TRUE(status.state());
    // The four are offline by failure, online by success, offline by lost network and online by
    // ethernet. Calls that leave the state as it was emit nothing.
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.at(3).at(0).toBool(), true);
}

}  // namespace
