/*
 * Scrolls a page by writing contentY on a Flickable that it handles only through its properties.
 * The source's item tree is searched again for each wheel event, so changes in the page need no
 * tracking. An event is accepted only if the position moved; otherwise it is ignored and can
 * travel on.
 */
#include "app/core/widgets/side_wheel.h"

#include <QGuiApplication>
#include <QQueue>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>

namespace {

bool scrollsVertically(QQuickItem* item) {
    // Matched by class name, since the type is not in Qt's public headers; derived views such as
    // ListView match too.
    if (!item->inherits("QQuickFlickable") || !item->isVisible() || !item->isEnabled()) return false;
    return item->property("contentHeight").toReal() > item->height() + 0.5 && item->property("interactive").toBool();
}

}  // namespace

SideWheel::SideWheel(QQuickItem* parent) : QQuickItem(parent) {}

void SideWheel::setSource(QQuickItem* item) {
    if (item == source_) return;
    source_ = item;
    emit sourceChanged();
}

QQuickItem* SideWheel::scrolled() const {
    if (!source_) return nullptr;
    // Breadth first: the page's own scrolling part before any list nested inside it.
    QQueue<QQuickItem*> queue;
    queue.enqueue(source_);
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.dequeue();
        if (scrollsVertically(item)) return item;
        // A hidden item's whole subtree is skipped.
        if (!item->isVisible()) continue;
        for (QQuickItem* child : item->childItems()) queue.enqueue(child);
    }
    return nullptr;
}

void SideWheel::wheelEvent(QWheelEvent* event) {
    QQuickItem* target = scrolled();
    if (!target) {
        event->ignore();
        return;
    }
    // A touchpad's pixels as they come; a wheel's notch as the platform's lines of 20 px.
    const qreal step = !event->pixelDelta().isNull() ? qreal(event->pixelDelta().y())
                                                     : qreal(event->angleDelta().y()) / 120.0 *
                                                           QGuiApplication::styleHints()->wheelScrollLines() * 20.0;
    const qreal origin = target->property("originY").toReal();
    const qreal end = origin + std::max<qreal>(0, target->property("contentHeight").toReal() - target->height());
    const qreal from = target->property("contentY").toReal();
    // A positive step scrolls up: one notch down at 3 lines gives -60, taking contentY from 100 to
    // 160 if the end allows it.
    const qreal to = std::clamp(from - step, origin, end);
    if (to == from) {
        event->ignore();
        return;
    }
    target->setProperty("contentY", to);
    event->accept();
}
