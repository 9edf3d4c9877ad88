#pragma once
// Tasks that nobody awaits: started at once, and an exception that escapes them ends in one log line instead of
// vanishing with the coroutine frame.
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <utility>

namespace fw {

// "<type>: <what>" for a standard exception, "<type>" for another thrown type, "no error" for a null pointer.
QString describe(std::exception_ptr error);

// `what` names the work with its log prefix, e.g. "[kivora.tray] tray labels"; it must outlive the task (a literal).
void detach(QCoro::Task<void> task, const char* what);

template <typename T>
void detach(QCoro::Task<T> task, const char* what) {
    detach([](QCoro::Task<T> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task)), what);
}

}  // namespace fw
