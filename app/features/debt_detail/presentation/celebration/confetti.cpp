#include "app/features/debt_detail/presentation/celebration/confetti.h"

#include "app/core/widgets/brand_art.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

std::uint64_t ConfettiRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ConfettiRandom::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

int ConfettiRandom::below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

QList<ConfettiPiece> ConfettiPiece::scatter(int count, std::uint64_t seed) {
    ConfettiRandom random(seed);
    QList<ConfettiPiece> out;
    out.reserve(std::max(0, count));
    for (int i = 0; i < count; ++i) {
        const double u1 = random.unit(), u2 = random.unit(), u3 = random.unit(), u4 = random.unit(),
                     u5 = random.unit();
        ConfettiPiece p;
        p.x = u1;
        p.drift = (u2 - 0.5) * 0.3;
        p.fall = u3 * 0.5 + 0.7;
        p.spin = (u4 - 0.5) * 8;
        p.size = u5 * 5 + 5;
        p.colorIndex = random.below(6);
        out.append(p);
    }
    return out;
}

ConfettiPose confettiPose(const ConfettiPiece& piece, double t, QSizeF canvas) {
    t = std::clamp(t, 0.0, 1.0);
    const double e = cubicBezier(0.25, 0.46, 0.45, 0.94, t);
    ConfettiPose pose;
    pose.opacity = t < 0.75 ? 1.0 : std::max(0.0, 1.0 - (t - 0.75) / 0.25);
    pose.centre = QPointF((piece.x + piece.drift * e) * canvas.width(), piece.fall * canvas.height() * e - 20);
    pose.angle = piece.spin * e;
    pose.size = QSizeF(piece.size, piece.size * 0.55);
    return pose;
}

ConfettiPainter::ConfettiPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void ConfettiPainter::setProgress(double t) {
    if (t == progress_) return;
    progress_ = t;
    emit progressChanged();
    update();
}

void ConfettiPainter::setColors(const QList<QColor>& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    emit colorsChanged();
    update();
}

void ConfettiPainter::setCount(int count) {
    if (count == count_) return;
    count_ = count;
    scattered_ = false;
    emit piecesChanged();
    update();
}

void ConfettiPainter::setSeed(int seed) {
    if (seed == seed_) return;
    seed_ = seed;
    scattered_ = false;
    emit piecesChanged();
    update();
}

const QList<ConfettiPiece>& ConfettiPainter::pieces() {
    // Made once and reused on every frame.
    if (!scattered_) {
        pieces_ = ConfettiPiece::scatter(count_, std::uint64_t(seed_));
        scattered_ = true;
    }
    return pieces_;
}

void ConfettiPainter::paint(QPainter* painter) {
    ++repaints_;
    // Nothing once the run is over (and nothing before it starts).
    if (progress_ <= 0 || progress_ >= 1 || colors_.isEmpty()) return;
    const QSizeF canvas(width(), height());
    painter->setPen(Qt::NoPen);
    for (const ConfettiPiece& piece : pieces()) {
        const ConfettiPose pose = confettiPose(piece, progress_, canvas);
        QColor colour = colors_[piece.colorIndex % colors_.size()];
        colour.setAlphaF(colour.alphaF() * pose.opacity);
        painter->save();
        painter->translate(pose.centre);
        painter->rotate(pose.angle * 180.0 / M_PI);
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(-pose.size.width() / 2, -pose.size.height() / 2, pose.size.width(),
                                        pose.size.height()),
                                 1.5, 1.5);
        painter->restore();
    }
}
