/*
 * Caches the value of the nearest overlap above an item and keeps it current through two kinds of
 * connection: those on the parent chain run resolve() again, and the one on the overlap found only
 * refreshes the number.
 */
#include "app/core/widgets/safe_insets.h"

void NavBarOverlap::setValue(qreal value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged();
}

SafeInsetsAttached::SafeInsetsAttached(QObject* owner) : QObject(owner), item_(qobject_cast<QQuickItem*>(owner)) {
    resolve();
}

void SafeInsetsAttached::resolve() {
    for (const auto& c : chain_) disconnect(c);
    chain_.clear();
    disconnect(valueConnection_);
    const qreal before = bottomObstruction();
    NavBarOverlap* found = nullptr;
    // Watch every link up to the nearest overlap: re-parenting any of them can change which one is nearest.
    for (QQuickItem* i = item_; i; i = i->parentItem()) {
        // The item itself is skipped, so an overlap that carries the attachment reads the one
        // above it.
        if (i != item_.data() && (found = qobject_cast<NavBarOverlap*>(i))) break;
        chain_.append(connect(i, &QQuickItem::parentChanged, this, &SafeInsetsAttached::resolve, Qt::UniqueConnection));
    }
    overlap_ = found ? found->value() : 0;
    if (found)
        valueConnection_ = connect(found, &NavBarOverlap::valueChanged, this, [this, found] {
            overlap_ = found->value();
            emit changed();
        });
    if (bottomObstruction() != before) emit changed();
}
