/*
 * Carries calls both ways over one static channel end. Outgoing calls with a yes-or-no answer go
 * through invokeBool, which logs a failure and gives no value; call() hands back the whole reply
 * and turns failures into error replies. Incoming calls meet a single dispatcher that looks up
 * handlers by method name. setChannel has to come before any handler is installed, since it clears
 * the table and onHostCall does nothing without an end.
 */
#include "app/core/platform/desktop_window.h"

#include "framework/async/timeout.h"
#include "framework/channel/method_channel.h"

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QVariantMap>

namespace {
// The QPointer becomes null when the endpoint is destroyed, so later calls take the "no handler"
// path instead of using a dangling pointer.
QPointer<fw::MethodEndpoint>& channel() {
    static QPointer<fw::MethodEndpoint> endpoint;
    return endpoint;
}

// What the app answers to the host, by method name.
QHash<QString, std::function<void(const QVariant&)>>& hostCalls() {
    static QHash<QString, std::function<void(const QVariant&)>> handlers;
    return handlers;
}

void logFailure(const QString& method, const QString& failure) {
    qDebug().noquote() << QStringLiteral("[kivora.window] ") + method + QStringLiteral(" failed: ") + failure;
}
}  // namespace

void DesktopWindow::setChannel(fw::MethodEndpoint* endpoint) {
    channel() = endpoint;
    hostCalls().clear();  // handlers belong to the end they were installed on
}

QCoro::Task<std::optional<bool>> DesktopWindow::invokeBool(QString method, QVariant arguments) {
    QPointer<fw::MethodEndpoint> endpoint = channel();
    if (!endpoint) {
        logFailure(method, QStringLiteral("no handler for %1 on kivora/window").arg(method));
        co_return std::nullopt;
    }
    try {
        const fw::MethodReply reply = co_await fw::withTimeout(endpoint->call(method, arguments), kCallLimit);
        if (!reply.isSuccess()) {
            logFailure(method, reply.describe());
            co_return std::nullopt;
        }
        // The type is checked first because toBool() converts: the text "true" or the number 1
        // would otherwise pass as a real yes.
        if (reply.value().typeId() != QMetaType::Bool) {
            logFailure(method,
                       QStringLiteral("the reply is not a bool but %1")
                           .arg(QString::fromLatin1(reply.value().isValid() ? reply.value().typeName() : "null")));
            co_return std::nullopt;
        }
        co_return reply.value().toBool();
    } catch (const std::exception& e) { logFailure(method, QString::fromUtf8(e.what())); } catch (...) {
        logFailure(method, fw::describe(std::current_exception()));
    }
    // Both catch branches only log and then arrive here, so an exception ends as no value, the
    // same as an error reply.
    co_return std::nullopt;
}

QCoro::Task<fw::MethodReply> DesktopWindow::call(QString method, QVariant arguments) {
    QPointer<fw::MethodEndpoint> endpoint = channel();
    if (!endpoint)
        co_return fw::MethodReply::error(QStringLiteral("NO_CHANNEL"),
                                         QStringLiteral("no handler for %1 on kivora/window").arg(method));
    try {
        co_return co_await fw::withTimeout(endpoint->call(method, arguments), kCallLimit);
    } catch (const fw::TimeoutError&) {
        // Caught ahead of the general branch, which would otherwise report it as "FAILED". The
        // text repeats kCallLimit, so the two must change together.
        co_return fw::MethodReply::error(QStringLiteral("TIMEOUT"), QStringLiteral("no reply within 2 s"));
    } catch (...) {
        co_return fw::MethodReply::error(QStringLiteral("FAILED"), fw::describe(std::current_exception()));
    }
}

QCoro::Task<std::optional<bool>> DesktopWindow::bringToFront() { return invokeBool(QStringLiteral("bringToFront")); }

QCoro::Task<std::optional<bool>> DesktopWindow::setTrayLabels(QString open, QString quit, QString tooltip) {
    return invokeBool(QStringLiteral("setTrayLabels"), QVariantMap{{QStringLiteral("tooltip"), tooltip},
                                                                   {QStringLiteral("open"), open},
                                                                   {QStringLiteral("quit"), quit}});
}

QCoro::Task<std::optional<bool>> DesktopWindow::showTrayHint(QString title, QString body) {
    return invokeBool(QStringLiteral("showTrayHint"),
                      QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("body"), body}});
}

QCoro::Task<bool> DesktopWindow::startWithWindows() {
    const std::optional<bool> on = co_await invokeBool(QStringLiteral("startWithWindows"));
    co_return on.value_or(false);
}

QCoro::Task<bool> DesktopWindow::setStartWithWindows(bool on) {
    const std::optional<bool> done =
        co_await invokeBool(QStringLiteral("setStartWithWindows"), QVariantMap{{QStringLiteral("on"), on}});
    co_return done.value_or(false);
}

// Keeps "the host said no" (false) apart from "no answer" (no value). DesktopTray::synchronise
// relies on this, as it stores only a real answer.
QCoro::Task<std::optional<bool>> DesktopWindow::invokeStartWithWindows() {
    return invokeBool(QStringLiteral("startWithWindows"));
}

QCoro::Task<std::optional<bool>> DesktopWindow::invokeSetStartWithWindows(bool on) {
    return invokeBool(QStringLiteral("setStartWithWindows"), QVariantMap{{QStringLiteral("on"), on}});
}

void DesktopWindow::onHiddenToTray(std::function<void()> callback) {
    onHostCall(QStringLiteral("hiddenToTray"), std::move(callback));
}

void DesktopWindow::onHostCall(const QString& method, std::function<void()> handler) {
    // Naming the function type selects the overload with arguments; the wrapper then drops them.
    onHostCall(method,
               std::function<void(const QVariant&)>([handler = std::move(handler)](const QVariant&) { handler(); }));
}

void DesktopWindow::onHostCall(const QString& method, std::function<void(const QVariant&)> handler) {
    // Without an end the handler is dropped, not kept for a later one.
    if (!channel()) return;
    hostCalls().insert(method, std::move(handler));
    // Installed anew for each name, but it captures nothing and reads the shared table on every
    // call, so names added earlier keep working.
    channel()->setMethodCallHandler([](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        const auto handler = hostCalls().value(call.method);  // a copy: it may replace itself
        // value() gives an empty function for an unknown name, which tests as false.
        if (!handler) {
            reply.notImplemented();
            return;
        }
        // Runs before the reply, so the host hears of success only after the handler has returned.
        handler(call.arguments);
        reply.success();
    });
}
