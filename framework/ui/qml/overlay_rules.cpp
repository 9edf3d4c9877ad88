/*
 * Answers questions about the visual item tree and keeps no state of its own; only giveBack() and
 * reveal() change anything, moving focus or scrolling. Focus is restored only through
 * canTakeFocus(), and positions are mapped into an item the caller names, so items with different
 * parents can be compared.
 */
#include "framework/ui/qml/overlay_rules.h"

#include <QQuickWindow>
#include <QVariant>
#include <algorithm>

QQuickItem* OverlayRules::openerOf(QQuickItem* focused) const {
    for (QQuickItem* up = focused; up; up = up->parentItem()) {
        // An unset property converts to null here, so the walk simply goes on to the parent.
        const QVariant opener = up->property("focusOpener");
        if (auto* item = opener.value<QQuickItem*>()) return item;
    }
    return focused;
}

bool OverlayRules::canTakeFocus(QQuickItem* item) const {
    return item && item->window() && item->isVisible() && item->isEnabled() && item != item->window()->contentItem();
}

qreal OverlayRules::barTop(QQuickItem* root, QQuickItem* layer, qreal top, QQuickItem* skip) const {
    if (!root || !layer || root == skip || !root->isVisible() || root->opacity() <= 0) return top;
    if (root->property("keepsToastsAbove").toBool()) {
        const qreal y = root->mapToItem(layer, QPointF(0, 0)).y();
        // A bar at or above the layer's top edge is ignored: with top 800, y 740 gives 740 but y 0
        // leaves 800.
        return y > 0 ? std::min(top, y) : top;
    }
    for (QQuickItem* child : root->childItems()) top = barTop(child, layer, top, skip);
    return top;
}

QPointF OverlayRules::originIn(QQuickItem* item, QQuickItem* layer) const {
    if (!item || !layer) return {};
    return item->mapToItem(layer, QPointF(0, 0));
}

QQuickItem* OverlayRules::focusedIn(QQuickItem* item) const {
    return item && item->window() ? item->window()->activeFocusItem() : nullptr;
}

void OverlayRules::giveBack(QQuickItem* item, QQuickItem* opener) const {
    if (!item || !item->window() || !canTakeFocus(opener)) return;
    QQuickItem* now = item->window()->activeFocusItem();
    // Focus that has already moved to another item is left there.
    if (!now || now == item->window()->contentItem()) opener->forceActiveFocus();
}

bool OverlayRules::within(QQuickItem* item, QQuickItem* ancestor) const {
    if (!ancestor) return false;
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

void OverlayRules::reveal(QQuickItem* flickable, QQuickItem* content, QQuickItem* item) const {
    // within() is false for a null content, so the mapping below has a valid target.
    if (!flickable || !item || !within(item, content)) return;
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal bottom = top + item->height();
    const qreal view = flickable->height();
    const qreal at = flickable->property("contentY").toReal();
    const qreal last = std::max<qreal>(0, flickable->property("contentHeight").toReal() - view);
    qreal to = at;
    if (bottom - top > view) {
        // Scrolling inside a tall item is kept while its start is in view.
        if (top < at || top > at + view) to = std::clamp<qreal>(top, 0, last);
    } else if (top < at) {
        to = std::max<qreal>(0, top);
    } else if (bottom > at + view) {
        // With view 400, at 100, last 600 and an item from 450 to 550, this gives 150.
        to = std::min(last, bottom - view);
    }
    if (to != at) flickable->setProperty("contentY", to);
}

QQuickItem* OverlayRules::findNamed(QQuickItem* from, const QString& objectName) const {
    if (!from) return nullptr;
    for (QQuickItem* child : from->childItems()) {
        if (child->objectName() == objectName) return child;
        if (QQuickItem* hit = findNamed(child, objectName)) return hit;
    }
    return nullptr;
}
