/*
 * Exercises a channel with two ends, app and host, in one process. Either end may install a
 * handler and call the other, and the answer travels back through a reply handle. Calls and
 * replies both wait for the event loop, so a test sees nothing until it drains or awaits. A failed
 * or unanswered call arrives as a reply of another kind and not as an exception, whether it was
 * made with a callback or as a task.
 */
#include "framework/channel/method_channel.h"
#include "tests/support/run_task.h"

#include <QDate>
#include <QPoint>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using fw::MethodCall;
using fw::MethodChannel;
using fw::MethodReply;
using fw::ReplyHandle;
using testing_support::drainEvents;
using testing_support::runTask;

TEST(MethodChannel, CallReachesTheOtherSideAndRepliesOnLaterTurns) {
    MethodChannel channel(QStringLiteral("kivora/window"));
    std::vector<QString> order;
    channel.host().setMethodCallHandler([&](const MethodCall& call, const ReplyHandle& reply) {
        order.push_back(QStringLiteral("handler ") + call.method);
        // 41 goes in and 42 comes back. The sum is a 64-bit integer, and the caller gets that same
        // type. Answering only queues the reply, which is why "handler returned" comes before
        // "reply" in the final order.
        reply.success(call.arguments.toMap().value(QStringLiteral("n")).toLongLong() + 1);
        order.push_back(QStringLiteral("handler returned"));
    });
    std::optional<MethodReply> got;
    channel.app().invokeMethod(QStringLiteral("add"), QVariantMap{{QStringLiteral("n"), 41}},
                               [&](const MethodReply& r) {
                                   order.push_back(QStringLiteral("reply"));
                                   got = r;
                               });
    order.push_back(QStringLiteral("invoke returned"));
    // The single entry is "invoke returned": the handler has not run yet.
    EXPECT_EQ(order.size(), 1u);  // nothing ran inside the call
    drainEvents();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->isSuccess());
    EXPECT_EQ(got->value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(got->value().toLongLong(), 42);
    EXPECT_EQ(order, (std::vector<QString>{"invoke returned", "handler add", "handler returned", "reply"}));
}

TEST(MethodChannel, ReplyKindsAndMissingHandler) {
    MethodChannel channel(QStringLiteral("c"));
    channel.host().setMethodCallHandler([](const MethodCall& call, const ReplyHandle& reply) {
        // Two ways to turn a call down: an error with a code and a message, or a plain statement
        // that the method is unknown.
        if (call.method == "fail") reply.error(QStringLiteral("E"), QStringLiteral("broken"));
        else reply.notImplemented();
    });
    auto fail = runTask(channel.app().call(QStringLiteral("fail")));
    EXPECT_EQ(fail.kind(), MethodReply::Kind::Error);
    EXPECT_EQ(fail.code(), "E");
    EXPECT_EQ(fail.message(), "broken");
    EXPECT_EQ(runTask(channel.app().call(QStringLiteral("other"))).kind(), MethodReply::Kind::NotImplemented);

    // Nothing installed on the app side: the host's call is not implemented, and the reply still comes later.
    auto missing = runTask(channel.host().call(QStringLiteral("hiddenToTray")));
    EXPECT_EQ(missing.kind(), MethodReply::Kind::NotImplemented);
    // The description names the method, so a log line tells which call found no handler.
    EXPECT_TRUE(missing.describe().contains("hiddenToTray"));
}

TEST(MethodChannel, OnlyTheFirstAnswerCounts) {
    MethodChannel channel(QStringLiteral("c"));
    channel.host().setMethodCallHandler([](const MethodCall&, const ReplyHandle& reply) {
        reply.success(true);
        // The handle has been used up by the success above, so this error is dropped. The callback
        // runs once and sees the success.
        reply.error(QStringLiteral("late"));
    });
    int replies = 0;
    channel.app().invokeMethod(QStringLiteral("x"), {}, [&](const MethodReply& r) {
        ++replies;
        EXPECT_TRUE(r.isSuccess());
    });
    drainEvents();
    EXPECT_EQ(replies, 1);
}

TEST(MethodChannel, ValuesOutsideTheCodecAreRefused) {
    struct Case {
        QVariant value;
        bool carried;
    };
    // Containers are checked down to their contents: a list with a nested map and a null passes,
    // while a list holding a point or a map holding a URL is refused because of that one value.
    const std::vector<Case> cases = {
        {QVariant(), true},
        {QVariant(true), true},
        {QVariant(qint64(1) << 40), true},
        {QVariant(2.5), true},
        {QVariant(QStringLiteral("نوو")), true},
        {QVariantList{1, QStringLiteral("a"), QVariantMap{{QStringLiteral("k"), QVariant()}}}, true},
        {QVariant(QDate(2024, 1, 1)), false},
        {QVariant(QByteArray("raw")), false},
        {QVariantList{QVariant(QPoint(1, 2))}, false},
        {QVariantMap{{QStringLiteral("k"), QVariant(QUrl("https://x"))}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::isChannelValue(c.value), c.carried) << c.value.typeName();

    MethodChannel channel(QStringLiteral("c"));
    bool reached = false;
    channel.host().setMethodCallHandler([&](const MethodCall&, const ReplyHandle& reply) {
        reached = true;
        reply.success(QVariant(QDate(2024, 1, 1)));
    });
    // The byte array is stopped on the caller's side, so the handler is never entered and the
    // caller still gets an error reply.
    EXPECT_EQ(runTask(channel.app().call(QStringLiteral("x"), QVariant(QByteArray("raw")))).kind(),
              MethodReply::Kind::Error);
    EXPECT_FALSE(reached);
    // This time the call itself is fine and the handler runs, but its date can't cross back. The
    // caller gets an error instead of waiting for a reply that never comes.
    auto badReply = runTask(channel.app().call(QStringLiteral("x")));
    EXPECT_TRUE(reached);
    EXPECT_EQ(badReply.kind(), MethodReply::Kind::Error);
}

TEST(MethodChannel, ReplyIsDroppedWhenTheCallerIsGone) {
    // Made on the heap so that it can be destroyed between the call and its delivery.
    auto* channel = new MethodChannel(QStringLiteral("c"));
    bool replied = false;
    channel->host().setMethodCallHandler([&](const MethodCall&, const ReplyHandle& reply) { reply.success(true); });
    channel->app().invokeMethod(QStringLiteral("quit"), {}, [&](const MethodReply&) { replied = true; });
    // The call is still queued at this point. The drain below shows that the callback is not run
    // once the channel is gone, so a caller can't count on a reply while shutting down.
    delete channel;
    drainEvents();
    EXPECT_FALSE(replied);
}

TEST(MethodChannel, HandlerCanBeReplacedAndRemoved) {
    MethodChannel channel(QStringLiteral("c"));
    channel.app().setMethodCallHandler([](const MethodCall&, const ReplyHandle& r) { r.success(1); });
    // An end has one handler at a time: the second takes the place of the first, and the reply is
    // 2.
    channel.app().setMethodCallHandler([](const MethodCall&, const ReplyHandle& r) { r.success(2); });
    EXPECT_EQ(runTask(channel.host().call(QStringLiteral("x"))).value().toLongLong(), 2);
    // An empty handler removes the installed one, and calls are then answered as if none had ever
    // been set.
    channel.app().setMethodCallHandler({});
    EXPECT_EQ(runTask(channel.host().call(QStringLiteral("x"))).kind(), MethodReply::Kind::NotImplemented);
}
