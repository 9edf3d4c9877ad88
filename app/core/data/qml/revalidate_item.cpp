#include "app/core/data/qml/revalidate_item.h"

void RevalidateItem::setKeys(const QStringList& keys) {
    if (keys == keys_) return;
    keys_ = keys;
    emit keysChanged();
    if (controller_) start();  // a new key set starts over
}

void RevalidateItem::setCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    emit currentChanged();
    if (controller_) controller_->setCurrent(current_);
}

void RevalidateItem::onContainerReady() {
    // The container arrives before the item's bindings are set, and a page host hands a page its keys and its
    // current flag only after creating it: starting now would take the first showing for a return and reload
    // what the screen is loading anyway. Start once this stretch of work has set them.
    defer([this] {
        if (!controller_) start();
    });
}

void RevalidateItem::start() {
    controller_ = std::make_unique<RevalidateController>(
        read(dataRefresherProvider), RevalidateController::parseKeys(keys_), read(appLifecycleProvider));
    controller_->setCurrent(current_);
}
