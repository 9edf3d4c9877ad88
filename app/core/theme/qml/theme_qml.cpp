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
    dark_ = t.isDark();
}
