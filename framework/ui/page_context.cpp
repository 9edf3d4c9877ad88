/*
 * Holds a routed page's state and ties its guard and its result to the router under the page's
 * key.
 */
#include "framework/ui/page_context.h"

namespace fw {

PageContext::PageContext(Router* router, const RoutePage& page, QObject* parent)
    : QObject(parent), router_(router), key_(page.key), state_(page.state) {}

void PageContext::update(const RoutePage& page) {
    // Read before the state is replaced, so that losing a record is announced too.
    const bool had = state_.extra.has_value();
    state_ = page.state;
    if (had || state_.extra.has_value()) emit recordChanged();
}

void PageContext::setGuard(const QJSValue& guard) {
    guard_ = guard;
    if (router_) {
        if (guard.isCallable()) {
            QPointer<PageContext> self(this);
            router_->setPopGuard(key_, [self] {
                if (!self) return true;
                const QJSValue answer = QJSValue(self->guard_).call();
                // A guard that throws keeps the page: leaving would lose what it protects.
                if (answer.isError()) return false;
                // A guard that returns nothing lets the page go; false, 0, null or an empty string
                // keeps it.
                return answer.isUndefined() || answer.toBool();
            });
        } else {
            router_->setPopGuard(key_, {});
        }
    }
    emit guardChanged();
}

void PageContext::setGuard(std::function<bool()> guard) {
    guard_ = QJSValue();
    if (router_) router_->setPopGuard(key_, std::move(guard));
    emit guardChanged();
}

// The any holds the QVariant itself, so whoever takes the result must ask for a QVariant, not for
// the type inside it.
bool PageContext::finish(const QVariant& value) { return finishWith(value.isValid() ? std::any(value) : std::any()); }

bool PageContext::finishWith(std::any value) {
    if (!router_ || !router_->isCurrentAndVisible(key_)) return false;
    return router_->pop(std::move(value));
}

}  // namespace fw
