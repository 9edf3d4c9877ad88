/*
 * Describes a whole theme as plain values that can be copied, compared and mixed. A ColorScheme, a
 * KivoraColors set and a TextTheme are gathered into one ThemeData, which AppTheme supplies for
 * either brightness and desktopTheme() takes by value and returns adjusted.
 * ThemeData::components() gives the per-component settings for that data, and ThemeQml holds a
 * copy of both and hands the parts to QML. Nothing here signals a change: a new look means a new
 * ThemeData, and ThemeQml's changed() makes the bindings read again.
 */
#pragma once
// The app's one look in two brightnesses: the colour schemes (Material Design 3 roles), the app's own colour set
// KivoraColors, the type scale, and the settings of our own styled components.
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_components.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// Colours are ARGB, alpha first.
inline QColor argb(quint32 v) { return QColor::fromRgba(v); }
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The structs below are gadgets: QML reads them as typed values (Theme.colors.primary, Theme.text.bodyLarge.font).
struct ColorScheme {
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it stays copyable
    // but cannot have signals. The macro ends in a private section, which is why the fields need
    // the public: below the properties.
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant)
    Q_PROPERTY(QColor background READ background)
    Q_PROPERTY(QColor onBackground READ onBackground)
public:
    // Read by ThemeData::isDark() and raisedSurface(), so a scheme built by hand must set it to
    // match its colours; left alone it counts as light.
    bool dark = false;
    // A default-built QColor is invalid, not black or transparent, so a scheme has no usable
    // colours until they are filled in.
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;
    // Left to the defaults derived from the others.
    QColor surfaceVariant() const { return surfaceContainerHighest; }
    // Computed at each read, so it follows surface and cannot drift from it. Its property has READ
    // and no MEMBER, so QML cannot write it.
    QColor background() const { return surface; }
    QColor onBackground() const { return onSurface; }

    // Compares the stored fields; the three derived colours follow from them and need no check.
    bool operator==(const ColorScheme&) const = default;
    static ColorScheme light();
    // Not called dark(), as in KivoraColors, because the field dark already takes that name in
    // this struct.
    static ColorScheme darkScheme();
    ColorScheme lerp(const ColorScheme& other, double t) const;
};

struct TypeColors {
    Q_GADGET
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor label MEMBER label)
    Q_PROPERTY(QColor container MEMBER container)
    Q_PROPERTY(QColor onContainer MEMBER onContainer)
public:
    QColor accent, label, container, onContainer;
    bool operator==(const TypeColors&) const = default;
    TypeColors lerp(const TypeColors& other, double t) const;
};

// Colours beyond the Material roles, one set per brightness. ThemeData carries a set beside the
// scheme, and ThemeQml also takes the set of the opposite brightness for toast icons.
struct KivoraColors {
    Q_GADGET
    Q_PROPERTY(QColor positive MEMBER positive)
    Q_PROPERTY(QColor positiveContainer MEMBER positiveContainer)
    Q_PROPERTY(QColor onPositiveContainer MEMBER onPositiveContainer)
    Q_PROPERTY(QColor negative MEMBER negative)
    Q_PROPERTY(QColor negativeContainer MEMBER negativeContainer)
    Q_PROPERTY(QColor onNegativeContainer MEMBER onNegativeContainer)
    Q_PROPERTY(QColor overdue MEMBER overdue)
    Q_PROPERTY(QColor overdueContainer MEMBER overdueContainer)
    Q_PROPERTY(QColor onOverdueContainer MEMBER onOverdueContainer)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor warningContainer MEMBER warningContainer)
    Q_PROPERTY(QColor onWarningContainer MEMBER onWarningContainer)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(QColor onHero MEMBER onHero)
    Q_PROPERTY(QColor onHeroMuted MEMBER onHeroMuted)
    Q_PROPERTY(QColor shimmerBase MEMBER shimmerBase)
    Q_PROPERTY(QColor shimmerHighlight MEMBER shimmerHighlight)
    Q_PROPERTY(QList<QColor> heroGradient MEMBER heroGradient)
    Q_PROPERTY(QColor heroStart READ heroStart)
    Q_PROPERTY(QColor heroEnd READ heroEnd)
    Q_PROPERTY(TypeColors oneTime MEMBER oneTime)
    Q_PROPERTY(TypeColors open MEMBER open)
    Q_PROPERTY(TypeColors installment MEMBER installment)
