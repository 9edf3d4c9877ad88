/*
 * Runs app timers on one of two clocks: the event loop's QTimer, or a manual clock that tests move
 * by hand. The choice is made in start(): a timer started while a manual clock is installed joins
 * a shared list, and advance() works through that list by deadline and emits the same timeout
 * signal. The list and the clock pointer are globals without a lock, so manual timers belong to
 * the main thread.
 */
#include "framework/platform/app_timer.h"

#include "framework/async/one_shot.h"
#include "framework/platform/app_clock.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cassert>
#include <vector>

namespace fw {
namespace {

ManualClock* manualClock = nullptr;
std::vector<AppTimer*>& manualTimers() {
    static std::vector<AppTimer*> timers;
    return timers;
}
quint64 nextSequence = 0;

void forget(AppTimer* timer) {
    auto& timers = manualTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

}  // namespace

AppTimer::AppTimer(QObject* parent) : QObject(parent) { connect(&real_, &QTimer::timeout, this, &AppTimer::timeout); }

AppTimer::~AppTimer() {
    // The shared list holds bare pointers, so a timer that dies while counting must leave it.
    if (manual_) forget(this);
}

void AppTimer::setSingleShot(bool singleShot) {
    singleShot_ = singleShot;
    real_.setSingleShot(singleShot);
}

void AppTimer::setInterval(std::chrono::milliseconds interval) {
    interval_ = interval;
    real_.setInterval(interval);
    if (manual_) due_ = AppClock::now() + interval_;  // as QTimer: a running timer restarts
}

bool AppTimer::isActive() const { return manual_ || real_.isActive(); }

void AppTimer::start() {
    // Leaves the list first, so a restarted timer is not listed twice.
    stop();
    if (manualClock) {
        assert(QThread::currentThread() == QCoreApplication::instance()->thread());
        manual_ = true;
        due_ = manualClock->now() + interval_;
        sequence_ = nextSequence++;
        manualTimers().push_back(this);
    } else {
        real_.start();
    }
}

void AppTimer::start(std::chrono::milliseconds interval) {
    setInterval(interval);
    start();
}

void AppTimer::stop() {
    real_.stop();
    if (manual_) {
        manual_ = false;
        forget(this);
    }
}

ManualClock::ManualClock(Instant start) : now_(start) {
    assert(!manualClock && "one ManualClock at a time");
    manualClock = this;
    AppClock::set([this] { return now_; });
    // The async helpers' limits count on this clock too.
    setOneShotFactory([](std::chrono::milliseconds after, std::function<void()> fire) -> std::unique_ptr<QObject> {
        auto timer = std::make_unique<AppTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &AppTimer::timeout, std::move(fire));
        timer->start(after);
        return timer;
    });
}

ManualClock::~ManualClock() {
    // Walks a copy, because stop() erases from the list itself.
    for (AppTimer* timer : std::vector<AppTimer*>(manualTimers())) timer->stop();
    manualClock = nullptr;
    setOneShotFactory({});
    AppClock::reset();
}

void ManualClock::advance(std::chrono::milliseconds by) {
    // A repeating 100 ms timer started at 0 fires at 100 and 200 during advance(250); the clock
    // then stands at 250 and the next deadline at 300.
    const Instant target = now_ + by;
    for (;;) {
        auto& timers = manualTimers();
        auto next = std::min_element(timers.begin(), timers.end(), [](const AppTimer* a, const AppTimer* b) {
            return a->due_ != b->due_ ? a->due_ < b->due_ : a->sequence_ < b->sequence_;
        });
        if (next == timers.end() || (*next)->due_ > target) break;
        AppTimer* timer = *next;
        // A deadline already behind the clock, as after a negative interval, fires without moving
        // time back.
        now_ = std::max(now_, timer->due_);
        if (timer->singleShot_) {
            // Stopped before the signal, so a slot finds it inactive and may start it again.
            timer->stop();
        } else {
            // A repeating timer of 0 ms fires once per advance, not forever.
            timer->due_ =
                timer->interval_.count() > 0 ? now_ + timer->interval_ : target + std::chrono::milliseconds(1);
            timer->sequence_ = nextSequence++;
        }
        // The next round searches the list afresh, so slots may start and stop timers here.
        emit timer->timeout();
    }
    now_ = target;
}

}  // namespace fw
