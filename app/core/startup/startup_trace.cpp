/*
 * Logs start-up marks in milliseconds since one origin, which the first enabled mark fixes for the
 * process.
 */
#include "app/core/startup/startup_trace.h"

#include <QtGlobal>
#include <chrono>

Q_LOGGING_CATEGORY(lcStartupTrace, "kivora.startup", QtWarningMsg)

namespace {

// steady_clock is CLOCK_MONOTONIC on Linux, the clock the runner reads.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double originMs() {
    static const double origin = [] {
        bool ok = false;
        const qint64 ns = qgetenv("KIVORA_BENCH_T0_NS").toLongLong(&ok);
        // Nanoseconds to milliseconds: 2500000 gives 2.5.
        return ok ? double(ns) / 1e6 : nowMs();
    }();
    return origin;
}

}  // namespace

void startupMark(QStringView step) {
    if (!lcStartupTrace().isDebugEnabled()) return;
    // Taken before the second nowMs(), so a first mark that sets the origin itself never shows a
    // negative time.
    const double origin = originMs();
    qCDebug(lcStartupTrace).noquote() << QString::number(nowMs() - origin, 'f', 1) << "ms" << step;
}
