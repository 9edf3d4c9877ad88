/*
 * Checks the coroutine helpers on a running event loop: time limits, cancellation passed from
 * parent to child, callbacks put off to a later turn, a value to wait for, and work whose failure
 * is logged instead of thrown. Short timer coroutines play the slow or failing work, and runTask
 * or a drain turns the loop until they end. The delays are chosen far apart, so the order of
 * events does not hang on a few milliseconds. Tests whose work outlasts the awaited call wait for
 * it before they return.
 */
#include "framework/async/cancel_token.h"
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/microtasks.h"
#include "framework/async/settle.h"
#include "framework/async/timeout.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::runTask;

namespace {
// The timer lives in the coroutine's frame and so lasts through the wait. The value comes back
// only after the loop has run for at least ms milliseconds.
QCoro::Task<int> after(int ms, int value) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
    co_return value;
}
// Waits first, so the exception comes from resumed work and not from the call that created the
// task.
QCoro::Task<int> throwsAfter(int ms) {
    co_await after(ms, 0);
    throw std::runtime_error("work failed");
}
}  // namespace

TEST(WithTimeout, ValueErrorOrADistinctTimeout) {
    EXPECT_EQ(runTask(fw::withTimeout(after(5, 3), 200ms)), 3);
    EXPECT_THROW(runTask(fw::withTimeout(throwsAfter(5), 200ms)), std::runtime_error);
    // The pointer is moved into withTimeout and only a weak one stays here. When it expires, the
    // late work has let go of its state.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> late = held;
    try {
        runTask(fw::withTimeout(after(300, 1), 10ms, std::move(held)));
        // Reached only when the 300 ms work was not cut off at 10 ms.
        ADD_FAILURE() << "no time-out";
    } catch (const fw::TimeoutError& e) { EXPECT_EQ(e.limit(), 10ms); }
    // The late work ends by itself; no frame outlives the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return late.expired(); }, 5000));
}

TEST(WithTimeout, LateResultIsDroppedAndTheWorkKeepsItsState) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    // The pointer is a parameter taken by value, so the frame owns a share of it while the work is
    // suspended.
    auto work = [](std::shared_ptr<int> held) -> QCoro::Task<int> {
        co_await after(30, 0);
        co_return ++*held;
    };
    EXPECT_THROW(runTask(fw::withTimeout(work(alive), 5ms, alive)), fw::TimeoutError);
    // Gives up the test's own share; whatever keeps the object alive from here on belongs to the
    // work. About 25 of its 30 ms are still to come, and the 60 ms wait below covers them.
    alive.reset();
    EXPECT_FALSE(watch.expired());  // the work still runs and holds what it needs
    runTask(after(60, 0));
    EXPECT_TRUE(watch.expired());
}

TEST(CancelTokens, ChildrenFollowTheirParent) {
    fw::CancelToken epoch;
    auto request = epoch.child();
    auto nested = request.child();
    int calls = 0;
    // The registration is kept in a variable because dropping it takes the callback away again.
    auto registration = nested.onCancel([&] { ++calls; });
    // Cancelling the middle token reaches downwards to nested but not up to epoch. A second cancel
    // changes nothing and calls nobody again.
    request.cancel();
    EXPECT_TRUE(nested.isCancelled());
    EXPECT_FALSE(epoch.isCancelled());
    EXPECT_EQ(calls, 1);
    request.cancel();
    EXPECT_EQ(calls, 1);

    auto late = epoch.child();
    epoch.cancel();
    EXPECT_TRUE(late.isCancelled());
    // A child taken from a token that is already cancelled starts out cancelled.
    EXPECT_TRUE(epoch.child().isCancelled());
    bool immediate = false;
    // Registering too late runs the callback at once, inside the call, so work that checks late
    // still hears of the cancellation.
    auto done = late.onCancel([&] { immediate = true; });
    EXPECT_TRUE(immediate);
}

TEST(CancelTokens, ALongLivedTokenHoldsNothingForEndedWork) {
    fw::CancelToken epoch;
    int fired = 0;
    // Each round attaches a child, a linked token and a callback, and all three die at its end. If
    // the parent kept them, about 3000 entries would pile up.
    for (int i = 0; i < 1000; ++i) {
        auto request = epoch.child();
        fw::CancelToken own;
        epoch.link(own);
        epoch.link(own);  // linked once
        auto registration = epoch.onCancel([&] { ++fired; });
    }
    // A small bound and not zero: a few ended entries may wait to be cleared, as long as their
    // number doesn't grow with the rounds.
    EXPECT_LE(epoch.attachedCount(), 8u);

    // What is still held is still cancelled.
    fw::CancelToken kept;
    epoch.link(kept);
    auto child = epoch.child();
    auto registration = epoch.onCancel([&] { ++fired; });
    {
        // Gone before the cancel. Had it stayed attached, fired would be 101 instead of 1.
        auto dropped = epoch.onCancel([&] { fired += 100; });
    }
    epoch.cancel();
    EXPECT_TRUE(kept.isCancelled());
    EXPECT_TRUE(child.isCancelled());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(epoch.attachedCount(), 0u);
}

