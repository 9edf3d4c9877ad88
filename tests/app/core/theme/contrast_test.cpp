// The kit's colours read well in both themes: text at least 4.5:1 against what it is drawn on, control outlines
// at least 3:1 (the usual accessibility minimums).
#include "app/core/theme/app_theme.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance, from 0 for black to 1 for white. The three weights add up to 1. Alpha is
// ignored here, so a translucent colour has to go through over() first.
double luminance(const QColor& c) {
    // Undoes the sRGB curve, which is straight near black and a power above that. A channel of 0.5
    // becomes (0.555 / 1.055)^2.4, about 0.21, so weighting the raw values would give wrong
    // ratios.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A colour with alpha is seen over its background.
QColor over(const QColor& top, const QColor& below) {
    // Alpha 1 gives top and alpha 0 gives below; black at alpha 0.5 on white gives a mid grey. The
    // result is opaque, because the alpha of below plays no part.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// Taking the larger luminance as the numerator makes the ratio the same for light on dark and dark
// on light. It runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white. Only fore is
// blended, so back has to be an opaque colour.
double contrast(const QColor& fore, const QColor& back) {
    const double a = luminance(over(fore, back)), b = luminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

TEST(ThemeContrast, TextAndOutlinesReadInBothThemes) {
    for (const ThemeData& t : {AppTheme::light(), AppTheme::dark()}) {
        const ColorScheme& s = t.scheme;
        const ThemeComponents kit = t.components();
        const char* theme = t.isDark() ? "dark" : "light";
        const struct {
            const char* what;
            QColor fore, back;
            double minimum;
        } pairs[] = {
            {"text on the page", s.onSurface, s.surface, 4.5},
            {"muted text on the page", s.onSurfaceVariant, s.surface, 4.5},
            {"text on a card", s.onSurface, t.colors.card, 4.5},
            {"muted text on a sheet", s.onSurfaceVariant, t.raisedSurface(), 4.5},
            {"primary text on a sheet", s.primary, t.raisedSurface(), 4.5},
            {"primary text on the page", s.primary, s.surface, 4.5},
            {"text on primary", s.onPrimary, s.primary, 4.5},
            {"text on the primary container", s.onPrimaryContainer, s.primaryContainer, 4.5},
            {"toast text", s.onInverseSurface, s.inverseSurface, 4.5},
            {"filled button", kit.filledButton.foreground, kit.filledButton.background, 4.5},
            {"outlined button", kit.outlinedButton.foreground, kit.outlinedButton.background, 4.5},
            {"salary day number", s.onSurface, t.isDark() ? s.surfaceContainerHighest : s.surfaceContainerHigh, 4.5},
            {"outlined button's outline on the page", kit.outlinedButton.borderColor, s.surface, 3},
            {"outlined button's outline on its fill", kit.outlinedButton.borderColor, kit.outlinedButton.background, 3},
            {"unchecked circle on a card", s.outline, t.colors.card, 3},
            {"unchecked circle on a sheet", s.outline, t.raisedSurface(), 3},
        };
        // EXPECT_GE carries on after a failure, so one run reports each pair that falls short.
        // name() leaves alpha out, so a translucent foreground is printed as it was before
        // blending.
        for (const auto& p : pairs)
            EXPECT_GE(contrast(p.fore, p.back), p.minimum)
                << theme << ": " << p.what << " " << p.fore.name().toStdString() << " on "
                << p.back.name().toStdString();
    }
}
