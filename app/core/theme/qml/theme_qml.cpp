/*
 * Bridges the current theme into QML: it keeps a copy of the ThemeController's theme with its
 * resolved components, and renews both before telling the bindings to read again.
 */
#include "app/core/theme/qml/theme_qml.h"

#include "app/core/theme/theme_controller.h"

#include <QFontDatabase>

ThemeQml::ThemeQml(QObject* parent) : QObject(parent) {
    reload();
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        // The copies must be new before the signal, as bindings read them again while it is
        // emitted.
        reload();
        emit changed();
    });
}

// The QML engine owns the object returned here and deletes it.
ThemeQml* ThemeQml::create(QQmlEngine*, QJSEngine*) { return new ThemeQml(); }

void ThemeQml::reload() {
    theme_ = ThemeController::instance().current();
    components_ = theme_.components();
}

UiColors ThemeQml::uiColorsOf(const ThemeData& t) {
    const ThemeComponents components = t.components();
    UiColors c;
    c.background = t.scheme.background();
    c.surfaceContainerHigh = t.scheme.surfaceContainerHigh;
    c.bottomSheetBackground = components.bottomSheet.background;
    c.bottomSheetHandle = components.bottomSheet.handleColor;
    c.dialogBackground = components.dialog.background;
    c.primary = t.scheme.primary;
    c.primaryContainer = t.scheme.primaryContainer;
    c.onSurface = t.scheme.onSurface;
    c.onSurfaceVariant = t.scheme.onSurfaceVariant;
    c.inverseSurface = t.scheme.inverseSurface;
    c.onInverseSurface = t.scheme.onInverseSurface;
    c.inversePrimary = t.scheme.inversePrimary;
    // Toast icons sit on the inverse surface, so they take the colours of the other brightness.
    const KivoraColors other = t.isDark() ? KivoraColors::light() : KivoraColors::dark();
    // On a light theme this is the dark set's positive.
    c.success = other.positive;
    c.danger = other.negative;
    return c;
}

QString ThemeQml::glyph(int code) {
    // A code point above U+FFFF, such as F0001, becomes two QChars, which a cast to one QChar
    // would cut off.
    const char32_t point = char32_t(code);
    return QString::fromUcs4(&point, 1);
}

QString ThemeQml::fontFamily() {
    for (const QString& family : kFontFamilies)
        if (QFontDatabase::hasFamily(family)) return family;
    return kFontFamilies.constFirst();
}