TEST(Microtasks, RunInOrderBeforeTimers) {
    QStringList order;
    // Started before the microtasks and still expected last. "c" is posted while "a" runs, so it
    // goes behind "b" but ahead of the timer.
    QTimer::singleShot(0, [&] { order << "timer"; });
    fw::postMicrotask([&] {
        order << "a";
        fw::postMicrotask([&] { order << "c"; });
    });
    fw::postMicrotask([&] { order << "b"; });
    EXPECT_TRUE(order.isEmpty());  // never synchronous
    testing_support::drainEvents();
    EXPECT_EQ(order, (QStringList{"a", "b", "c", "timer"}));
}

TEST(CompleterTest, WaitersResumeOnALaterTurn) {
    fw::Completer<int> c;
    bool resumed = false;
    auto waiter = [](fw::Completer<int> c, bool* flag) -> QCoro::Task<int> {
        int v = co_await c.wait();
        *flag = true;
        co_return v;
    };
    auto task = waiter(c, &resumed);
    // The waiter is already suspended in wait(), on a copy of the completer that shares its state.
    // complete() stores the value and returns before the waiter goes on.
    c.complete(5);
    c.complete(6);  // only the first counts
    EXPECT_FALSE(resumed);
    EXPECT_EQ(runTask(std::move(task)), 5);
    EXPECT_EQ(runTask(c.wait()), 5);  // already completed: no wait
}

namespace {
// A Qt message handler is a plain function and can't capture anything, so it finds its list
// through this pointer. Null means that nothing is collected.
QStringList* capturedWarnings = nullptr;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && capturedWarnings) capturedWarnings->append(text);
}
// Throws an int, which has no what(), so only the type is left to report.
QCoro::Task<void> throwsNonStandard() {
    co_await after(1, 0);
    throw 42;
}
}  // namespace

TEST(Detach, AnEscapingExceptionEndsInOneTaggedLine) {
    QStringList warnings;
    capturedWarnings = &warnings;
    const auto previous = qInstallMessageHandler(captureWarning);
    fw::detach(throwsAfter(1), "[kivora.test] work");
    fw::detach(throwsNonStandard(), "[kivora.test] odd");
    fw::detach(after(1, 7), "[kivora.test] fine");
    EXPECT_TRUE(QTest::qWaitFor([&] { return warnings.size() >= 2; }, 2000));
    runTask(after(5, 0));  // the successful task has ended too, without a line
    // Handler and pointer are put back before the local list goes out of scope, or a later warning
    // would be written to a dead object.
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("[kivora.test] work failed: std::runtime_error: work failed"),
                                     QStringLiteral("[kivora.test] odd failed: int")}));
}

TEST(Describe, NamesTheThrownTypeAndItsText) {
    EXPECT_EQ(fw::describe(nullptr), QStringLiteral("no error"));
    EXPECT_EQ(fw::describe(std::make_exception_ptr(std::logic_error("bad key"))),
              QStringLiteral("std::logic_error: bad key"));
    EXPECT_EQ(fw::describe(std::make_exception_ptr(3.5)), QStringLiteral("double"));
}

// settle() is awaited, where detach() is not. runTask returns normally although the work threw,
// and the failure is left only in the log.
TEST(Settle, EndsEitherWayAndLogsAFailureOnce) {
    testing_support::LogCapture log;
    runTask(fw::settle(throwsAfter(1), "[kivora.test] work"));
    runTask(fw::settle(throwsNonStandard(), "[kivora.test] odd"));
    runTask(fw::settle(after(1, 7), "[kivora.test] fine"));
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("[kivora.test] work failed: std::runtime_error: work failed"),
                                        QStringLiteral("[kivora.test] odd failed: int")}));
}

TEST(ErrorAs, CopiesTheFailureOnlyWhenItIsOfTheType) {
    const auto runtime = std::make_exception_ptr(std::runtime_error("gone"));
    ASSERT_TRUE(fw::errorAs<std::runtime_error>(runtime));
    EXPECT_STREQ(fw::errorAs<std::runtime_error>(runtime)->what(), "gone");
    EXPECT_TRUE(fw::errorAs<std::exception>(runtime)) << "a base type matches";
    EXPECT_FALSE(fw::errorAs<std::logic_error>(runtime));
    EXPECT_FALSE(fw::errorAs<std::runtime_error>(std::make_exception_ptr(42)));
    // A null exception pointer gives an empty result, so callers need no check of their own.
    EXPECT_FALSE(fw::errorAs<std::runtime_error>(nullptr));
}
