/*
 * Lets a task run with nobody awaiting it and turns an exception that escapes it into one warning
 * line. detach wraps the task in runLogged, whose catch-all passes the exception to describe for a
 * readable type and message.
 */
#include "framework/async/detach.h"

#include <QDebug>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace fw {
namespace {
QString demangled(const std::type_info* type) {
    if (!type) return QStringLiteral("unknown exception");
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence free as the deleter. When it fails, the raw
    // type name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

QCoro::Task<void> runLogged(QCoro::Task<void> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (...) { qWarning().noquote() << what << "failed:" << describe(std::current_exception()); }
}
}  // namespace

QString describe(std::exception_ptr error) {
    if (!error) return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on a reference gives the thrown type, not the caught one: a
        // std::runtime_error("x") reads "std::runtime_error: x".
        return demangled(&typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) { return demangled(abi::__cxa_current_exception_type()); }
}

// The one place a task is let go: its frame ends itself when the work ends.
void detach(QCoro::Task<void> task, const char* what) {
    runLogged(std::move(task), what);  // NOLINT(discarded-task)
}

}  // namespace fw
