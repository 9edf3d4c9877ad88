#pragma once
// A timer on the app clock. It runs on the event loop's timers, except while a ManualClock is installed: then it
// fires only when a test moves that clock past its deadline, so debounces, polls and retries need no real waiting.
#include "framework/platform/instant.h"

#include <QObject>
#include <QTimer>
#include <chrono>

namespace fw {

class AppTimer : public QObject {
    Q_OBJECT
public:
    explicit AppTimer(QObject* parent = nullptr);
    ~AppTimer() override;

    void setSingleShot(bool singleShot);
    bool isSingleShot() const { return singleShot_; }
    void setInterval(std::chrono::milliseconds interval);
    void setInterval(int ms) { setInterval(std::chrono::milliseconds(ms)); }
    int interval() const { return int(interval_.count()); }
    std::chrono::milliseconds intervalAsDuration() const { return interval_; }
    bool isActive() const;

    // Restarts the countdown from now.
    void start();
    void start(std::chrono::milliseconds interval);
    void start(int ms) { start(std::chrono::milliseconds(ms)); }
    void stop();

signals:
    void timeout();

private:
    friend class ManualClock;

    QTimer real_;
    std::chrono::milliseconds interval_{0};
    bool singleShot_ = false;
    bool manual_ = false;  // counting down on the manual clock
    Instant due_;
    quint64 sequence_ = 0;  // equal deadlines fire in the order the timers were started
};

// A clock for tests: installs itself as the app clock and drives every AppTimer started while it exists. One at a
// time; timers it still drives when it goes away stop.
class ManualClock {
public:
    explicit ManualClock(Instant start = Instant::fromMillis(1'767'225'600'000));  // 2026-01-01T00:00:00Z
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    Instant now() const { return now_; }
    // Moves time forward; every timer that falls due on the way fires at its own deadline, in deadline order,
    // a repeating one as often as it falls due. Work a timeout queues runs when the test next drains events.
    void advance(std::chrono::milliseconds by);

private:
    Instant now_;
};

}  // namespace fw
