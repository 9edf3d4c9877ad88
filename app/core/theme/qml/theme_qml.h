#pragma once
// KivoraThemeX for QML: Theme.colors (the colour scheme), Theme.text (the text styles: font, lineHeight, color),
// Theme.kColors (the app's colour set), Theme.isDark, Theme.components (the settings of our styled components),
// Theme.uiColors (what the framework's hosts draw with). Typed values: a binding that reads one re-evaluates
// when the theme changes, and qmllint and the compiler know every name.
#include "app/core/theme/app_theme.h"
#include "framework/ui/qml/theme_colors.h"

#include <QObject>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The theme's values as QML value types (they live in the app library; see FOREIGN in CMakeLists.txt), named so
// QML can declare properties of them: `property textStyle style: Theme.text.bodyMedium`.
struct ColorSchemeForeign {
    Q_GADGET
    QML_FOREIGN(ColorScheme)
    QML_VALUE_TYPE(colorScheme)
};
struct TypeColorsForeign {
    Q_GADGET
    QML_FOREIGN(TypeColors)
    QML_VALUE_TYPE(typeColors)
};
struct KivoraColorsForeign {
    Q_GADGET
    QML_FOREIGN(KivoraColors)
    QML_VALUE_TYPE(kivoraColors)
};
struct TextStyleForeign {
    Q_GADGET
    QML_FOREIGN(TextStyle)
    QML_VALUE_TYPE(textStyle)
};
struct TextThemeForeign {
    Q_GADGET
    QML_FOREIGN(TextTheme)
    QML_VALUE_TYPE(textTheme)
};
struct ThemeComponentsForeign {
    Q_GADGET
    QML_FOREIGN(ThemeComponents)
    QML_VALUE_TYPE(themeComponents)
};
struct AppBarStyleForeign {
    Q_GADGET
    QML_FOREIGN(AppBarStyle)
    QML_VALUE_TYPE(appBarStyle)
};
struct CardStyleForeign {
    Q_GADGET
    QML_FOREIGN(CardStyle)
    QML_VALUE_TYPE(cardStyle)
};
struct FabStyleForeign {
    Q_GADGET
    QML_FOREIGN(FabStyle)
    QML_VALUE_TYPE(fabStyle)
};
struct ButtonStyleForeign {
    Q_GADGET
    QML_FOREIGN(ButtonStyle)
    QML_VALUE_TYPE(buttonStyle)
};
struct InputStyleForeign {
    Q_GADGET
    QML_FOREIGN(InputStyle)
    QML_VALUE_TYPE(inputStyle)
};
struct BottomSheetStyleForeign {
    Q_GADGET
    QML_FOREIGN(BottomSheetStyle)
    QML_VALUE_TYPE(bottomSheetStyle)
};
struct SurfaceStyleForeign {
    Q_GADGET
    QML_FOREIGN(SurfaceStyle)
    QML_VALUE_TYPE(surfaceStyle)
};
struct DatePickerStyleForeign {
    Q_GADGET
    QML_FOREIGN(DatePickerStyle)
    QML_VALUE_TYPE(datePickerStyle)
};
struct SnackBarStyleForeign {
    Q_GADGET
    QML_FOREIGN(SnackBarStyle)
    QML_VALUE_TYPE(snackBarStyle)
};
struct DividerStyleForeign {
    Q_GADGET
    QML_FOREIGN(DividerStyle)
    QML_VALUE_TYPE(dividerStyle)
};
struct ListTileStyleForeign {
    Q_GADGET
    QML_FOREIGN(ListTileStyle)
    QML_VALUE_TYPE(listTileStyle)
};
struct SwitchStyleForeign {
    Q_GADGET
    QML_FOREIGN(SwitchStyle)
    QML_VALUE_TYPE(switchStyle)
};
struct ChipStyleForeign {
    Q_GADGET
    QML_FOREIGN(ChipStyle)
    QML_VALUE_TYPE(chipStyle)
};
struct ProgressStyleForeign {
    Q_GADGET
    QML_FOREIGN(ProgressStyle)
    QML_VALUE_TYPE(progressStyle)
};
struct TooltipStyleForeign {
    Q_GADGET
    QML_FOREIGN(TooltipStyle)
    QML_VALUE_TYPE(tooltipStyle)
};
struct ShadowStyleForeign {
    Q_GADGET
    QML_FOREIGN(ShadowStyle)
    QML_VALUE_TYPE(shadowStyle)
};
struct TabBarStyleForeign {
    Q_GADGET
    QML_FOREIGN(TabBarStyle)
    QML_VALUE_TYPE(tabBarStyle)
};
struct ScrollbarStyleForeign {
    Q_GADGET
    QML_FOREIGN(ScrollbarStyle)
    QML_VALUE_TYPE(scrollbarStyle)
};
struct NavigationStyleForeign {
    Q_GADGET
    QML_FOREIGN(NavigationStyle)
    QML_VALUE_TYPE(navigationStyle)
};
struct CountBadgeStyleForeign {
    Q_GADGET
    QML_FOREIGN(CountBadgeStyle)
    QML_VALUE_TYPE(countBadgeStyle)
};
struct IconsStyleForeign {
    Q_GADGET
    QML_FOREIGN(IconsStyle)
    QML_VALUE_TYPE(iconsStyle)
};

class ThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(ColorScheme colors READ colors NOTIFY changed)
    Q_PROPERTY(TextTheme text READ text NOTIFY changed)
    Q_PROPERTY(KivoraColors kColors READ kColors NOTIFY changed)
    // Both app colour sets, whatever the current brightness (the toast's icons read the other one).
    Q_PROPERTY(KivoraColors lightColors READ lightColors CONSTANT)
    Q_PROPERTY(KivoraColors darkColors READ darkColors CONSTANT)
    // The light scheme whatever the current brightness (the printed receipt's look).
    Q_PROPERTY(ColorScheme lightScheme READ lightScheme CONSTANT)
    Q_PROPERTY(ThemeComponents components READ components NOTIFY changed)
    Q_PROPERTY(UiColors uiColors READ uiColors NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    explicit ThemeQml(QObject* parent = nullptr);
    static ThemeQml* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    ColorScheme colors() const { return theme_.scheme; }
    TextTheme text() const { return theme_.text; }
    KivoraColors kColors() const { return theme_.colors; }
    static KivoraColors lightColors() { return KivoraColors::light(); }
    static KivoraColors darkColors() { return KivoraColors::dark(); }
    static ColorScheme lightScheme() { return ColorScheme::light(); }
    ThemeComponents components() const { return components_; }
    // The colours the framework's hosts and placeholders draw with (UiTheme.colors), taken from a theme.
    static UiColors uiColorsOf(const ThemeData& theme);
    UiColors uiColors() const { return uiColorsOf(theme_); }
    bool isDark() const { return theme_.isDark(); }
    // The first of the theme's families that is installed: a bare family the system lacks would draw in whatever
    // font the system picks, unlike the text styles, which carry the fallback.
    static QString fontFamily();
    QString iconFontFamily() const { return QStringLiteral("Material Design Icons"); }
    // One symbol of the icon font as text: `Theme.glyph(Icon.ArrowLeft)` compiles ahead of time, while a script's
    // String.fromCodePoint(Icon.ArrowLeft) makes the engine index all seven thousand icon names at its first use.
    Q_INVOKABLE static QString glyph(int code);

signals:
    void changed();

private:
    void reload();
    ThemeData theme_;
    ThemeComponents components_;
};
