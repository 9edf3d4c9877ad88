/*
 * Paints one of four scenes from vector shapes given in fixed design coordinates. paint() maps the
 * design space onto the item, then a Drawing lays down the backdrop and the chosen scene on top,
 * so later shapes cover earlier ones. Cards and the bell get their shadow from an image rendered
 * and blurred at device resolution. The item keeps the palette between paints and refreshes it
 * when the theme changes.
 */
#include "app/core/widgets/scene_painter.h"

#include "app/core/theme/theme_controller.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor alpha(QColor c, double opacity) {
    // Replaces the alpha the colour already had; it does not multiply the two.
    c.setAlphaF(opacity);
    return c;
}

// One pass of a box blur of the given radius over every channel of a premultiplied image, along rows or columns.
void boxBlurPass(QImage& image, int radius, bool horizontal) {
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    // A radius of 2 averages 5 pixels. The divisor stays the same at the borders, so pixels beyond
    // the image count as transparent and the blur fades out there.
    const int window = 2 * radius + 1;
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        // Works from a copy, because the running sum still has to subtract the original values of
        // pixels that at(i) has already overwritten.
        for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = at(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) return;
            const QRgb p = line[static_cast<size_t>(i)];
            sum[0] += sign * qAlpha(p), sum[1] += sign * qRed(p), sum[2] += sign * qGreen(p), sum[3] += sign * qBlue(p);
        };
        // Primes the sum with all but the last pixel of the first window. With radius 2, pixels 0
        // and 1 are added here; step 0 then adds pixel 2, writes the average and drops index -2,
        // which add() ignores. Each pixel thus costs the same whatever the radius.
        for (int i = -radius; i < radius; ++i) add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            // The channels are premultiplied, so they can be averaged independently of alpha
            // without transparent pixels tinting the edge.
            at(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i - radius, -1);
        }
    }
}

// A soft shadow of the path: the path filled in the colour and blurred with a Gaussian of the given sigma (in the
// painter's current units), approximated by three box blurs at the resolution of the target.
void drawBlurredShadow(QPainter& painter, const QPainterPath& path, const QColor& color, double sigma) {
    const QTransform world = painter.worldTransform();
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The square root of the determinant is the length scale of the transform, unaffected by
    // rotation. A painter scaled by 2 at a pixel ratio of 1.5 gives 3, so a sigma of 10 becomes 30
    // device pixels.
    const double scale = std::sqrt(std::abs(world.determinant())) * dpr;
    const double deviceSigma = sigma * scale;
    // Written as a negation so that NaN is turned away together with zero.
    if (!(scale > 0)) return;
    const QPainterPath logical = world.map(path);
    // Room for three sigmas of blur on each side, back in logical units: 30 device pixels at a
    // ratio of 1.5 need 60.
    const double margin = std::ceil(3 * deviceSigma / dpr);
    const QRectF bounds = logical.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QSize size(qCeil(bounds.width() * dpr), qCeil(bounds.height() * dpr));
    // An empty or very large shadow is left out instead of allocating its image; the caller still
    // fills the shape itself.
    if (size.isEmpty() || size.width() > 8192 || size.height() > 8192) return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The image still has a pixel ratio of 1 here, so the scaling is done by hand. The block
        // ends this painter before the blur writes to the pixels.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-bounds.topLeft());
        p.fillPath(logical, color);
    }
    // Three box passes of width w approximate the Gaussian when 3 (w^2 - 1) / 12 = sigma^2.
    const int radius =
        std::max(0, static_cast<int>(std::lround((std::sqrt(4 * deviceSigma * deviceSigma + 1) - 1) / 2)));
    // With w = 2r + 1 the condition becomes r^2 + r = sigma^2; a sigma of 10 device pixels gives
    // 9.51, rounded to 10. A radius of 0 leaves the shape sharp.
    if (radius > 0)
        for (int i = 0; i < 3; ++i) {
            boxBlurPass(image, radius, true);
            boxBlurPass(image, radius, false);
        }
    image.setDevicePixelRatio(dpr);
    painter.save();
    // The path was already mapped through the world transform, so drawing under that transform
    // would apply it twice.
    painter.resetTransform();
    painter.drawImage(bounds.topLeft(), image);
    painter.restore();
}

