#include "framework/async/microtasks.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>

namespace fw {
namespace {
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
bool scheduled = false;

void drain() {
    scheduled = false;
    // Work posted while draining runs in this same turn.
    while (!queue().empty()) {
        auto work = std::move(queue().front());
        queue().pop_front();
        work();
    }
}
}  // namespace

void postMicrotask(std::function<void()> work) {
    queue().push_back(std::move(work));
    if (!scheduled) {
        scheduled = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &drain, Qt::QueuedConnection);
    }
}

}  // namespace fw
