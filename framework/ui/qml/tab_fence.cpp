#include "framework/ui/qml/tab_fence.h"

#include <QKeyEvent>

namespace {

bool within(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

// A popup's item: what is focused inside it belongs to the popup, which keeps Tab in itself.
bool inPopup(const QQuickItem* item) {
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up->inherits("QQuickPopupItem")) return true;
    return false;
}

}  // namespace

TabFenceAttached::TabFenceAttached(QObject* parent) : QObject(parent), item_(qobject_cast<QQuickItem*>(parent)) {
    if (!item_) return;
    connect(item_, &QQuickItem::windowChanged, this, &TabFenceAttached::follow);
    follow(item_->window());
}

void TabFenceAttached::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    emit enabledChanged();
}

void TabFenceAttached::follow(QQuickWindow* window) {
    if (window_ == window) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

QQuickItem* TabFenceAttached::nextInside(QQuickItem* from, bool forward) const {
    // The chain goes round the whole window; a bound keeps a chain without stops inside from looping.
    QQuickItem* next = from;
    for (int i = 0; i < 10000; ++i) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == from) return nullptr;
        if (within(next, item_) && next != item_) return next;
    }
    return nullptr;
}

bool TabFenceAttached::eventFilter(QObject* watched, QEvent* event) {
    // A fence under something that covers it (the lock screen disables what it covers) keeps nothing.
    if (event->type() != QEvent::KeyPress || watched != window_ || !enabled_ || !item_ || !item_->isVisible() ||
        !item_->isEnabled())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const bool backtab =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backtab && key->key() != Qt::Key_Tab) return false;
    const bool forward = !backtab;

    QQuickItem* focused = window_->activeFocusItem();
    const bool inside = focused && focused != item_ && within(focused, item_);
    if (focused && !inside && inPopup(focused)) return false;
    QQuickItem* target = nullptr;
    if (inside) {
        QQuickItem* usual = focused->nextItemInFocusChain(forward);
        const bool stays = usual && usual != item_ && within(usual, item_);
        // A Tab stop's Tab that stays inside goes its usual way (its own Keys included). From a focused item
        // that is no Tab stop (a page's scope) Qt would start over at the window's first stop: go on from it.
        if (stays && focused->activeFocusOnTab()) return false;
        if (stays) target = usual;
    }
    if (!target) {
        // Round to the other end: the first stop inside, or the last (walking back from the first goes round
        // the window and comes in at the last).
        QQuickItem* first = nextInside(item_, true);
        if (!first) return false;
        target = first;
        if (!forward)
            if (QQuickItem* last = nextInside(first, false)) target = last;
    }
    if (!target) return false;
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
