/*
 * Paints four charts from values in thousandths, each multiplied by progress on its way to pixels
 * or degrees. Every painter schedules a repaint when its size or an input changes, and paint
 * recomputes the whole geometry from the current members, so nothing is cached between frames. The
 * strip and the grouped bars share one bar path builder; the two rings draw arcs with a thick pen.
 */
#include "app/features/home/presentation/analytics_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Covers size changes only. Each constructor connects inputChanged itself, as every class declares
// its own signal.
void repaintOnInput(QQuickPaintedItem* item) {
    item->setAntialiasing(true);
    QObject::connect(item, &QQuickPaintedItem::widthChanged, item, [item] { item->update(); });
    QObject::connect(item, &QQuickPaintedItem::heightChanged, item, [item] { item->update(); });
}

// A bar standing on `base` and growing up (or hanging and growing down), its far corners rounded.
QPainterPath bar(qreal x, qreal base, qreal width, qreal length, qreal radius, bool up) {
    QPainterPath p;
    if (length <= 0 || width <= 0) return p;
    // Capping the radius keeps the two corners from overlapping on a thin bar and the curve from
    // passing the base on a short one: length 2 with radius 3 gives 2.
    const qreal r = std::min({radius, width / 2, length});
    const qreal far = up ? base - length : base + length;
    const qreal dir = up ? 1 : -1;  // from the far end back toward the base
    p.moveTo(x, base);
    p.lineTo(x, far + dir * r);
    p.quadTo(x, far, x + r, far);
    p.lineTo(x + width - r, far);
    p.quadTo(x + width, far, x + width, far + dir * r);
    p.lineTo(x + width, base);
    p.closeSubpath();
    return p;
}

// A list shorter than the chart reads as zeros, so lists of unequal length can be drawn together.
qreal at(const QList<qreal>& list, int i) { return i < list.size() ? list[i] : 0; }

}  // namespace

TimelineStripPainter::TimelineStripPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    repaintOnInput(this);
    connect(this, &TimelineStripPainter::inputChanged, this, [this] { update(); });
}

void TimelineStripPainter::paint(QPainter* painter) {
    constexpr int kDays = 30;
    constexpr qreal kLine = 2;
    const qreal column = width() / kDays;
    // The line's thickness is taken off first and the rest is split: height 102 and split 500
    // leave 100, so the line starts at 50 with 50 above and 50 below.
    const qreal halves = std::max<qreal>(0, height() - kLine);
    const qreal upper = halves * std::clamp<qreal>(split_, 0, 1000) / 1000;
    const qreal lineTop = upper;
    const qreal lower = halves - upper;
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < kDays; ++i) {
        // Mirroring moves only the column: day 0 lands in column 29, while the lists are still
        // read from index 0.
        const qreal x = (mirrored_ ? kDays - 1 - i : i) * column;
        // The line is drawn one column at a time so that day 0 can have its own colour.
        painter->setBrush(i == 0 ? todayColor_ : lineColor_);
        painter->drawRect(QRectF(x, lineTop, column, kLine));
        // Leaves 1.5 px free on each side of the bar; columns of 3 px or less give width 0 and so
        // an empty path.
        const qreal inner = std::max<qreal>(0, column - 3);
        if (const qreal v = at(receive_, i); v > 0 && upper > 0) {
            painter->setBrush(receiveColor_);
            // With upper at 50, a value of 500 and full progress, the bar is 25 px high.
            painter->drawPath(bar(x + 1.5, lineTop, inner, upper * v / 1000 * progress_, 3, true));
        }
        if (const qreal v = at(pay_, i); v > 0 && lower > 0) {
            painter->setBrush(payColor_);
            painter->drawPath(bar(x + 1.5, lineTop + kLine, inner, lower * v / 1000 * progress_, 3, false));
        }
    }
}

BarChartPainter::BarChartPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    repaintOnInput(this);
    connect(this, &BarChartPainter::inputChanged, this, [this] { update(); });
}

// Splits the width evenly: 300 px and three groups give centres at 50, 150 and 250. paint uses it
// too, so titles placed by it stay in line with the bars.
qreal BarChartPainter::groupCentre(int index) const {
    const int groups = int(std::max(first_.size(), second_.size()));
    // Avoids dividing by zero when both lists are empty.
    if (groups == 0) return width() / 2;
    return width() * (index + 0.5) / groups;
}

