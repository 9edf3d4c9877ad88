#pragma once
// The theme in use for the whole process: the root app sets whether it is dark (from the chosen look and the
// system's brightness); changes animate linearly over 250 ms, mixing the colours with lerp.
#include "app/core/theme/app_theme.h"

#include <QObject>
#include <QVariantAnimation>

class ThemeController : public QObject {
    Q_OBJECT
public:
    static ThemeController& instance();

    bool isDark() const { return dark_; }
    // animate = false jumps (the first frame, tests, screenshots).
    void setDark(bool dark, bool animate = true);
    // Follows whether the window uses the desktop layout.
    void setDesktop(bool desktop);
    bool isDesktop() const { return desktop_; }

    // The theme to draw with now (mixed while a change animates).
    const ThemeData& current() const { return current_; }

signals:
    void changed();

private:
    ThemeController();
    void rebuild(double t);

    bool dark_ = false;
    bool desktop_ = true;
    double t_ = 0;  // 0 light, 1 dark
    ThemeData current_;
    QVariantAnimation animation_;
};
