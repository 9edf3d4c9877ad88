#include "framework/platform/app_timer.h"
#include "framework/platform/app_clock.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Records "<name>@<ms since the clock's start>" for every timeout.
struct Recorder {
    fw::ManualClock& clock;
    fw::Instant start = clock.now();
    QStringList fired;
    void watch(fw::AppTimer& timer, const QString& name) {
        QObject::connect(&timer, &fw::AppTimer::timeout, [this, name] {
            fired << QStringLiteral("%1@%2").arg(name).arg((AppClock::now() - start).count() / 1000);
        });
    }
};

}  // namespace

TEST(ManualClockTest, TimersFireAtTheirDeadlinesInOrderOnlyWhenTheClockMoves) {
    fw::ManualClock clock;
    Recorder r{clock};
    fw::AppTimer once, poll, late;
    once.setSingleShot(true);
    once.setInterval(300);
    poll.setInterval(100);
    late.setSingleShot(true);
    r.watch(once, "once");
    r.watch(poll, "poll");
    r.watch(late, "late");
    once.start();
    poll.start();
    late.start(1000);

    clock.advance(299ms);
    EXPECT_EQ(r.fired, QStringList({"poll@100", "poll@200"}));
    EXPECT_TRUE(once.isActive());
    clock.advance(1ms);  // a tie fires in start order; the clock reads each deadline in the timeout
    EXPECT_EQ(r.fired.mid(2), QStringList({"once@300", "poll@300"}));
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(poll.isActive());

    poll.stop();
    once.start();  // restarts from now
    late.start();  // restarting pushes the deadline out
    clock.advance(5s);
    EXPECT_EQ(r.fired.mid(4), QStringList({"once@600", "late@1300"}));
    EXPECT_EQ((clock.now() - r.start).count(), 5'300'000);
}

TEST(ManualClockTest, ATimeoutMayRestartOrDeleteTimersAndTheClockStopsWhatItDroveWhenItGoes) {
    auto clock = std::make_unique<fw::ManualClock>();
    Recorder r{*clock};
    fw::AppTimer debounce;
    debounce.setSingleShot(true);
    debounce.setInterval(300);
    auto* doomed = new fw::AppTimer;
    doomed->setSingleShot(true);
    r.watch(debounce, "debounce");
    QObject::connect(&debounce, &fw::AppTimer::timeout, [&] {
        if (r.fired.size() < 3) debounce.start();  // re-armed from inside its own timeout
        delete doomed;
        doomed = nullptr;
    });
    debounce.start();
    doomed->start(300);  // same deadline, started later: deleted before its turn
    clock->advance(1s);
    EXPECT_EQ(r.fired, QStringList({"debounce@300", "debounce@600", "debounce@900"}));
    EXPECT_EQ(doomed, nullptr);

    debounce.start();
    clock.reset();
    EXPECT_FALSE(debounce.isActive());
    EXPECT_GT(AppClock::now().millis(), 1'700'000'000'000);  // the system clock again
}
