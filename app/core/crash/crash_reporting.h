#pragma once
// Crash reporting facade. Non-fatal records wait in a buffer of at most 20 until the back end is ready,
// which it never is on this build (it has no configuration for Windows).
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CrashReporting {
public:
    static constexpr int kMaxPending = 20;
    using Sink = std::function<void(std::exception_ptr, const QString& reason)>;

    static void recordNonFatal(std::exception_ptr error, const QString& reason);
    static QCoro::Task<void> init();
    static void setAccount(std::optional<qint64> accountId);

    static bool ready() { return state().ready; }
    static const std::vector<std::pair<std::exception_ptr, QString>>& pending() { return state().pending; }
    // Tests: the back end that a ready facade sends to, and a return to the starting state.
    static void setSinkForTests(Sink sink) { state().sink = std::move(sink); }
    static void resetForTests() { state() = {}; }

private:
    struct State {
        bool ready = false;
        std::vector<std::pair<std::exception_ptr, QString>> pending;
        Sink sink;
    };
    static State& state();
};
