/*
 * Checks the static DesktopWindow calls over a method channel whose host side is scripted by each
 * test. An outgoing call gives back the host's boolean reply; an error, a reply of another type,
 * an unhandled method or silence past the limit each leave one log line instead. In the other
 * direction the host calls in by method name and reads the reply. The Channel fixture installs the
 * static channel and a Qt message handler, and the lines caught land in a list shared by the
 * tests.
 */
#include "app/core/platform/desktop_window.h"
#include "framework/async/detach.h"
#include "framework/channel/method_channel.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <QtGlobal>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {
// At file scope because qInstallMessageHandler takes a plain function pointer, which cannot carry
// a captured list.
QStringList logLines;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { logLines << message; }

struct Channel {
    fw::MethodChannel channel{QStringLiteral("kivora/window")};
    QtMessageHandler previous;
    Channel() {
        DesktopWindow::setChannel(&channel.app());
        // Cleared before the handler goes in, so lines from an earlier test do not count in this
        // one.
        logLines.clear();
        previous = qInstallMessageHandler(capture);
    }
    ~Channel() {
        qInstallMessageHandler(previous);
        DesktopWindow::setChannel(nullptr);
    }
};
}  // namespace

TEST(DesktopWindow, CallsCarryTheirArgumentsAndReadBooleanReplies) {
    Channel c;
    QVariantMap seen;
    c.channel.host().setMethodCallHandler([&](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        seen = call.arguments.toMap();
        // The method name joins the arguments in one map, so a single comparison also catches an
        // extra or missing argument.
        seen.insert("method", call.method);
        reply.success(call.method != "startWithWindows");
    });
    EXPECT_EQ(runTask(DesktopWindow::setTrayLabels("Open Kivora", "Quit Kivora", "Kivora")), true);
    EXPECT_EQ(
        seen,
        (QVariantMap{
            {"method", "setTrayLabels"}, {"tooltip", "Kivora"}, {"open", "Open Kivora"}, {"quit", "Quit Kivora"}}));
    EXPECT_EQ(runTask(DesktopWindow::setStartWithWindows(true)), true);
    EXPECT_EQ(seen.value("on"), QVariant(true));
    EXPECT_FALSE(runTask(DesktopWindow::startWithWindows()));
    // The false reply to startWithWindows is an answer and not a failure, so it leaves no line.
    EXPECT_TRUE(logLines.isEmpty());
}

TEST(DesktopWindow, EveryFailureYieldsNoValueAndOneLogLine) {
    Channel c;
    c.channel.host().setMethodCallHandler([&](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        if (call.method == "bringToFront") reply.error("E", "refused");
        else if (call.method == "showTrayHint") reply.success(QStringLiteral("yes"));  // wrong type
        else reply.notImplemented();
    });
    EXPECT_EQ(runTask(DesktopWindow::bringToFront()), std::nullopt);
    EXPECT_EQ(runTask(DesktopWindow::showTrayHint("t", "b")), std::nullopt);
    EXPECT_FALSE(runTask(DesktopWindow::startWithWindows()));
    // An ASSERT, since the indexes below would run past the end of a shorter list.
    ASSERT_EQ(logLines.size(), 3);
    EXPECT_TRUE(logLines[0].startsWith("[kivora.window] bringToFront failed: ")) << logLines[0].toStdString();
    EXPECT_TRUE(logLines[1].startsWith("[kivora.window] showTrayHint failed: "));
    EXPECT_TRUE(logLines[2].startsWith("[kivora.window] startWithWindows failed: "));

    c.channel.host().setMethodCallHandler({});  // no handler on the host
    EXPECT_EQ(runTask(DesktopWindow::bringToFront()), std::nullopt);
    DesktopWindow::setChannel(nullptr);  // no channel at all
    EXPECT_FALSE(runTask(DesktopWindow::setStartWithWindows(true)));
    // The three lines from above, one for the missing handler and one for the missing channel.
    EXPECT_EQ(logLines.size(), 5);
}

TEST(DesktopWindow, ASilentHostTimesOutAfterTwoSeconds) {
    Channel c;
    fw::ManualClock clock;
    QList<fw::ReplyHandle> unanswered;  // the host keeps the call open and never answers in time
    c.channel.host().setMethodCallHandler(
        [&](const fw::MethodCall&, const fw::ReplyHandle& reply) { unanswered << reply; });
    // The outer optional tells whether the call has ended, the inner one is its answer. A timeout
    // fills the outer and leaves the inner empty.
    std::optional<std::optional<bool>> result;
    // The target is a parameter because a coroutine lambda's captures live in the lambda object
    // and not in the coroutine's frame.
    auto call = [](std::optional<std::optional<bool>>& out) -> QCoro::Task<void> {
        out.emplace(co_await DesktopWindow::bringToFront());
    };
    fw::detach(call(result), "[test] bring to front");
    // The call must have reached the host before the clock moves, so that the time advanced counts
    // against its limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unanswered.isEmpty(); }));
    // One millisecond short of the limit the call is still open; the next advance lands exactly on
    // the limit and ends it.
    clock.advance(DesktopWindow::kCallLimit - std::chrono::milliseconds(1));
    drainEvents();
    EXPECT_FALSE(result);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::nullopt);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].startsWith("[kivora.window] bringToFront failed: "));
    // A late answer is dropped, and ends the call's frame.
    ASSERT_EQ(unanswered.size(), 1);
    unanswered[0].success(true);
    drainEvents();
    EXPECT_EQ(logLines.size(), 1);
}

TEST(DesktopWindow, CallsFromTheHostAreAnsweredByMethodName) {
    Channel c;
    int first = 0, second = 0;
    DesktopWindow::onHiddenToTray([&] { ++first; });
    // A second registration replaces the first, so only this counter moves.
    DesktopWindow::onHiddenToTray([&] { ++second; });
    const fw::MethodReply hidden = runTask(c.channel.host().call("hiddenToTray"));
    EXPECT_TRUE(hidden.isSuccess());
    // The host gets a plain acknowledgement: success with an invalid QVariant as its value.
    EXPECT_FALSE(hidden.value().isValid());
    // Names match exactly, case included, and an empty name is answered like an unknown one.
    for (const char* other : {"other", "HiddenToTray", ""})
        EXPECT_EQ(runTask(c.channel.host().call(other)).kind(), fw::MethodReply::Kind::NotImplemented) << other;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    DesktopWindow::setChannel(&c.channel.app());  // a channel handed over again starts without handlers
    EXPECT_EQ(runTask(c.channel.host().call("hiddenToTray")).kind(), fw::MethodReply::Kind::NotImplemented);
    EXPECT_EQ(second, 1);
}
