#pragma once
// Turns the wheel over the empty sides of a centred column into scrolling of the column's page: a wheel event
// that reaches it (nothing in the column took it) moves the first vertically scrollable Flickable inside `source`
// by the wheel's step, within its bounds.
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class SideWheel : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged FINAL)

public:
    explicit SideWheel(QQuickItem* parent = nullptr);
    QQuickItem* source() const { return source_; }
    void setSource(QQuickItem* item);
signals:
    void sourceChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // The Flickable a wheel over the sides scrolls now (null when nothing in the source scrolls vertically).
    QQuickItem* scrolled() const;
    QPointer<QQuickItem> source_;
};
