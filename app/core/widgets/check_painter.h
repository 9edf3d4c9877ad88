#pragma once
// The success mark's painter: two discs that pop in and a tick drawn stroke by stroke, from the animation value
// that SuccessCheck moves from 0 to 1. It repaints only when the pop or the drawn part of the tick changes (or the
// theme's colours do).
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class CheckPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(qreal pop READ pop NOTIFY progressChanged)
    Q_PROPERTY(qreal stroke READ stroke NOTIFY progressChanged)
    // The painter's side over the mark's: the pop overshoots the mark's square, and what a painted item draws
    // outside its own box is cut off.
    Q_PROPERTY(qreal room READ room CONSTANT)

public:
    explicit CheckPainter(QQuickItem* parent = nullptr);

    qreal value() const { return value_; }
    void setValue(qreal value);
    qreal pop() const { return p_; }
    qreal stroke() const { return q_; }
    static constexpr qreal kRoom = 1.2;
    static qreal room() { return kRoom; }

    void paint(QPainter* painter) override;

signals:
    void valueChanged();
    void progressChanged();

private:
    qreal value_ = 0, p_ = 0, q_ = 0;
};