public:
    QColor positive, positiveContainer, onPositiveContainer;
    QColor negative, negativeContainer, onNegativeContainer;
    QColor overdue, overdueContainer, onOverdueContainer;
    QColor warning, warningContainer, onWarningContainer;
    QColor card, cardBorder;
    QList<QColor> heroGradient;  // two stops: top start, bottom end
    QColor onHero, onHeroMuted, shimmerBase, shimmerHighlight;
    TypeColors oneTime, open, installment;

    bool operator==(const KivoraColors&) const = default;
    static KivoraColors light();
    static KivoraColors dark();
    // Without another set: this set unchanged; otherwise every colour mixed per channel (t = 0 here, 1 there).
    KivoraColors lerp(const std::optional<KivoraColors>& other, double t) const;
    // value() returns an invalid QColor where at() would assert, so a set with an empty gradient,
    // such as a default-built one, can still be read. With one stop, heroStart() gives it and
    // heroEnd() is invalid.
    QColor heroStart() const { return heroGradient.value(0); }
    QColor heroEnd() const { return heroGradient.value(1); }
};

// One entry of the type scale. A QFont carries neither colour nor line height, so QML has to take
// those two from the style next to the font.
struct TextStyle {
    Q_GADGET
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(QFont boldFont READ boldFont)
public:
    qreal size = 0;
    int weight = 400;
    qreal lineHeight = 1;  // a multiple of the size
    QColor color;
    bool operator==(const TextStyle&) const = default;
    // "Rabar" first, "Vazirmatn" as the fallback, letter spacing 0.
    QFont font() const;
    // The same font in bold, for emphasis inside a text of this style.
    QFont boldFont() const;
};

// The fifteen Material text styles: five roles in three sizes each. A style holds its own colour,
// so a theme of the other brightness needs its own TextTheme, built from that brightness's
// colours.
struct TextTheme {
    Q_GADGET
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)
public:
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
    bool operator==(const TextTheme&) const = default;
};

// Order is preference: ThemeQml::fontFamily() returns the first family that is installed and
// otherwise falls back on the first entry, so the list must not be empty. inline gives the whole
// program one list instead of one per source file.
inline const QStringList kFontFamilies = {QStringLiteral("Rabar"), QStringLiteral("Vazirmatn")};

// The type scale in the main colour; bodySmall in the muted colour.
TextTheme buildTextTheme(const QColor& main, const QColor& muted);

// Part of the theme's own data and not a gadget, so QML does not see it; what QML reads is
// ScrollbarStyle in ThemeComponents.
struct ScrollbarSettings {
    bool thumbAlwaysVisible = false;
    qreal thickness = 0;  // 0: the component's default
    bool interactive = true;
    qreal radius = 0;
    bool operator==(const ScrollbarSettings&) const = default;
};

// The unit that is stored, compared and handed around. It is no gadget: ThemeQml exposes scheme,
// colors and text as separate properties. scheme and colors must be of the same brightness, since
// isDark() looks only at the scheme and raisedSurface() picks from one or the other by that flag.
struct ThemeData {
    ColorScheme scheme;
    KivoraColors colors;
    TextTheme text;
    bool compactDensity = false;
    ScrollbarSettings scrollbar;
    // Code points are plain ints, the type ThemeQml::glyph() takes to turn one into text.
    int iconBack = Icon::ArrowLeft;  // arrow-left of the icon font (mirrored right to left)
    int iconClose = Icon::Close;

    bool isDark() const { return scheme.dark; }
    // The colour of sheets, dialogs, menus and date pickers: card when light, surfaceContainerHigh when dark.
    QColor raisedSurface() const { return scheme.dark ? scheme.surfaceContainerHigh : colors.card; }
    // The per-component settings, resolved to values, as QML reads them (Theme.components.card.radius).
    ThemeComponents components() const;
    bool operator==(const ThemeData&) const = default;
};

class AppTheme {
public:
    static ThemeData light();
    static ThemeData dark();
    static ThemeData build(const ColorScheme& scheme, const KivoraColors& colors);
};

// Compact density and an always-visible, draggable scrollbar 8 thick with radius 4.
ThemeData desktopTheme(ThemeData theme);
