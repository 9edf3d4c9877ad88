/*
 * Starts single-shot timers, either through an installed factory or with a QTimer on the event
 * loop. Installing a factory affects later starts; timers already running keep going as they are.
 */
#include "framework/async/one_shot.h"

#include <QTimer>

namespace fw {
namespace {
OneShotFactory& installed() {
    static OneShotFactory factory;
    return factory;
}
}  // namespace

void setOneShotFactory(OneShotFactory factory) { installed() = std::move(factory); }

// The caller owns the result and must keep it until the timer fires: destroying it stops the
// timer, and fire is then not called.
std::unique_ptr<QObject> startOneShot(std::chrono::milliseconds after, std::function<void()> fire) {
    if (installed()) return installed()(after, std::move(fire));
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(fire));
    timer->start(after);
    return timer;
}

}  // namespace fw
