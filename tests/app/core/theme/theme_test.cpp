/*
 * Checks the light and dark themes as plain values, then the shared controller that picks one of
 * them, then QML bindings that read the controller's choice. The value tests build their own theme
 * objects and leave nothing behind. The last two tests switch the one ThemeController instance, so
 * each sets the look it needs before reading and ends on light. The QML test compares live
 * bindings with the same C++ values before and after a switch.
 */
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

TEST(Theme, RaisedSurfacesAndBrightness) {
    const ThemeData light = AppTheme::light(), dark = AppTheme::dark();
    EXPECT_FALSE(light.isDark());
    EXPECT_TRUE(dark.isDark());
    EXPECT_EQ(light.raisedSurface(), argb(0xFFFFFFFF));
    EXPECT_EQ(dark.raisedSurface(), argb(0xFF27272A));
    for (const ThemeData* t : {&light, &dark}) {
        const ThemeComponents c = t->components();
        // Sheets, dialogs, menus and the date picker have to share the one raised colour; a
        // component given its own background would stand out from the others in one of the themes.
        for (const QColor& raised :
             {c.bottomSheet.background, c.dialog.background, c.popupMenu.background, c.datePicker.background})
            EXPECT_EQ(raised, t->raisedSurface());
    }
    // Green for money owed to the user, red for money the user owes, in both.
    EXPECT_GT(light.colors.positive.green(), light.colors.positive.red());
    EXPECT_GT(dark.colors.positive.green(), dark.colors.positive.red());
    EXPECT_GT(light.colors.negative.red(), light.colors.negative.green());
    EXPECT_GT(dark.colors.negative.red(), dark.colors.negative.green());
    // A fully transparent tint: alpha 0 means it adds no colour to a surface it is laid over.
    EXPECT_EQ(light.scheme.surfaceTint.alpha(), 0);
    EXPECT_EQ(light.text.bodySmall.color, light.scheme.onSurfaceVariant);
    EXPECT_EQ(light.text.bodyLarge.color, light.scheme.onSurface);
    EXPECT_EQ(light.text.bodyMedium.font().families(), kFontFamilies);
    EXPECT_EQ(light.text.displayLarge.weight, 700);
}

TEST(Theme, LerpMixesEveryColourAndKeepsTheEnds) {
    const KivoraColors a = KivoraColors::light(), b = KivoraColors::dark();
    // With no other set to mix towards, the position is ignored and the set comes back unchanged,
    // even at 0.7.
    EXPECT_EQ(a.lerp(std::nullopt, 0.7), a);
    // The ends must be exact, with no rounding drift, or a finished transition would not equal the
    // theme it was heading for.
    EXPECT_EQ(a.lerp(b, 0), a);
    EXPECT_EQ(a.lerp(b, 1), b);
    const KivoraColors mid = a.lerp(b, 0.5);
    // Each channel is mixed and rounded by itself: FF and 18 are 255 and 24, whose middle 139.5
    // rounds up to 140, or 8C. FF and 1B give 141, or 8D.
    EXPECT_EQ(mid.card, QColor(0x8C, 0x8C, 0x8D));  // FFFFFF and 18181B
    EXPECT_EQ(mid.heroGradient.size(), 2);
    // Gradient stops are mixed index by index, so the second stop of one look meets the second
    // stop of the other.
    EXPECT_EQ(mid.heroGradient[1], lerpColor(argb(0xFF0A4F82), argb(0xFF002D4F), 0.5));
    EXPECT_EQ(mid.installment.container, lerpColor(argb(0xFFFFEDD5), argb(0xFF3C2C20), 0.5));
    // Alpha is mixed like the colour channels: halfway from 0 to 255 is 127.5, rounded up to 128.
    EXPECT_EQ(lerpColor(argb(0x00000000), argb(0xFF000000), 0.5).alpha(), 128);
}

TEST(Theme, DesktopThemeAndControllerFollowTheChosenLook) {
    const ThemeData desk = desktopTheme(AppTheme::light());
    EXPECT_TRUE(desk.compactDensity);
    EXPECT_EQ(desk.scrollbar, (ScrollbarSettings{true, 8, true, 4}));

    // The controller is one object for the whole process, so what is set here stays set for tests
    // that run later.
    auto& c = ThemeController::instance();
    c.setDark(true, false);
    EXPECT_TRUE(c.current().isDark());
    EXPECT_EQ(c.current().colors, KivoraColors::dark());
    c.setDark(false, false);  // forced light, whatever the system says
    EXPECT_FALSE(c.current().isDark());
    EXPECT_EQ(c.current().scheme, ColorScheme::light());
}

TEST(Theme, QmlReadsTypedValuesThatFollowTheLook) {
    auto& controller = ThemeController::instance();
    controller.setDark(false, false);
    // Declared before the component and the root object, so it is destroyed after them; both need
    // a living engine.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kivora.Theme
        QtObject {
            property color primary: Theme.colors.primary
            property color background: Theme.colors.background
            property color installment: Theme.kColors.installment.container
            property font body: Theme.text.bodyLarge.font
            property real lineHeight: Theme.text.bodyLarge.lineHeight
            property real cardRadius: Theme.components.card.radius
            property color selected: Theme.components.navigation.selected
            property int shadows: Theme.components.tabBar.shadows.length
            property color sheet: Theme.uiColors.bottomSheetBackground
        })",
                      QUrl());
    // create() hands the object to the caller, so the unique_ptr frees it. On a QML error it is
    // null, and the assertion stops the test before root is used.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Reads the root object's current property values and compares them with the theme passed in.
    // It sets nothing, so a match after a switch shows that the bindings updated themselves.
    auto expect = [&](const ThemeData& t) {
        const ThemeComponents c = t.components();
        EXPECT_EQ(root->property("primary").value<QColor>(), t.scheme.primary);
        EXPECT_EQ(root->property("background").value<QColor>(), t.scheme.background());
        EXPECT_EQ(root->property("installment").value<QColor>(), t.colors.installment.container);
        EXPECT_EQ(root->property("body").value<QFont>(), t.text.bodyLarge.font());
        EXPECT_DOUBLE_EQ(root->property("lineHeight").toDouble(), t.text.bodyLarge.lineHeight);
        EXPECT_DOUBLE_EQ(root->property("cardRadius").toDouble(), c.card.radius);
        EXPECT_EQ(root->property("selected").value<QColor>(), c.navigation.selected);
        EXPECT_EQ(root->property("shadows").toInt(), c.tabBar.shadows.size());
        EXPECT_EQ(root->property("sheet").value<QColor>(), t.raisedSurface());
    };
    expect(controller.current());
    controller.setDark(true, false);
    expect(controller.current());  // every binding re-evaluated with the dark values
    // The dark tab bar has no shadows, so the list's length has to follow the look as well as the
    // colours.
    EXPECT_EQ(root->property("shadows").toInt(), 0);
    controller.setDark(false, false);
}
