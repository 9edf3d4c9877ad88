#pragma once
// Awaits a view model's command (a QCoro::QmlTask) as QML awaits it, for tests: through its then(), on the event
// loop. A command's own work logs its failures and ends well, so a command that never calls back is a fault.
#include <QCoreApplication>
#include <QCoro/QCoroQmlTask>
#include <QEventLoop>
#include <QJSEngine>
#include <QJSValue>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace detail {

// What the command's callback saw: `done` and the `value` it ended with; it quits the loop, when there is one.
inline QJSValue watchCommand(QCoro::QmlTask& task, QEventLoop* loop) {
    // One engine for every command: one still running past its test may call back into it later.
    static QJSEngine* engine = new QJSEngine(QCoreApplication::instance());
    QJSValue state = engine->newObject();
    QJSValue quit;
    if (loop) {
        QJSEngine::setObjectOwnership(loop, QJSEngine::CppOwnership);
        quit = engine->newQObject(loop);
    }
    const QJSValue callback =
        engine
            ->evaluate(QStringLiteral("(function (state, loop) { return function (value) {"
                                      "    state.done = true; state.value = value; if (loop) loop.quit(); }; })"))
            .call({state, quit});
    task.then(callback);
    return state;
}

}  // namespace detail

// Follows a command without waiting for it: ended() once it has called back.
class CommandWatch {
public:
    explicit CommandWatch(QCoro::QmlTask task) : state_(detail::watchCommand(task, nullptr)) {}
    bool ended() const { return state_.property(QStringLiteral("done")).toBool(); }
    QVariant value() const { return state_.property(QStringLiteral("value")).toVariant(); }

private:
    QJSValue state_;
};

// Whether the command had already ended when it was given back (it had nothing to wait for).
inline bool commandEnded(QCoro::QmlTask task) { return CommandWatch(std::move(task)).ended(); }

// The value the command ends with; throws when it has not called back within the limit.
inline QVariant runCommand(QCoro::QmlTask task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    QEventLoop loop;
    const QJSValue state = detail::watchCommand(task, &loop);
    const auto done = [&state] { return state.property(QStringLiteral("done")).toBool(); };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(limit);
    if (!done()) loop.exec();
    if (!done()) throw std::runtime_error("runCommand: the command did not call back in time");
    return state.property(QStringLiteral("value")).toVariant();
}

}  // namespace testing_support
