#include "app/core/widgets/skeleton.h"

#include "app/core/theme/theme_controller.h"
#include "framework/platform/motion_settings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

ShimmerBand::ShimmerBand(QQuickItem* parent) : QQuickItem(parent) {
    connect(&fw::MotionSettings::instance(), &fw::MotionSettings::reducedChanged, this, &ShimmerBand::sync);
}

bool ShimmerBand::running() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void ShimmerBand::componentComplete() {
    QQuickItem::componentComplete();
    sync();
}

void ShimmerBand::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if ((change == ItemSceneChange || change == ItemVisibleHasChanged) && isComponentComplete()) sync();
}

// Off screen or hidden (a page's placeholder behind its content, say) nothing needs a frame, and its boxes
// would be painted on every step of the sweep; shown again, the sweep goes on from where it stood.
void ShimmerBand::sync() {
    const bool wasRunning = running();
    if (!window() || !isVisible() || fw::MotionSettings::instance().reduced()) {
        if (animation_ && animation_->state() == QAbstractAnimation::Running) animation_->pause();
    } else if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        animation_->setDuration(kCycleMs);
        animation_->setLoopCount(-1);  // each cycle starts again at 0
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            phase_ = v.toReal();
            emit phaseChanged();
        });
        animation_->start();
    } else if (animation_->state() == QAbstractAnimation::Paused) {
        animation_->resume();
    } else if (animation_->state() == QAbstractAnimation::Stopped) {
        animation_->start();
    }
    if (running() != wasRunning) emit runningChanged();
}

SkeletonBox::SkeletonBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, &SkeletonBox::updateImplicitWidth);
}

void SkeletonBox::setRadius(qreal radius) {
    if (radius == radius_) return;
    radius_ = radius;
    emit shapeChanged();
    update();
}

void SkeletonBox::setCircle(bool circle) {
    if (circle == circle_) return;
    circle_ = circle;
    updateImplicitWidth();
    emit shapeChanged();
    update();
}

// A circle is as wide as it is high unless its user sets a width.
void SkeletonBox::updateImplicitWidth() { setImplicitWidth(circle_ ? height() : 0); }

void SkeletonBox::componentComplete() {
    QQuickPaintedItem::componentComplete();
    findShimmer();
}

void SkeletonBox::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (!isComponentComplete() || (change != ItemParentHasChanged && change != ItemSceneChange)) return;
    // Leaving the window or the parent (also while an ancestor is destroyed, when the ancestors must not be
    // looked at): no shimmer until the box is placed again.
    if ((change == ItemSceneChange && !data.window) || (change == ItemParentHasChanged && !data.item))
        setShimmer(nullptr);
    else findShimmer();
}

void SkeletonBox::findShimmer() {
    ShimmerBand* found = nullptr;
    for (QQuickItem* p = parentItem(); p && !found; p = p->parentItem()) found = qobject_cast<ShimmerBand*>(p);
    setShimmer(found);
}

void SkeletonBox::setShimmer(ShimmerBand* found) {
    if (static_cast<QQuickItem*>(found) == shimmer_.data()) return;
    disconnect(phaseConnection_);
    disconnect(runningConnection_);
    shimmer_ = found;
    if (found) {
        // Repaint on each frame only while the band moves; a still band is not drawn at all.
        phaseConnection_ = connect(found, &ShimmerBand::phaseChanged, this, [this, found] {
            if (found->running()) update();
        });
        runningConnection_ = connect(found, &ShimmerBand::runningChanged, this, [this] { update(); });
    }
    emit shimmerChanged();
    update();
}

void SkeletonBox::paint(QPainter* painter) {
    const KivoraColors& colors = ThemeController::instance().current().colors;
    QBrush brush(colors.shimmerBase);
    ShimmerBand* band = shimmer();
    if (band && band->running() && band->width() > 0 && band->height() > 0) {
        // The band's gradient in the shimmer's coordinates, where -1 and +1 are its edges.
        const double v = band->phase(), w = band->width(), h = band->height();
        auto at = [&](double x, double y) { return QPointF((x + 1) / 2 * w, (y + 1) / 2 * h); };
        QLinearGradient gradient(at(3 * v - 1.5, -0.2), at(3 * v - 0.5, 0.2));
        gradient.setSpread(QGradient::PadSpread);
        gradient.setColorAt(0.0, colors.shimmerBase);
        gradient.setColorAt(0.1, colors.shimmerBase);
        gradient.setColorAt(0.5, colors.shimmerHighlight);
        gradient.setColorAt(0.9, colors.shimmerBase);
        gradient.setColorAt(1.0, colors.shimmerBase);
        brush = QBrush(gradient);
        bool ok = false;
        const QTransform toBox = band->itemTransform(this, &ok);
        if (ok) brush.setTransform(toBox);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    if (circle_) {
        const double d = height();
        painter->drawEllipse(QRectF((width() - d) / 2, 0, d, d));
    } else {
        const double r = std::clamp(radius_, 0.0, std::min(width(), height()) / 2);
        painter->drawRoundedRect(QRectF(0, 0, width(), height()), r, r);
    }
}
