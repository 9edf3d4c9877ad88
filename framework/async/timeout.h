#pragma once
// Runs a task with a time limit. The work is not cancelled when the limit passes; its late result is dropped.
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/one_shot.h"
#include <chrono>
#include <stdexcept>

namespace fw {

// Thrown when a time limit passes; distinct from every failure of the work itself.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::milliseconds limit)
        : std::runtime_error("TimeoutException after " + std::to_string(limit.count()) + " ms"), limit_(limit) {}
    std::chrono::milliseconds limit() const { return limit_; }

private:
    std::chrono::milliseconds limit_;
};

namespace detail {
template <typename T>
QCoro::Task<void> forward(QCoro::Task<T> task, Completer<T> out, std::shared_ptr<void> keepAlive) {
    (void)keepAlive;  // held in the frame until the work ends
    try {
        out.complete(co_await std::move(task));
    } catch (...) { out.fail(std::current_exception()); }
}
}  // namespace detail

// T must not be void: wrap a void task in one that returns a value. keepAlive is held until the work itself
// ends (a lambda coroutine's captures must outlive its task, also past the limit).
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit, std::shared_ptr<void> keepAlive = {}) {
    Completer<T> result;
    fw::detach(detail::forward<T>(std::move(task), result, std::move(keepAlive)), "[kivora.async] timed work");
    auto timer =
        startOneShot(limit, [result, limit]() mutable { result.fail(std::make_exception_ptr(TimeoutError(limit))); });
    co_return co_await result.wait();
}

}  // namespace fw
