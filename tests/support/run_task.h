#pragma once
// Runs a QCoro task to completion on the event loop, for tests: the value, or the task's exception rethrown.
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace testing_support {

template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    QEventLoop loop;
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) { error = std::current_exception(); }
        done = true;
        loop.quit();
    };
    auto running = wrapper();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(limit);
    if (!done) loop.exec();
    if (!done) throw std::runtime_error("runTask: the task did not finish in time");
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

inline void runTask(QCoro::Task<void> task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto wrapped = [](QCoro::Task<void> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    };
    runTask<bool>(wrapped(std::move(task)), limit);
}

// Processes queued events and zero-timers until nothing is pending (bounded).
inline void drainEvents(int rounds = 20) {
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace testing_support
