/*
 * Turns account, network, list and resume events into queue runs and keeps one timer set for the
 * next due item. Events go through later(), kick() runs the queue and then schedule(), and
 * schedule() arms the timer, whose timeout kicks again. A coroutine may outlive the object, so it
 * holds its own pointer to the actions and checks self and disposed_ after waiting, before it
 * touches members.
 */
#include "app/core/outbox/application/outbox_coordinator.h"

#include "framework/async/detach.h"
#include "framework/async/microtasks.h"
#include "framework/platform/app_clock.h"

#include <QDebug>
#include <QPointer>

using namespace std::chrono;

OutboxCoordinator::OutboxCoordinator(std::shared_ptr<OutboxActions> actions,
                                     std::function<std::shared_ptr<OutboxBackground>()> background,
                                     std::function<std::optional<qint64>()> accountId, QObject* parent)
    : QObject(parent),
      actions_(std::move(actions)),
      background_(std::move(background)),
      accountId_(std::move(accountId)) {
    timer_.setSingleShot(true);
    connect(&timer_, &fw::AppTimer::timeout, this, [this] { fw::detach(kick(), "[kivora.outbox] due sync"); });
}

OutboxCoordinator::~OutboxCoordinator() { dispose(); }

void OutboxCoordinator::dispose() {
    disposed_ = true;
    timer_.stop();
}

// The check runs when the microtask does, not when it is posted, so work queued just before
// dispose() is dropped.
void OutboxCoordinator::later(std::function<void()> work) {
    QPointer<OutboxCoordinator> self(this);
    fw::postMicrotask([self, work = std::move(work)] {
        if (self && !self->disposed_) work();
    });
}

void OutboxCoordinator::accountChanged(std::optional<qint64> accountId) {
    later([this, accountId] {
        if (accountId) fw::detach(kick(), "[kivora.outbox] sync for the account");
        if (auto hook = background_ ? background_() : nullptr)
            fw::detach(hook->accountChanged(accountId), "[kivora.outbox] background sync account");
    });
}

void OutboxCoordinator::onlineChanged(bool previous, bool next) {
    if (!previous && next) later([this] { fw::detach(kick(true), "[kivora.outbox] sync back online"); });
}

void OutboxCoordinator::itemsChanged() {
    later([this] { fw::detach(schedule(), "[kivora.outbox] next sync time"); });
}

void OutboxCoordinator::resumed() {
    later([this] { fw::detach(kick(), "[kivora.outbox] sync on resume"); });
}

QCoro::Task<void> OutboxCoordinator::kick(bool now) {
    if (disposed_ || !accountId_ || !accountId_()) co_return;
    QPointer<OutboxCoordinator> self(this);
    auto actions = actions_;
    // A failed run is logged and goes on to schedule(), so the timer is still armed for whatever
    // remains due.
    try {
        co_await actions->sync(now);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Outbox sync: ") + QString::fromUtf8(e.what());
    } catch (...) { qDebug().noquote() << QStringLiteral("Outbox sync: ") + fw::describe(std::current_exception()); }
    if (!self || self->disposed_) co_return;
    co_await schedule();
}

QCoro::Task<void> OutboxCoordinator::schedule() {
    if (disposed_) co_return;
    // Stopped before the wait, so an old due time does not fire while the next one is read. When
    // nothing is due or the read fails, this call leaves the timer off.
    timer_.stop();
    QPointer<OutboxCoordinator> self(this);
    auto actions = actions_;
    std::optional<fw::Instant> due;
    try {
        due = co_await actions->nextDue();
    } catch (...) {
        qWarning().noquote() << "[kivora.outbox] next due time not read:" << fw::describe(std::current_exception());
        co_return;
    }
    if (!self || self->disposed_ || !due) co_return;
    auto delay = duration_cast<milliseconds>(*due - AppClock::now());
    // An overdue item or one 2 s away gives 5 s, one 90 s away gives 90000 ms. Without the floor,
    // an item still due after a run would make timer and run follow each other without a pause.
    if (delay < kMinimumDelay) delay = kMinimumDelay;
    // A timer holds an int of milliseconds; a due time beyond that is re-armed by the next change or kick.
    timer_.start(int(std::min<qint64>(delay.count(), std::numeric_limits<int>::max())));
    if (auto hook = background_ ? background_() : nullptr)
        fw::detach(hook->nextAttemptScheduled(), "[kivora.outbox] background next attempt");
}
