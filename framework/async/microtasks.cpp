/*
 * Runs small pieces of work on the UI thread soon after the current code returns, in the order
 * posted. postMicrotask fills a queue and posts one high-priority event for the whole batch; the
 * Drainer receives it and empties the queue. The queue and the flag have no lock, so all of this
 * must stay on the UI thread.
 */
#include "framework/async/microtasks.h"

#include "framework/async/main_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>

namespace fw {
namespace {
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
bool scheduled = false;

void drain() {
    // Cleared before any work runs, so work posted from a nested event loop gets an event of its
    // own. An event that finds the queue already empty does nothing.
    scheduled = false;
    // Work posted while draining runs in this same turn.
    while (!queue().empty()) {
        // Taken off the queue before it runs, so a nested drain can't run the same item twice.
        auto work = std::move(queue().front());
        queue().pop_front();
        work();
    }
}

const QEvent::Type kDrainEvent = QEvent::Type(QEvent::registerEventType());

class Drainer : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != kDrainEvent) return QObject::event(e);
        drain();
        return true;
    }
};

// The application object must exist by the first call. The drainer is never deleted and lives in
// the application's thread, where its events are delivered.
Drainer& drainer() {
    static Drainer* d = [] {
        auto* created = new Drainer;
        created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return *d;
}
}  // namespace

void postMicrotask(std::function<void()> work) {
    FW_ASSERT_UI_THREAD("fw::postMicrotask");
    queue().push_back(std::move(work));
    if (!scheduled) {
        scheduled = true;
        // High priority: ahead of every queued call and zero timer already waiting.
        QCoreApplication::postEvent(&drainer(), new QEvent(kDrainEvent), Qt::HighEventPriority);
    }
}

}  // namespace fw
