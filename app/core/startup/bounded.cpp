/*
 * Turns a failed start-up step into a log line, a non-fatal crash record and a plain false.
 * boundedStep wraps work without a value so that the bounded template can run it; when that
 * catches an exception it calls reportStepFailure, which combines the reason and the text of the
 * error.
 */
#include "app/core/startup/bounded.h"

#include "app/core/crash/crash_reporting.h"

#include <QDebug>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {
// __cxa_demangle allocates with malloc, hence std::free as the deleter; on failure the mangled
// name is given.
QString demangle(const std::type_info* type) {
    if (!type) return QStringLiteral("unknown");
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}
}  // namespace

QString failureReason(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const fw::TimeoutError&) { return QStringLiteral("timeout"); } catch (const std::exception& e) {
        return demangle(&typeid(e));
    } catch (...) { return demangle(abi::__cxa_current_exception_type()); }
}

QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) { return QString::fromUtf8(e.what()); } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportStepFailure(const QString& step, std::exception_ptr error) {
    QString reason = failureReason(error);
    qDebug().noquote() << step + QStringLiteral(" failed (") + reason + QStringLiteral("): ") + failureText(error);
    CrashReporting::recordNonFatal(std::make_exception_ptr(BoundedStepFailed(step, reason)), step);
}

QCoro::Task<bool> boundedStep(QString step, std::function<QCoro::Task<void>()> work, std::chrono::milliseconds limit) {
    auto asValue = [work]() -> QCoro::Task<bool> {
        co_await work();
        co_return true;
    };
    co_return co_await bounded<bool>(step, asValue, false, limit);
}
