/*
 * Every theme change passes through rebuild, which stores the mix position, recomputes the current
 * theme and emits changed. setDark reaches it directly or through animation ticks, and setDesktop
 * reruns it at the stored position.
 */
#include "app/core/theme/theme_controller.h"

ThemeController& ThemeController::instance() {
    static ThemeController* controller = new ThemeController();  // lives for the process
    return *controller;
}

ThemeController::ThemeController() {
    animation_.setDuration(250);
    animation_.setEasingCurve(QEasingCurve::Linear);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { rebuild(v.toDouble()); });
    rebuild(0);
}

void ThemeController::setDark(bool dark, bool animate) {
    // A repeated value still goes on during a fade, so a call with animate false can cut it short.
    if (dark == dark_ && animation_.state() != QAbstractAnimation::Running) return;
    dark_ = dark;
    animation_.stop();
    if (!animate) {
        rebuild(dark ? 1 : 0);
        return;
    }
    // Starting from the stored position lets a fade reversed at 0.4 run back from 0.4 without a
    // jump.
    animation_.setStartValue(t_);
    animation_.setEndValue(dark ? 1.0 : 0.0);
    animation_.start();
}

void ThemeController::setDesktop(bool desktop) {
    if (desktop == desktop_) return;
    desktop_ = desktop;
    rebuild(t_);
}

void ThemeController::rebuild(double t) {
    t_ = t;
    const ThemeData light = AppTheme::light(), dark = AppTheme::dark();
    ThemeData mixed = t <= 0   ? light
                      : t >= 1 ? dark
                               : AppTheme::build(light.scheme.lerp(dark.scheme, t), light.colors.lerp(dark.colors, t));
    current_ = desktop_ ? desktopTheme(mixed) : mixed;
    emit changed();
}
