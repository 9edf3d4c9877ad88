#pragma once
// Named, time-bounded steps: a throw or a time-out is logged, recorded as a non-fatal record and replaced by
// the fallback. bounded never fails; the work is not cancelled when the limit passes.
#include "app/core/startup/startup_trace.h"
#include "framework/async/timeout.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

class BoundedStepFailed : public std::exception {
public:
    BoundedStepFailed(QString step, QString reason)
        : step_(std::move(step)),
          reason_(std::move(reason)),
          text_(("BoundedStepFailed(" + step_ + ": " + reason_ + ")").toStdString()) {}
    const QString& step() const { return step_; }
    const QString& reason() const { return reason_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    QString step_, reason_;
    std::string text_;
};

// "timeout" for a passed time limit, else the name of the error's type.
QString failureReason(std::exception_ptr error);
// The error's own text.
QString failureText(std::exception_ptr error);

void reportStepFailure(const QString& step, std::exception_ptr error);

template <typename T>
QCoro::Task<T> bounded(QString step, std::function<QCoro::Task<T>()> work, T fallback,
                       std::chrono::milliseconds limit) {
    std::exception_ptr failure;
    auto keeper = std::make_shared<std::function<QCoro::Task<T>()>>(std::move(work));
    try {
        // Calling the work inside the try turns a synchronous throw into a failure too.
        T value = co_await fw::withTimeout<T>((*keeper)(), limit, keeper);
        startupMark(step);
        co_return value;
    } catch (...) { failure = std::current_exception(); }
    reportStepFailure(step, failure);
    co_return fallback;
}

// For steps without a value: gives true when the work finished in time.
QCoro::Task<bool> boundedStep(QString step, std::function<QCoro::Task<void>()> work, std::chrono::milliseconds limit);
