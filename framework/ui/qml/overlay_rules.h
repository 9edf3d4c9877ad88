#pragma once
// What the overlay host asks of the item tree: where keyboard focus goes back when a sheet closes, and how high
// the window's bottom action bars reach, so that a toast stays above them.
#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class OverlayRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // What opened a sheet: the focused item, or the item that opened the menu it sits in (the first
    // `focusOpener` along its parents).
    Q_INVOKABLE QQuickItem* openerOf(QQuickItem* focused) const;
    // Whether the item can have the keyboard back: still there, shown, enabled, and not the window's root (where
    // Qt leaves the focus after a popup, and where no key acts).
    Q_INVOKABLE bool canTakeFocus(QQuickItem* item) const;
    // The highest top edge, in the layer's coordinates, of the shown items under `root` that keep toasts above
    // them (`keepsToastsAbove`), or `top` when none is higher; `skip` and what it holds are not looked at.
    Q_INVOKABLE qreal barTop(QQuickItem* root, QQuickItem* layer, qreal top, QQuickItem* skip) const;
    // Scrolls the flickable so that `item`, when it lies in `content`, is in view; an item taller than the view
    // only has its start brought in.
    Q_INVOKABLE void reveal(QQuickItem* flickable, QQuickItem* content, QQuickItem* item) const;
    // Whether `item` is `ancestor` or lies inside it.
    Q_INVOKABLE bool within(QQuickItem* item, QQuickItem* ancestor) const;
    // The item with the keyboard in the item's window, or none.
    Q_INVOKABLE QQuickItem* focusedIn(QQuickItem* item) const;
    // After a popup over `item` closed: the keyboard back to `opener` when Qt left it nowhere (the window's root).
    Q_INVOKABLE void giveBack(QQuickItem* item, QQuickItem* opener) const;
    // The first item of that object name in the visual tree below `from` (depth first), or none.
    Q_INVOKABLE QQuickItem* findNamed(QQuickItem* from, const QString& objectName) const;
    // The item's top left corner in the layer's coordinates.
    Q_INVOKABLE QPointF originIn(QQuickItem* item, QQuickItem* layer) const;
};
