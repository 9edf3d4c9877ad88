#pragma once
// The container, notifiers and microtasks belong to the UI thread; a call from a worker is a fault.
#include <QCoreApplication>
#include <QThread>

namespace fw {

inline bool onUiThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace fw

#define FW_ASSERT_UI_THREAD(where) Q_ASSERT_X(::fw::onUiThread(), where, "called off the UI thread")
