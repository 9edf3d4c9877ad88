/*
 * Remembers the focused window and its focus item in guarded pointers, so either may be deleted
 * before the focus is given back.
 */
#include "keyboard_return.h"

#include <QGuiApplication>

namespace fw {

KeyboardReturn::KeyboardReturn()
    : window_(qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())),
      item_(window_ ? window_->activeFocusItem() : nullptr) {}

void KeyboardReturn::giveBack() const {
    if (!window_ || !window_->isVisible()) return;
    if (!window_->isActive()) window_->requestActivate();
    // An item since hidden or moved to another window is passed over.
    QQuickItem* target =
        item_ && item_->window() == window_ && item_->isVisible() ? item_.data() : window_->contentItem();
    if (target && !target->hasActiveFocus()) target->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace fw
