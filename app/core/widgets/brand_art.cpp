/*
 * Supplies the numbers for drawing: where a scene lands in its box, how far an animation has
 * moved, and which colours to paint with. The easing functions feed fixed control points to one
 * Bézier solver, and successCheckProgress maps a single animation value onto two overlapping
 * curves. All of it is computed from the arguments, with nothing kept between calls.
 */
#include "app/core/widgets/brand_art.h"

#include <algorithm>
#include <cmath>

SceneTransform sceneTransform(double width, double height) {
    // The negated comparisons also catch NaN, which fails every ordering test.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return {};
    const double s = std::min(width / kSceneWidth, height / kSceneHeight);
    // Half of the unused space goes on each side: a 640 x 220 box gives s = min(2, 1) = 1, dx =
    // 160 and dy = 0.
    return {s, (width - kSceneWidth * s) / 2, (height - kSceneHeight * s) / 2};
}

double cubicBezier(double x1, double y1, double x2, double y2, double x) {
    if (!(x > 0)) return 0;  // NaN too
    if (x >= 1) return 1;
    // B(t) = 3(1-t)^2 t c1 + 3(1-t) t^2 c2 + t^3, per axis.
    auto axis = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    auto slope = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
    };
    // Newton's method from t = x, falling back to bisection where the slope is flat; x(t) rises monotonically
    // because both x control points lie within 0..1.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = axis(x1, x2, t) - x;
        if (std::abs(error) < 1e-12) return axis(y1, y2, t);
        // The curve gives x and y by t, so t must first be found for the wanted x. A near-zero
        // slope would throw the Newton step far off, hence the break.
        const double d = slope(x1, x2, t);
        if (std::abs(d) < 1e-9) break;
        t = std::clamp(t - error / d, 0.0, 1.0);
    }
    // Bisection starts afresh on the whole interval; it relies on x(t) rising to know which half
    // to keep.
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double value = axis(x1, x2, t);
        if (std::abs(value - x) < 1e-12) break;
        (value < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return axis(y1, y2, t);
}

double easeOutCubic(double x) { return cubicBezier(0.215, 0.61, 0.355, 1.0, x); }
double easeOutBack(double x) { return cubicBezier(0.175, 0.885, 0.32, 1.275, x); }

CheckProgress successCheckProgress(double v) {
    // The two parts overlap: at v = 0.4 the pop is about 73 % through its time and the tick
    // starts; at v = 0.7 the pop rests at 1 and the tick is halfway through its time.
    return {easeOutBack(std::clamp(v / 0.55, 0.0, 1.0)), easeOutCubic(std::clamp((v - 0.4) / 0.6, 0.0, 1.0))};
}

namespace {
QColor withAlpha(QColor c, double opacity) {
    c.setAlphaF(opacity);
    return c;
}
}  // namespace

ArtPalette artPalette(const ThemeData& theme) {
    const bool dark = theme.isDark();
    const ColorScheme& s = theme.scheme;
    const QColor primaryContainer = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    const QColor accent = s.tertiary.isValid() ? s.tertiary : s.secondary;
    const QColor card = theme.colors.card;
    ArtPalette p;
    p.backdrop = withAlpha(primaryContainer, dark ? 0.45 : 0.70);
    p.primaryInk = s.primary;
    p.primarySoft = lerpColor(s.primary, card, 0.35);
    p.accent = accent;
    p.accentSoft = lerpColor(accent, card, 0.35);
    p.card = card;
    p.line = dark ? s.outlineVariant : QColor(0xe1, 0xe7, 0xec);
    p.successInk = theme.colors.positive;
    p.dangerInk = theme.colors.negative;
    p.gold = QColor(0xf4, 0xb7, 0x40);
    p.goldDark = QColor(0xd0, 0x8f, 0x12);
    p.shadow = withAlpha(Qt::black, dark ? 0.35 : 0.08);
    return p;
}