void BarChartPainter::paint(QPainter* painter) {
    constexpr qreal kBar = 10;
    constexpr qreal kBetween = 3;
    const qreal h = height();
    painter->setPen(Qt::NoPen);
    painter->setBrush(gridColor_);
    for (int step = 0; step <= 4; ++step) {
        // Using h - 1 keeps the lowest 1 px line inside the item: height 101 gives lines at 100,
        // 75, 50, 25 and 0.
        const qreal y = std::round(h - 1 - (h - 1) * step / 4.0);
        painter->drawRect(QRectF(0, y, width(), 1));
    }
    const int groups = int(std::max(first_.size(), second_.size()));
    for (int i = 0; i < groups; ++i) {
        // The pair is 23 px wide around the centre: for centre 50 the bars cover 38.5 to 48.5 and
        // 51.5 to 61.5.
        const qreal left = groupCentre(i) - kBar - kBetween / 2;
        painter->setBrush(firstColor_);
        painter->drawPath(bar(left, h, kBar, h * at(first_, i) / 1000 * progress_, 4, true));
        painter->setBrush(secondColor_);
        painter->drawPath(bar(left + kBar + kBetween, h, kBar, h * at(second_, i) / 1000 * progress_, 4, true));
    }
}

RingChartPainter::RingChartPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    repaintOnInput(this);
    connect(this, &RingChartPainter::inputChanged, this, [this] { update(); });
}

void RingChartPainter::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    // The pen is centred on the arc, so half its thickness is taken off to keep the outer edge
    // within the item: side 116 and thickness 16 give radius 50.
    const qreal radius = side / 2 - thickness_ / 2;
    if (radius <= 0) return;
    const QRectF box(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    // The gap as an angle along the ring's middle.
    const qreal gapDegrees = values_.size() > 1 ? gap_ / (2 * M_PI * radius) * 360 : 0;
    qreal start = 90;  // Qt counts counter-clockwise from 3 o'clock: the top
    for (qsizetype i = 0; i < values_.size(); ++i) {
        const qreal span = 360 * values_[i] / 1000 * progress_;
        // The gap comes out of the section's own span, half at each end. With radius 50 and gap 3
        // it is about 3.44 degrees, so a value of 250 draws 86.56 of its 90 degrees.
        const qreal drawn = span - gapDegrees;
        if (drawn > 0) {
            QPen pen(i < colors_.size() ? colors_[i] : QColor(Qt::gray), thickness_, Qt::SolidLine, Qt::FlatCap);
            painter->setPen(pen);
            // drawArc takes sixteenths of a degree, and a negative span runs clockwise.
            painter->drawArc(box, int(std::round((start - gapDegrees / 2) * 16)), int(std::round(-drawn * 16)));
        }
        // The full span is stepped over even when the section was too small to draw, so later
        // sections keep their places.
        start -= span;
    }
}

ProgressRingPainter::ProgressRingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    repaintOnInput(this);
    connect(this, &ProgressRingPainter::inputChanged, this, [this] { update(); });
}

void ProgressRingPainter::paint(QPainter* painter) {
    const qreal side = std::min(width(), height());
    const qreal radius = side / 2 - stroke_ / 2;
    if (radius <= 0) return;
    const QRectF box(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    painter->setPen(QPen(trackColor_, stroke_, Qt::SolidLine, Qt::FlatCap));
    painter->drawEllipse(box);
    // fill is clamped before scaling, so at full progress the arc makes at most one turn.
    const qreal span = 360 * std::clamp<qreal>(fill_, 0, 1000) / 1000 * progress_;
    // Leaves just the track, without the round caps showing at the top.
    if (span <= 0) return;
    painter->setPen(QPen(color_, stroke_, Qt::SolidLine, Qt::RoundCap));
    // Starts at the top and runs clockwise: a fill of 250 at full progress spans -1440 sixteenths
    // and ends at 3 o'clock.
    painter->drawArc(box, 90 * 16, int(std::round(-span * 16)));
}
