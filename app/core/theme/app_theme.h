#pragma once
// The app's one look in two brightnesses: the colour schemes (Material Design 3 roles), the app's own colour set
// KivoraColors, the type scale, and the settings of our own styled components.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// Colours are ARGB, alpha first.
inline QColor argb(quint32 v) { return QColor::fromRgba(v); }
QColor lerpColor(const QColor& a, const QColor& b, double t);

struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;
    // Left to the defaults derived from the others.
    QColor surfaceVariant() const { return surfaceContainerHighest; }
    QColor background() const { return surface; }
    QColor onBackground() const { return onSurface; }

    bool operator==(const ColorScheme&) const = default;
    static ColorScheme light();
    static ColorScheme darkScheme();
    ColorScheme lerp(const ColorScheme& other, double t) const;
    QVariantMap toMap() const;
};

struct TypeColors {
    QColor accent, label, container, onContainer;
    bool operator==(const TypeColors&) const = default;
    TypeColors lerp(const TypeColors& other, double t) const;
    QVariantMap toMap() const;
};

struct KivoraColors {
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
    QVariantMap toMap() const;
};

struct TextStyle {
    qreal size = 0;
    int weight = 400;
    qreal lineHeight = 1;  // a multiple of the size
    QColor color;
    bool operator==(const TextStyle&) const = default;
    // "Rabar" first, "Vazirmatn" as the fallback, letter spacing 0.
    QFont font() const;
    QVariantMap toMap() const;
};

struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
    bool operator==(const TextTheme&) const = default;
    QVariantMap toMap() const;
};

inline const QStringList kFontFamilies = {QStringLiteral("Rabar"), QStringLiteral("Vazirmatn")};

// The type scale in the main colour; bodySmall in the muted colour.
TextTheme buildTextTheme(const QColor& main, const QColor& muted);

struct ScrollbarSettings {
    bool thumbAlwaysVisible = false;
    qreal thickness = 0;  // 0: the component's default
    bool interactive = true;
    qreal radius = 0;
    bool operator==(const ScrollbarSettings&) const = default;
};

struct ThemeData {
    ColorScheme scheme;
    KivoraColors colors;
    TextTheme text;
    bool compactDensity = false;
    ScrollbarSettings scrollbar;
    int iconBack = 0xF004D;  // arrow-left of the icon font (mirrored right to left)
    int iconClose = 0xF0156;  // close

    bool isDark() const { return scheme.dark; }
    // The colour of sheets, dialogs, menus and date pickers: card when light, surfaceContainerHigh when dark.
    QColor raisedSurface() const { return scheme.dark ? scheme.surfaceContainerHigh : colors.card; }
    // The per-component settings, resolved to values, as QML reads them (Theme.components.card.radius).
    QVariantMap components() const;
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