QPainterPath roundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A rectangle with its own radius per corner: top-left, top-right, bottom-right, bottom-left.
QPainterPath cornerRect(const QRectF& r, double tl, double tr, double br, double bl) {
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Qt counts angles counter-clockwise, so 90 with a sweep of -90 runs from the top of the
    // corner's circle to its right side. A zero radius skips the arc, and the lines meet in a
    // sharp corner.
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// Draws in design units through references to the painter and the palette, so both must outlive
// it. The helpers set the pen and brush they need and leave them changed, so code that draws
// directly must set its own.
class Drawing {
public:
    Drawing(QPainter& painter, const ArtPalette& palette) : p_(painter), c_(palette) {}

    void disc(QPointF centre, double r, const QColor& color) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(color);
        p_.drawEllipse(centre, r, r);
    }

    void backdrop() {
        p_.setPen(Qt::NoPen);
        p_.setBrush(c_.backdrop);
        // Spans x 15 to 305 and y 23 to 213, inside the 320 x 220 space.
        p_.drawEllipse(QPointF(160, 118), 145, 95);
        disc({34, 46}, 6, alpha(c_.gold, 0.70));
        disc({292, 52}, 4, alpha(c_.primaryInk, 0.50));
        disc({300, 158}, 6, alpha(c_.accent, 0.35));
        disc({46, 186}, 3.5, alpha(c_.primaryInk, 0.35));
    }

    void shadowed(const QPainterPath& shape, const QColor& fill) {
        // Offset and sigma are in design units, so the shadow grows with the item.
        drawBlurredShadow(p_, shape.translated(0, 6), c_.shadow, 10);
        p_.setPen(Qt::NoPen);
        p_.fillPath(shape, fill);
    }

    void card(const QRectF& r, double radius = 14) { shadowed(roundedRect(r, radius), c_.card); }

    void bar(const QColor& color, double x, double y, double width, double height = 8) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(color);
        p_.drawRoundedRect(QRectF(x, y, width, height), height / 2, height / 2);
    }

    void checkBadge(QPointF centre, const QColor& color, double r) {
        disc(centre, r, color);
        QPainterPath tick;
        // The points are fractions of r, so the tick scales with its badge: for a radius of 14 it
        // turns at 1.4 left of and 4.76 below the centre.
        tick.moveTo(centre + QPointF(-0.42 * r, 0.02 * r));
        tick.lineTo(centre + QPointF(-0.10 * r, 0.34 * r));
        tick.lineTo(centre + QPointF(0.45 * r, -0.30 * r));
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(Qt::white, 0.24 * r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(tick);
    }

    void coin(QPointF centre, double r) {
        disc(centre, r, c_.gold);
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(alpha(c_.goldDark, 0.55), 0.14 * r));
        p_.drawEllipse(centre, 0.7 * r, 0.7 * r);
    }

    void person(QPointF head, const QColor& headColor, const QColor& bodyColor) {
        disc(head, 22, headColor);
        // The body starts 26 below the head's centre, which leaves a gap of 4 under the head's
        // radius of 22. Corner radii of 36 are half the width, so the top is a half circle.
        const QRectF body(head.x() - 36, head.y() + 64 - 38, 72, 76);
        p_.setPen(Qt::NoPen);
        p_.fillPath(cornerRect(body, 36, 36, 10, 10), bodyColor);
    }

    void welcome() {
        person({70, 100}, c_.primaryInk, c_.primarySoft);
        person({250, 100}, c_.accent, c_.accentSoft);
        // Runs before the card is drawn: the third dots, at x 114 and 206, fall within its span of
        // 112 to 208 and are covered.
        for (int i = 0; i < 3; ++i) {
            disc({100.0 + 7 * i, 112.0 - 2 * i}, 2, alpha(c_.primaryInk, 0.35));
            disc({220.0 - 7 * i, 112.0 - 2 * i}, 2, alpha(c_.primaryInk, 0.35));
        }
        card(QRectF(QPointF(112, 70), QPointF(208, 154)));
        bar(c_.line, 124, 86, 44);
        bar(c_.line, 124, 102, 64);
        bar(alpha(c_.primaryInk, 0.85), 124, 126, 40, 10);
        checkBadge({196, 76}, c_.successInk, 14);
        coin({160, 44}, 13);
    }

    void ledger() {
        struct Record {
            double angle;
            QPointF centre;
            QColor strip;
            double width;
        };
        // Painted in list order, so the unrotated last record lies on top. Angles are in radians;
        // -0.12 tilts the card about 6.9 degrees counter-clockwise.
        for (const Record& r :
             {Record{-0.12, {150, 78}, c_.dangerInk, 170}, Record{0.06, {172, 118}, c_.primaryInk, 176},
              Record{0, {160, 160}, c_.successInk, 184}}) {
            p_.save();
            // Moving the origin to the record's centre first makes the card, laid out around 0,
            // turn about its own middle.
            p_.translate(r.centre);
            p_.rotate(qRadiansToDegrees(r.angle));
            const QRectF rect(-r.width / 2, -32, r.width, 64);
            card(rect);
            // The strip follows the card's rounded left corners.
            p_.save();
            p_.setClipPath(roundedRect(rect, 14), Qt::IntersectClip);
            p_.fillRect(QRectF(rect.left(), rect.top(), 6, rect.height()), r.strip);
            p_.restore();
            bar(c_.line, rect.left() + 20, rect.top() + 16, 0.35 * r.width);
            bar(r.strip, rect.left() + 20, rect.top() + 36, 0.22 * r.width, 10);
            disc({rect.right() - 26, rect.top() + 32}, 12, c_.backdrop);
            p_.restore();
        }
        coin({262, 70}, 15);
        coin({276, 94}, 10);
    }

    void agree() {
        card(QRectF(QPointF(104, 58), QPointF(216, 162)));
        bar(c_.line, 118, 76, 56);
        bar(c_.line, 118, 92, 80);
        bar(c_.line, 118, 108, 64);
        bar(alpha(c_.primaryInk, 0.85), 118, 134, 48, 10);
        for (const auto& [centre, color] :
             {std::pair{QPointF(62, 108), c_.primaryInk}, std::pair{QPointF(258, 108), c_.accent}}) {
            disc(centre, 30, alpha(color, 0.25));
            disc(centre, 21, color);
            checkBadge(centre + QPointF(18, 20), c_.successInk, 11);
        }
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(alpha(c_.primaryInk, 0.35), 3, Qt::SolidLine, Qt::RoundCap));
        // The round caps add 1.5 at either end of a 3-unit line, so each mark shows 6 units long.
        for (double x : {94.0, 102.0, 220.0}) p_.drawLine(QPointF(x, 108), QPointF(x + 3, 108));
    }

    void reminder() {
        QPainterPath bell;
        bell.moveTo(88, 148);
        bell.quadTo(98, 138, 98, 116);
        // Ends where the arc begins: its square has its left edge at x 98 and its centre at y 100,
        // so arcTo adds no connecting line.
        bell.lineTo(98, 100);
        bell.arcTo(QRectF(98, 60, 80, 80), 180, -180);  // over the top, clockwise on screen
        bell.lineTo(178, 116);
        bell.quadTo(178, 138, 188, 148);
        bell.closeSubpath();
        shadowed(bell, c_.primaryInk);
        disc({138, 160}, 10, c_.primarySoft);
        disc({138, 54}, 7, c_.primaryInk);
        // Angles clockwise from the positive x axis with y down; Qt's arcs count counter-clockwise on screen.
        const QRectF ring(138 - 64, 106 - 64, 128, 128);
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(alpha(c_.primaryInk, 0.40), 4, Qt::SolidLine, Qt::RoundCap));
        // Starts are multiples of pi. 1.12 runs from 201.6 to 241.2 degrees and 1.66 from 298.8 to
        // 338.4, which mirror each other about the bell's vertical axis.
        for (double start : {1.12, 1.66}) {
            QPainterPath arc;
            // Moves to the start of the arc first; otherwise arcTo would draw a line to it from
            // the path's origin.
            arc.arcMoveTo(ring, -start * 180);
            arc.arcTo(ring, -start * 180, -0.22 * 180);
            p_.drawPath(arc);
        }
        const QRectF calendar(QPointF(196, 108), QPointF(274, 178));
        card(calendar, 12);
        p_.setPen(Qt::NoPen);
        // Repeats the card's radius of 12 at the top so the band fits its corners, and stays
        // square where it meets the card's body.
        p_.fillPath(cornerRect(QRectF(QPointF(196, 108), QPointF(274, 126)), 12, 12, 0, 0), c_.accent);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) disc({212.0 + 23 * j, 140.0 + 20 * i}, 5, c_.line);
        // Drawn after the dots, so it hides the last one, which has the same centre.
        checkBadge({258, 160}, c_.successInk, 9);
    }

