#pragma once
// The bottom obstruction every scrolling page keeps clear: the platform's bottom safe area (none on the desktop)
// plus the NavBarOverlap the shell places above its pages. Without attached-property propagation, SafeInsets,
// attached to any item, finds the nearest NavBarOverlap among the item's ancestors (0 without one) and follows
// its value and any re-parenting of the item or its ancestors.
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class NavBarOverlap : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // How far the compact shell's floating navigation reaches into the pages: 18 compact, 0 desktop.
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)

public:
    using QQuickItem::QQuickItem;
    qreal value() const { return value_; }
    void setValue(qreal value);

signals:
    void valueChanged();

private:
    qreal value_ = 0;
};

class SafeInsetsAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal bottomObstruction READ bottomObstruction NOTIFY changed)
    // The bottom padding of a scrolling page's content: the obstruction plus a 32 margin (scrollEndPadding and
    // scrollPagePadding's default bottom).
    Q_PROPERTY(qreal scrollEndPadding READ scrollEndPadding NOTIFY changed)

public:
    explicit SafeInsetsAttached(QObject* owner);

    static constexpr qreal kPlatformBottom = 0;  // no safe areas on the desktop
    static constexpr qreal kEndMargin = 32;

    qreal bottomObstruction() const { return kPlatformBottom + overlap_; }
    qreal scrollEndPadding() const { return bottomObstruction() + kEndMargin; }

signals:
    void changed();

private:
    void resolve();

    QPointer<QQuickItem> item_;
    // The nearest overlap's value, kept here: the overlap may be half destroyed when its children leave it.
    qreal overlap_ = 0;
    QList<QMetaObject::Connection> chain_;
    QMetaObject::Connection valueConnection_;
};

class SafeInsets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached: SafeInsets.bottomObstruction")
    QML_ATTACHED(SafeInsetsAttached)

public:
    static SafeInsetsAttached* qmlAttachedProperties(QObject* owner) { return new SafeInsetsAttached(owner); }
};
