/*
 * Turns one animation value into two progress numbers and paints the mark from them. setValue
 * stores the value, derives the pop and the stroke, and asks for a repaint; paint reads those
 * stored numbers and takes its colours from the current theme. A theme change leads to a repaint
 * without touching the progress.
 */
#include "app/core/widgets/check_painter.h"

#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/brand_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

CheckPainter::CheckPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] { update(); });
}

void CheckPainter::setValue(qreal value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged();
    const CheckProgress progress = successCheckProgress(value);
    // Values beyond the ends are clamped to the same progress, so moving from 1 to 1.2 announces
    // the value but repaints nothing.
    if (progress.p == p_ && progress.q == q_) return;
    p_ = progress.p;
    q_ = progress.q;
    emit progressChanged();
    update();
}

void CheckPainter::paint(QPainter* painter) {
    const ThemeData& theme = ThemeController::instance().current();
    const QPointF c(width() / 2, height() / 2);
    // The mark's square sits in the middle of the painter's larger one.
    const double r = std::min(width(), height()) / 2 / kRoom;
    if (!(r > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (p_ > 0) {
        painter->setBrush(theme.colors.positiveContainer);
        painter->drawEllipse(c, r * p_, r * p_);
        painter->setBrush(theme.colors.positive);
        painter->drawEllipse(c, 0.72 * r * p_, 0.72 * r * p_);
    }
    if (!(q_ > 0)) return;
    const QPointF a = c + QPointF(-0.30 * r, 0.02 * r), b = c + QPointF(-0.08 * r, 0.24 * r),
                  e = c + QPointF(0.32 * r, -0.20 * r);
    const double first = QLineF(a, b).length(), second = QLineF(b, e).length();
    // Only the first q of the tick's length.
    double left = std::min(q_, 1.0) * (first + second);
    QPainterPath tick;
    tick.moveTo(a);
    if (left <= first) {
        tick.lineTo(a + (b - a) * (left / first));
    } else {
        tick.lineTo(b);
        left -= first;
        tick.lineTo(b + (e - b) * std::min(1.0, left / second));
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(theme.isDark() ? theme.scheme.surface : QColor(Qt::white), 0.12 * r, Qt::SolidLine,
                         Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(tick);
}
