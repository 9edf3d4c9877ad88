/*
 * Checks isDarkLook for both system settings under three modes: light and dark ignore systemDark,
 * while system follows it, so {system, true} must give true and {light, true} false.
 */
#include "app/core/theme/app_theme_mode.h"

#include <gtest/gtest.h>

TEST(ThemeMode, TheAppIsDarkWhenTheModeSaysSoOrFollowsADarkSystem) {
    const struct {
        ThemeMode mode;
        bool systemDark, dark;
    } cases[] = {
        {ThemeMode::system, false, false}, {ThemeMode::system, true, true}, {ThemeMode::light, true, false},
        {ThemeMode::light, false, false},  {ThemeMode::dark, false, true},  {ThemeMode::dark, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDarkLook(c.mode, c.systemDark), c.dark) << themeModeName(c.mode).toStdString() << c.systemDark;
}
