#include "app/core/data/qml/revalidate_item.h"

void RevalidateItem::setKeys(const QStringList& keys) {
    if (keys == keys_) return;
    keys_ = keys;
    emit keysChanged();
    if (controller_) onContainerReady();  // a new key set starts over
}

void RevalidateItem::setCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    emit currentChanged();
    if (controller_) controller_->setCurrent(current_);
}

void RevalidateItem::onContainerReady() {
    controller_ = std::make_unique<RevalidateController>(read(dataRefresherProvider),
                                                         RevalidateController::parseKeys(keys_),
                                                         read(appLifecycleProvider));
    controller_->setCurrent(current_);
}
