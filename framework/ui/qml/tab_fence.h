#pragma once
// Keeps Tab and Shift+Tab inside an item while `TabFence.enabled`: a dialog drawn as an item over a page that stays
// shown (a popup keeps the keyboard by itself; the page stack's form dialogs are items beside the page below). A Tab
// that would leave the item goes round to its first (or last) Tab stop instead, and a Tab from outside it enters
// it. Keys inside a popup opened over the item are the popup's.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class TabFenceAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
public:
    explicit TabFenceAttached(QObject* parent);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QQuickWindow* window);
    // The next Tab stop inside the item after `from` in the window's focus chain, or none.
    QQuickItem* nextInside(QQuickItem* from, bool forward) const;

    QQuickItem* item_;
    QPointer<QQuickWindow> window_;
    bool enabled_ = false;
};

class TabFence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TabFence is only an attached property")
    QML_ATTACHED(TabFenceAttached)
public:
    static TabFenceAttached* qmlAttachedProperties(QObject* object) { return new TabFenceAttached(object); }
};
