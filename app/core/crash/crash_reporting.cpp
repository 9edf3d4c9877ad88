#include "app/core/crash/crash_reporting.h"

CrashReporting::State& CrashReporting::state() {
    static State s;
    return s;
}

void CrashReporting::recordNonFatal(std::exception_ptr error, const QString& reason) {
    auto& s = state();
    if (s.ready) {
        if (s.sink) s.sink(error, reason);
        return;
    }
    // The first records stay; later ones are lost.
    if (int(s.pending.size()) < kMaxPending) s.pending.emplace_back(std::move(error), reason);
}

QCoro::Task<void> CrashReporting::init() {
    auto& s = state();
    s.ready = true;
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& [error, reason] : pending) recordNonFatal(error, reason);
    co_return;
}

void CrashReporting::setAccount(std::optional<qint64> accountId) {
    if (!state().ready) return;
    Q_UNUSED(accountId);  // the back end keeps the user id; there is none on this build
}
