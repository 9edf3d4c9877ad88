#pragma once
// The app's side of the window channel "kivora/window". Every call waits at most 2 s and never fails: an error, a
// not-implemented reply, a missing handler, a reply of another type or the time limit yields no value and one
// debug-log line.
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

namespace fw {
class MethodEndpoint;
class MethodReply;
}  // namespace fw

class DesktopWindow {
public:
    static constexpr std::chrono::milliseconds kCallLimit{2000};

    // The app's end of the channel, handed over by the host at start (null: every call yields no value); the
    // handlers of calls from the host start empty.
    static void setChannel(fw::MethodEndpoint* endpoint);

    static QCoro::Task<std::optional<bool>> bringToFront();
    static QCoro::Task<std::optional<bool>> setTrayLabels(QString open, QString quit, QString tooltip);
    static QCoro::Task<std::optional<bool>> showTrayHint(QString title, QString body);
    // No value counts as false.
    static QCoro::Task<bool> startWithWindows();
    static QCoro::Task<bool> setStartWithWindows(bool on);
    // What "hiddenToTray" from the host runs; installing again replaces the previous callback.
    static void onHiddenToTray(std::function<void()> callback);
    // Answers calls from the host by method name: the method's handler runs and the call gets an empty success;
    // a name without a handler is answered as not implemented. A later handler for a name replaces the earlier.
    static void onHostCall(const QString& method, std::function<void()> handler);
    // The same with the call's arguments.
    static void onHostCall(const QString& method, std::function<void(const QVariant&)> handler);

    // Any call with the host's reply as it came; no end, a thrown failure or the time limit reads as an error
    // reply ("NO_CHANNEL", "FAILED", "TIMEOUT"). Nothing is logged.
    static QCoro::Task<fw::MethodReply> call(QString method, QVariant arguments = {});

    // The same two calls with the host's answer kept apart from no answer.
    static QCoro::Task<std::optional<bool>> invokeStartWithWindows();
    static QCoro::Task<std::optional<bool>> invokeSetStartWithWindows(bool on);

private:
    static QCoro::Task<std::optional<bool>> invokeBool(QString method, QVariant arguments = {});
};