private:
    QPainter& p_;
    const ArtPalette& c_;
};

}  // namespace

ScenePainter::ScenePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Filled before the first theme change, so themeChanged() has real colours to compare with.
    palette_ = artPalette(ThemeController::instance().current());
    connect(&ThemeController::instance(), &ThemeController::changed, this, &ScenePainter::themeChanged);
}

void ScenePainter::setScene(int scene) {
    if (scene == scene_) return;
    scene_ = scene;
    emit sceneChanged();
    update();
}

void ScenePainter::themeChanged() {
    ArtPalette next = artPalette(ThemeController::instance().current());
    // The three colours that tell the themes apart; the others follow them.
    const bool repaint =
        next.card != palette_.card || next.primaryInk != palette_.primaryInk || next.backdrop != palette_.backdrop;
    // Stored even without a repaint, so the next paint uses the current theme's colours.
    palette_ = std::move(next);
    if (repaint) update();
}

void ScenePainter::paint(QPainter* painter) {
    const SceneTransform t = sceneTransform(width(), height());
    if (!(t.s > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps dx and dy in item units; the other order would multiply
    // them by the scale.
    painter->translate(t.dx, t.dy);
    painter->scale(t.s, t.s);
    Drawing d(*painter, palette_);
    d.backdrop();
    switch (scene_) {
    case ArtScene::Ledger: d.ledger(); break;
    case ArtScene::Agree: d.agree(); break;
    case ArtScene::Reminder: d.reminder(); break;
    // Covers Welcome and also numbers outside the enum, since the property is a plain int that
    // setScene() does not check.
    default: d.welcome(); break;
    }
}
