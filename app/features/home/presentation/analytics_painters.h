#pragma once
// The analytics drawings, fed with the geometry computed in analytics_sections: the timeline strip, the months'
// grouped bars, the types ring and the on-time progress ring. Each draws only; none reacts to touch. `progress`
// (0..1) scales the drawn values so QML can animate a change.
#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class TimelineStripPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The upper half's share in thousandths.
    Q_PROPERTY(qreal split MEMBER split_ NOTIFY inputChanged FINAL)
    // Thirty bar heights in thousandths of their half (0: no bar), day 0 first.
    Q_PROPERTY(QList<qreal> receive MEMBER receive_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QList<qreal> pay MEMBER pay_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor receiveColor MEMBER receiveColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor payColor MEMBER payColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor todayColor MEMBER todayColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor lineColor MEMBER lineColor_ NOTIFY inputChanged FINAL)
    // Day 0 at the right end (right-to-left reading).
    Q_PROPERTY(bool mirrored MEMBER mirrored_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY inputChanged FINAL)
public:
    explicit TimelineStripPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    qreal split_ = 500;
    QList<qreal> receive_;
    QList<qreal> pay_;
    QColor receiveColor_, payColor_, todayColor_, lineColor_;
    bool mirrored_ = false;
    qreal progress_ = 1;
};

class BarChartPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Per group, in drawing order: two bars of 0..1000.
    Q_PROPERTY(QList<qreal> first MEMBER first_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QList<qreal> second MEMBER second_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor firstColor MEMBER firstColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor secondColor MEMBER secondColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor gridColor MEMBER gridColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY inputChanged FINAL)
public:
    explicit BarChartPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    // The centre of group i across the width (for the titles under the bars).
    Q_INVOKABLE qreal groupCentre(int index) const;

signals:
    void inputChanged();

private:
    QList<qreal> first_;
    QList<qreal> second_;
    QColor firstColor_, secondColor_, gridColor_;
    qreal progress_ = 1;
};

class RingChartPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Sections in thousandths of the ring, from the top, clockwise.
    Q_PROPERTY(QList<qreal> values MEMBER values_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QList<QColor> colors MEMBER colors_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal thickness MEMBER thickness_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal gap MEMBER gap_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY inputChanged FINAL)
public:
    explicit RingChartPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QList<qreal> values_;
    QList<QColor> colors_;
    qreal thickness_ = 16;
    qreal gap_ = 3;
    qreal progress_ = 1;
};

class ProgressRingPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Thousandths filled.
    Q_PROPERTY(qreal fill MEMBER fill_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(QColor trackColor MEMBER trackColor_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal stroke MEMBER stroke_ NOTIFY inputChanged FINAL)
    Q_PROPERTY(qreal progress MEMBER progress_ NOTIFY inputChanged FINAL)
public:
    explicit ProgressRingPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    qreal fill_ = 0;
    QColor color_, trackColor_;
    qreal stroke_ = 10;
    qreal progress_ = 1;
};
