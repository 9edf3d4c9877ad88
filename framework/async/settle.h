#pragma once
// Waiting for work whose failure shows elsewhere, and reading a failure as one exception type without a try block.
#include "framework/async/detach.h"

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace fw {

// Awaits task and ends either way: its failure goes no further, in one log line (`what` names the work with its
// log prefix, e.g. "[kivora.home] pending actions"; it must outlive the task, a literal). For a caller that only
// waits for the end (a spinner) while the failure shows in a provider's state.
QCoro::Task<void> settle(QCoro::Task<void> task, const char* what);

template <typename T>
QCoro::Task<void> settle(QCoro::Task<T> task, const char* what) {
    return settle([](QCoro::Task<T> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task)), what);
}

// A copy of the failure when it is an E (or derives from it), else none; none for a null pointer.
template <typename E>
std::optional<E> errorAs(std::exception_ptr error) {
    static_assert(std::is_copy_constructible_v<E> && !std::is_abstract_v<E>, "errorAs copies the exception");
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const E& e) { return e; } catch (...) {
        return std::nullopt;
    }
}

}  // namespace fw
