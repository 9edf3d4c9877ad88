#include "app/core/theme/qml/theme_qml.h"

#include "app/core/theme/theme_controller.h"

ThemeQml::ThemeQml(QObject* parent) : QObject(parent) {
    reload();
    connect(&ThemeController::instance(), &ThemeController::changed, this, [this] {
        reload();
        emit changed();
    });
}

ThemeQml* ThemeQml::create(QQmlEngine*, QJSEngine*) { return new ThemeQml(); }

void ThemeQml::reload() {
    const ThemeData& t = ThemeController::instance().current();
    colors_ = t.scheme.toMap();
    text_ = t.text.toMap();
    kColors_ = t.colors.toMap();
    components_ = t.components();
    uiColors_ = uiColorsOf(t);
    dark_ = t.isDark();
}

QVariantMap ThemeQml::uiColorsOf(const ThemeData& t) {
    const QVariantMap components = t.components();
    const QVariantMap sheet = components.value(QStringLiteral("bottomSheet")).toMap();
    return {{QStringLiteral("background"), t.scheme.background()},
            {QStringLiteral("surfaceContainerHigh"), t.scheme.surfaceContainerHigh},
            {QStringLiteral("bottomSheetBackground"), sheet.value(QStringLiteral("background"))},
            {QStringLiteral("bottomSheetHandle"), sheet.value(QStringLiteral("handleColor"))},
            {QStringLiteral("dialogBackground"), components.value(QStringLiteral("dialog")).toMap().value(QStringLiteral("background"))},
            {QStringLiteral("primary"), t.scheme.primary},
            {QStringLiteral("primaryContainer"), t.scheme.primaryContainer},
            {QStringLiteral("onSurface"), t.scheme.onSurface},
            {QStringLiteral("onSurfaceVariant"), t.scheme.onSurfaceVariant},
            {QStringLiteral("inverseSurface"), t.scheme.inverseSurface},
            {QStringLiteral("onInverseSurface"), t.scheme.onInverseSurface},
            {QStringLiteral("inversePrimary"), t.scheme.inversePrimary}};
}
