#pragma once
// "Is the owner still there?" after a co_await: a screen's view model may be gone by the time a reply arrives.
#include <QObject>
#include <QPointer>

namespace fw {

class AliveGuard {
public:
    explicit AliveGuard(QObject* owner) : owner_(owner) {}
    bool alive() const { return !owner_.isNull(); }
    explicit operator bool() const { return alive(); }

private:
    QPointer<QObject> owner_;
};

}  // namespace fw
