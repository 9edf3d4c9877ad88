#pragma once
// Loading placeholders without shader effects: ShimmerBand keeps the sweep's phase (1400 ms, repeating from 0,
// standing still under reduced motion and going on from where it stood), and each SkeletonBox paints its own
// shape with the band's gradient laid out in its shimmer's coordinates, so the band tints only the shapes and
// always runs left to right.
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

class ShimmerBand : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    static constexpr int kCycleMs = 1400;

    explicit ShimmerBand(QQuickItem* parent = nullptr);

    qreal phase() const { return phase_; }
    // The band shows (and moves) only while running.
    bool running() const;

signals:
    void phaseChanged();
    void runningChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void sync();

    qreal phase_ = 0;
    QVariantAnimation* animation_ = nullptr;  // made on first use
};

class SkeletonBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY shapeChanged)
    // The shimmer this box is painted for (the nearest ancestor); null when it stands alone.
    Q_PROPERTY(ShimmerBand* shimmer READ shimmer NOTIFY shimmerChanged)

public:
    explicit SkeletonBox(QQuickItem* parent = nullptr);

    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool circle() const { return circle_; }
    void setCircle(bool circle);
    ShimmerBand* shimmer() const { return static_cast<ShimmerBand*>(shimmer_.data()); }

    void paint(QPainter* painter) override;

signals:
    void shapeChanged();
    void shimmerChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void findShimmer();
    void setShimmer(ShimmerBand* shimmer);
    void updateImplicitWidth();

    qreal radius_ = 8;
    bool circle_ = false;
    // Kept untyped: while the shimmer is being destroyed it is no longer a ShimmerBand, and it is never read then.
    QPointer<QQuickItem> shimmer_;
    QMetaObject::Connection phaseConnection_, runningConnection_;
};
