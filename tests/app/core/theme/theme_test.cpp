#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_controller.h"

#include <gtest/gtest.h>

TEST(Theme, RaisedSurfacesAndBrightness) {
    const ThemeData light = AppTheme::light(), dark = AppTheme::dark();
    EXPECT_FALSE(light.isDark());
    EXPECT_TRUE(dark.isDark());
    EXPECT_EQ(light.raisedSurface(), argb(0xFFFFFFFF));
    EXPECT_EQ(dark.raisedSurface(), argb(0xFF27272A));
    for (const char* part : {"bottomSheet", "dialog", "popupMenu", "datePicker"}) {
        EXPECT_EQ(light.components()[part].toMap()["background"].value<QColor>(), argb(0xFFFFFFFF)) << part;
        EXPECT_EQ(dark.components()[part].toMap()["background"].value<QColor>(), argb(0xFF27272A)) << part;
    }
    // Green for money owed to the user, red for money the user owes, in both.
    EXPECT_GT(light.colors.positive.green(), light.colors.positive.red());
    EXPECT_GT(dark.colors.positive.green(), dark.colors.positive.red());
    EXPECT_GT(light.colors.negative.red(), light.colors.negative.green());
    EXPECT_GT(dark.colors.negative.red(), dark.colors.negative.green());
    EXPECT_EQ(light.scheme.surfaceTint.alpha(), 0);
    EXPECT_EQ(light.text.bodySmall.color, light.scheme.onSurfaceVariant);
    EXPECT_EQ(light.text.bodyLarge.color, light.scheme.onSurface);
    EXPECT_EQ(light.text.bodyMedium.font().families(), kFontFamilies);
    EXPECT_EQ(light.text.displayLarge.weight, 700);
}

TEST(Theme, LerpMixesEveryColourAndKeepsTheEnds) {
    const KivoraColors a = KivoraColors::light(), b = KivoraColors::dark();
    EXPECT_EQ(a.lerp(std::nullopt, 0.7), a);
    EXPECT_EQ(a.lerp(b, 0), a);
    EXPECT_EQ(a.lerp(b, 1), b);
    const KivoraColors mid = a.lerp(b, 0.5);
    EXPECT_EQ(mid.card, QColor(0x8C, 0x8C, 0x8D));  // FFFFFF and 18181B
    EXPECT_EQ(mid.heroGradient.size(), 2);
    EXPECT_EQ(mid.heroGradient[1], lerpColor(argb(0xFF0A4F82), argb(0xFF002D4F), 0.5));
    EXPECT_EQ(mid.installment.container, lerpColor(argb(0xFFFFEDD5), argb(0xFF3C2C20), 0.5));
    EXPECT_EQ(lerpColor(argb(0x00000000), argb(0xFF000000), 0.5).alpha(), 128);
}

TEST(Theme, DesktopThemeAndControllerFollowTheChosenLook) {
    const ThemeData desk = desktopTheme(AppTheme::light());
    EXPECT_TRUE(desk.compactDensity);
    EXPECT_EQ(desk.scrollbar, (ScrollbarSettings{true, 8, true, 4}));

    auto& c = ThemeController::instance();
    c.setDark(true, false);
    EXPECT_TRUE(c.current().isDark());
    EXPECT_EQ(c.current().colors, KivoraColors::dark());
    c.setDark(false, false);  // forced light, whatever the system says
    EXPECT_FALSE(c.current().isDark());
    EXPECT_EQ(c.current().scheme, ColorScheme::light());
}
