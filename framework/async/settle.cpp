/*
 * Awaits a task and logs whatever it throws at debug level, so the caller resumes normally either
 * way.
 */
#include "framework/async/settle.h"

#include <QDebug>

namespace fw {

QCoro::Task<void> settle(QCoro::Task<void> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (...) { qDebug().noquote() << what << "failed:" << describe(std::current_exception()); }
}

}  // namespace fw
