#pragma once
// The numbers behind the drawn scenes and the animated success mark.
#include "app/core/theme/app_theme.h"

#include <QColor>

// Scenes are drawn in a 320 x 220 design space, scaled uniformly and centred in the box (letterboxed along the
// longer side). An empty or invalid box scales to nothing.
struct SceneTransform {
    double s = 0, dx = 0, dy = 0;
    bool operator==(const SceneTransform&) const = default;
};
inline constexpr double kSceneWidth = 320, kSceneHeight = 220;
SceneTransform sceneTransform(double width, double height);

// The standard curves as cubic Béziers from (0, 0) to (1, 1); x is clamped to 0..1.
double cubicBezier(double x1, double y1, double x2, double y2, double x);
double easeOutCubic(double x);  // (0.215, 0.61), (0.355, 1.0)
double easeOutBack(double x);   // (0.175, 0.885), (0.32, 1.275): overshoots a little before it settles at 1

// The success mark at animation value v (0..1 over 750 ms): p, the pop of the discs, over the first 55 %; q, the
// drawn part of the tick, from 40 % to the end.
struct CheckProgress {
    double p = 0, q = 0;
};
CheckProgress successCheckProgress(double v);

// The twelve colours the scenes are painted with, from the current theme.
struct ArtPalette {
    QColor backdrop, primaryInk, primarySoft, accent, accentSoft, card, line, successInk, dangerInk, gold, goldDark,
        shadow;
    bool operator==(const ArtPalette&) const = default;
};
ArtPalette artPalette(const ThemeData& theme);
