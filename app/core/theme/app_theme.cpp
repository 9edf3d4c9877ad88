/*
 * Builds the light and dark themes from fixed palettes and derives the look of each component from
 * them. AppTheme::build joins a ColorScheme, a KivoraColors and a text theme made from the
 * scheme's text colours; desktopTheme then adjusts density and scrollbar. ThemeData::components()
 * turns that data into ready fonts, sizes and colours. The lerp methods blend two palettes role by
 * role through lerpColor, driven by the macro lists of role names, so those lists have to follow
 * the fields.
 */
#include "app/core/theme/app_theme.h"

#include <cmath>

// Mixes the four 8-bit channels separately, alpha included, and rounds halves away from zero: 10
// to 20 at t = 0.25 is 12.5, so 13. Keep t within 0 to 1, since beyond it a channel can leave 0 to
// 255, which makes the QColor invalid.
QColor lerpColor(const QColor& a, const QColor& b, double t) {
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

namespace {
// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with opacity
// 0.4 ends at 0.2. For an opaque colour the result is simply the opacity.
QColor alpha(QColor c, double opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}
}  // namespace

// The container surfaces step from white down to darker greys as their level rises; the dark
// scheme steps the other way, from near black to lighter.
ColorScheme ColorScheme::light() {
    ColorScheme s;
    s.dark = false;
    s.primary = argb(0xFF003C67), s.onPrimary = argb(0xFFFFFFFF), s.primaryContainer = argb(0xFFD1E4FF);
    s.onPrimaryContainer = argb(0xFF001D35);
    s.secondary = argb(0xFF535F70), s.onSecondary = argb(0xFFFFFFFF), s.secondaryContainer = argb(0xFFD6E4F7);
    s.onSecondaryContainer = argb(0xFF0F1C2B);
    s.tertiary = argb(0xFF6A5778), s.onTertiary = argb(0xFFFFFFFF), s.tertiaryContainer = argb(0xFFF2DAFF);
    s.onTertiaryContainer = argb(0xFF251432);
    s.error = argb(0xFFC0342C), s.onError = argb(0xFFFFFFFF), s.errorContainer = argb(0xFFFCE6E4);
    s.onErrorContainer = argb(0xFF5C0F0B);
    s.surface = argb(0xFFF6F8FB), s.onSurface = argb(0xFF1A1C1E), s.surfaceDim = argb(0xFFD9DCE1);
    s.surfaceBright = argb(0xFFFFFFFF);
    s.surfaceContainerLowest = argb(0xFFFFFFFF), s.surfaceContainerLow = argb(0xFFFFFFFF);
    s.surfaceContainer = argb(0xFFEEF1F6), s.surfaceContainerHigh = argb(0xFFE8EBF0);
    s.surfaceContainerHighest = argb(0xFFE1E5EB);
    s.onSurfaceVariant = argb(0xFF5A5F66), s.outline = argb(0xFF73777F), s.outlineVariant = argb(0xFFDFE2EB);
    s.shadow = argb(0xFF000000), s.scrim = argb(0xFF000000);
    // inversePrimary is the dark scheme's primary, and the dark scheme's inversePrimary is this
    // one's primary, so a change to either primary belongs in both places.
    s.inverseSurface = argb(0xFF2F3033), s.onInverseSurface = argb(0xFFF1F0F4), s.inversePrimary = argb(0xFF9DCAFF);
    // All four channels are zero, alpha too, so the tint is fully transparent.
    s.surfaceTint = argb(0x00000000);
    return s;
}

// Cannot be called dark() like its KivoraColors counterpart, because the scheme already has a data
// member named dark.
ColorScheme ColorScheme::darkScheme() {
    ColorScheme s;
    s.dark = true;
    s.primary = argb(0xFF9DCAFF), s.onPrimary = argb(0xFF003257), s.primaryContainer = argb(0xFF00497C);
    s.onPrimaryContainer = argb(0xFFD1E4FF);
    s.secondary = argb(0xFFD4D4D8), s.onSecondary = argb(0xFF18181B), s.secondaryContainer = argb(0xFF3F3F46);
    s.onSecondaryContainer = argb(0xFFF4F4F5);
    s.tertiary = argb(0xFFD6BEE5), s.onTertiary = argb(0xFF3B2948), s.tertiaryContainer = argb(0xFF524060);
    s.onTertiaryContainer = argb(0xFFF2DAFF);
    s.error = argb(0xFFF87171), s.onError = argb(0xFF450A0A), s.errorContainer = argb(0xFF450A0A);
    s.onErrorContainer = argb(0xFFFECACA);
    s.surface = argb(0xFF09090B), s.onSurface = argb(0xFFFAFAFA), s.surfaceDim = argb(0xFF09090B);
    s.surfaceBright = argb(0xFF3F3F46);
    s.surfaceContainerLowest = argb(0xFF09090B), s.surfaceContainerLow = argb(0xFF18181B);
    s.surfaceContainer = argb(0xFF1F1F23), s.surfaceContainerHigh = argb(0xFF27272A);
    s.surfaceContainerHighest = argb(0xFF37373D);
    s.onSurfaceVariant = argb(0xFFA1A1AA), s.outline = argb(0xFF71717A), s.outlineVariant = argb(0xFF27272A);
    s.shadow = argb(0xFF000000), s.scrim = argb(0xFF000000);
    s.inverseSurface = argb(0xFFF4F4F5), s.onInverseSurface = argb(0xFF18181B), s.inversePrimary = argb(0xFF003C67);
    s.surfaceTint = argb(0x00000000);
    return s;
}

// clang-format off
#define KIVORA_SCHEME_ROLES(X)                                                                                        \
    X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer) X(secondary) X(onSecondary)                    \
    X(secondaryContainer) X(onSecondaryContainer) X(tertiary) X(onTertiary) X(tertiaryContainer)                     \
    X(onTertiaryContainer) X(error) X(onError) X(errorContainer) X(onErrorContainer) X(surface) X(onSurface)         \
    X(surfaceDim) X(surfaceBright) X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer)              \
    X(surfaceContainerHigh) X(surfaceContainerHighest) X(onSurfaceVariant) X(outline) X(outlineVariant) X(shadow)    \
    X(scrim) X(inverseSurface) X(onInverseSurface) X(inversePrimary) X(surfaceTint)
// clang-format on

// clang-format off
#define KIVORA_SET_COLORS(X)                                                                                          \
    X(positive) X(positiveContainer) X(onPositiveContainer) X(negative) X(negativeContainer) X(onNegativeContainer)  \
    X(overdue) X(overdueContainer) X(onOverdueContainer) X(warning) X(warningContainer) X(onWarningContainer)        \
    X(card) X(cardBorder) X(onHero) X(onHeroMuted) X(shimmerBase) X(shimmerHighlight)
// clang-format on

ColorScheme ColorScheme::lerp(const ColorScheme& o, double t) const {
    ColorScheme s;
    // A flag cannot be blended, so it flips halfway: t = 0.49 keeps this scheme's value, t = 0.5
    // takes the other's.
    s.dark = t < 0.5 ? dark : o.dark;
// Expands to one assignment per name in KIVORA_SCHEME_ROLES. A role missing from that list would
// keep its default value in every blended scheme, with no compile error. X is undefined afterwards
// so that the next lerp can define its own.
#define X(f) s.f = lerpColor(f, o.f, t);
    KIVORA_SCHEME_ROLES(X)
#undef X
    return s;
}

// The result is filled by position: accent, label, container, onContainer. The four-colour lists
// in the palettes below use the same order.
TypeColors TypeColors::lerp(const TypeColors& o, double t) const {
    return {lerpColor(accent, o.accent, t), lerpColor(label, o.label, t), lerpColor(container, o.container, t),
            lerpColor(onContainer, o.onContainer, t)};
}

KivoraColors KivoraColors::light() {
    KivoraColors c;
    c.positive = argb(0xFF15803D), c.positiveContainer = argb(0xFFE2F5E9), c.onPositiveContainer = argb(0xFF0B4A24);
    // These three equal the scheme's error, errorContainer and onErrorContainer, in the dark
    // palette as well; changing one side alone makes losses and errors differ in colour.
    c.negative = argb(0xFFC0342C), c.negativeContainer = argb(0xFFFCE6E4), c.onNegativeContainer = argb(0xFF5C0F0B);
    c.overdue = argb(0xFFDC2626), c.overdueContainer = argb(0xFFFEE2E2), c.onOverdueContainer = argb(0xFF7F1D1D);
    c.warning = argb(0xFFA16207), c.warningContainer = argb(0xFFFEF9C3), c.onWarningContainer = argb(0xFF713F12);
    c.card = argb(0xFFFFFFFF), c.cardBorder = argb(0xFFE3E7ED);
    // Exactly two stops, which is what lerp blends.
    c.heroGradient = {argb(0xFF003C67), argb(0xFF0A4F82)};
    c.onHero = argb(0xFFFFFFFF), c.onHeroMuted = argb(0xFFD6E6F5);
    c.shimmerBase = argb(0xFFE8EBF0), c.shimmerHighlight = argb(0xFFF6F8FB);
    // In the light palette the label is a darker shade than the accent; the dark palette uses one
    // colour for both.
    c.oneTime = {argb(0xFF16A34A), argb(0xFF15803D), argb(0xFFDCFCE7), argb(0xFF14532D)};
    c.open = {argb(0xFF0284C7), argb(0xFF0369A1), argb(0xFFE0F2FE), argb(0xFF0C4A6E)};
    c.installment = {argb(0xFFEA580C), argb(0xFFC2410C), argb(0xFFFFEDD5), argb(0xFF7C2D12)};
    return c;
}

KivoraColors KivoraColors::dark() {
    KivoraColors c;
    c.positive = argb(0xFF4ADE80), c.positiveContainer = argb(0xFF052E16), c.onPositiveContainer = argb(0xFFBBF7D0);
    c.negative = argb(0xFFF87171), c.negativeContainer = argb(0xFF450A0A), c.onNegativeContainer = argb(0xFFFECACA);
    // Overdue shares the colours of negative here, while the light palette gives it a red of its
    // own.
    c.overdue = argb(0xFFF87171), c.overdueContainer = argb(0xFF450A0A), c.onOverdueContainer = argb(0xFFFECACA);
    c.warning = argb(0xFFFACC15), c.warningContainer = argb(0xFF422006), c.onWarningContainer = argb(0xFFFEF08A);
    c.card = argb(0xFF18181B), c.cardBorder = argb(0xFF27272A);
    c.heroGradient = {argb(0xFF00497C), argb(0xFF002D4F)};
    c.onHero = argb(0xFFFFFFFF), c.onHeroMuted = argb(0xFFC9DEF5);
    c.shimmerBase = argb(0xFF27272A), c.shimmerHighlight = argb(0xFF3F3F46);
    c.oneTime = {argb(0xFF4ADE80), argb(0xFF4ADE80), argb(0xFF20382B), argb(0xFFBBF7D0)};
    c.open = {argb(0xFF38BDF8), argb(0xFF38BDF8), argb(0xFF1D323E), argb(0xFFBAE6FD)};
    c.installment = {argb(0xFFFB923C), argb(0xFFFB923C), argb(0xFF3C2C20), argb(0xFFFED7AA)};
    return c;
}

KivoraColors KivoraColors::lerp(const std::optional<KivoraColors>& other, double t) const {
    // With nothing to blend towards, the palette comes back unchanged whatever t is.
    if (!other) return *this;
    const KivoraColors& o = *other;
    KivoraColors c;
// Covers the plain colours only; the gradient and the three type colours are not in
// KIVORA_SET_COLORS and are blended by hand below. A new field has to go into one of the two
// places. The gradient is read with value(), which gives a default colour for a missing stop
// instead of reading past the end, and any third stop would be dropped.
#define X(f) c.f = lerpColor(f, o.f, t);
    KIVORA_SET_COLORS(X)
#undef X
    c.heroGradient = {lerpColor(heroGradient.value(0), o.heroGradient.value(0), t),
                      lerpColor(heroGradient.value(1), o.heroGradient.value(1), t)};
    c.oneTime = oneTime.lerp(o.oneTime, t);
    c.open = open.lerp(o.open, t);
    c.installment = installment.lerp(o.installment, t);
    return c;
}

// QFont takes whole pixels here, so fractional sizes are rounded: 15.5 becomes 16 and 13.5 becomes
// 14. Line height and colour are not part of a QFont, so whoever draws the text has to take them
// from the style.
QFont TextStyle::font() const {
    QFont f;
    f.setFamilies(kFontFamilies);
    f.setPixelSize(int(std::lround(size)));
    // The cast relies on the weights being on QFont's own scale, where 400 is Normal and 700 is
    // Bold.
    f.setWeight(QFont::Weight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

// Starts from font(), so family and rounded size stay the same and only the weight differs.
QFont TextStyle::boldFont() const {
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
}

// clang-format off
#define KIVORA_TEXT_STYLES(X)                                                                                        \
    X(displayLarge) X(displayMedium) X(displaySmall) X(headlineLarge) X(headlineMedium) X(headlineSmall)           \
    X(titleLarge) X(titleMedium) X(titleSmall) X(bodyLarge) X(bodyMedium) X(bodySmall) X(labelLarge)               \
    X(labelMedium) X(labelSmall)
// clang-format on

TextTheme buildTextTheme(const QColor& main, const QColor& muted) {
    const int bold = 700, regular = 400;
    // An invalid muted colour means none was given, and the main one is used. Only bodySmall takes
    // this colour.
    const QColor small = muted.isValid() ? muted : main;
    TextTheme t;
    t.displayLarge = {44, bold, 1.2, main};
    t.displayMedium = {36, bold, 1.2, main};
    t.displaySmall = {30, bold, 1.25, main};
    t.headlineLarge = {28, bold, 1.35, main};
    t.headlineMedium = {25, bold, 1.35, main};
    t.headlineSmall = {22, bold, 1.35, main};
    t.titleLarge = {20, bold, 1.4, main};
    t.titleMedium = {17, bold, 1.45, main};
    t.titleSmall = {15, bold, 1.45, main};
    t.bodyLarge = {17, regular, 1.55, main};
    t.bodyMedium = {15.5, regular, 1.55, main};
    t.bodySmall = {13.5, regular, 1.5, small};
    t.labelLarge = {16, bold, 1.3, main};
    t.labelMedium = {14, regular, 1.3, main};
    t.labelSmall = {12, regular, 1.3, main};
    return t;
}

// Sets only scheme, colours and text; density, scrollbar and icons keep the defaults of ThemeData
// until something such as desktopTheme changes them.
ThemeData AppTheme::build(const ColorScheme& scheme, const KivoraColors& colors) {
    ThemeData t;
    t.scheme = scheme;
    t.colors = colors;
    // The muted colour falls back to onSurface, so small text stays readable with a scheme that
    // leaves onSurfaceVariant unset.
    t.text = buildTextTheme(scheme.onSurface,
                            scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
    return t;
}

ThemeData AppTheme::light() { return build(ColorScheme::light(), KivoraColors::light()); }
ThemeData AppTheme::dark() { return build(ColorScheme::darkScheme(), KivoraColors::dark()); }

// Works on its own copy, so the caller's theme is unchanged and the returned one must be used.
ThemeData desktopTheme(ThemeData theme) {
    theme.compactDensity = true;
    theme.scrollbar = {true, 8, true, 4};
    return theme;
}

// Computes everything afresh from the current fields and stores nothing, so a result taken before
// the theme is changed or blended does not follow it. Several styles are filled by position, so
// reordering the fields of such a struct silently shifts values of like type.
ThemeComponents ThemeData::components() const {
    const ColorScheme& s = scheme;
    const KivoraColors& k = colors;
    const bool dark = s.dark;
    // One surface shared by sheets, dialogs, menus and the date picker, so that they match.
    const QColor raised = raisedSurface();
    ThemeComponents c;
    c.appBar = {s.surface, s.onSurface, 0, 24, s.onSurface, true, text.titleMedium.font()};
    c.card = {k.card, 0, 0, 16, 1, k.cardBorder};
    c.fab = {s.primary, s.onPrimary, 0, 16, 3, s.surface, text.labelLarge.font()};
    // Designated initialisers must follow the declaration order of the struct, and a field left
    // out keeps its default. The disabled colours are onSurface at 8% for the fill and 38% for the
    // label, so they follow the scheme.
    c.filledButton = {.minWidth = 64,
                      .minHeight = 56,
                      .radius = 14,
                      .font = text.labelLarge.font(),
                      .background = s.primary,
                      .foreground = s.onPrimary,
                      .disabledBackground = alpha(s.onSurface, 0.08),
                      .disabledForeground = alpha(s.onSurface, 0.38)};
    c.outlinedButton = {.minWidth = 64,
                        .minHeight = 56,
                        .radius = 14,
                        .font = text.labelLarge.font(),
                        .background = k.card,
                        .foreground = s.onSurface,
                        .borderColor = s.outline};  // 3:1 at least on the page and its fill
    c.textButton = {.minWidth = 48,
                    .minHeight = 48,
                    .radius = 14,
                    .font = text.labelLarge.font(),
                    .padding = 12,
                    .foreground = s.primary};
    c.iconButton = {.minWidth = 48, .minHeight = 48};
    // The enabled border is one of two fixed colours chosen by the dark flag. In a blended theme
    // it therefore jumps at t = 0.5, while the colours taken straight from the scheme change
    // gradually.
    c.input = {.fill = dark ? s.surfaceContainerLow : k.card,
               .paddingH = 16,
               .paddingV = 18,
               .border = k.cardBorder,
               .enabledBorder = dark ? argb(0xFF3F3F46) : argb(0xFFD9E0E6),
               .focusedBorder = s.primary,
               .focusedBorderWidth = 1.6,
               .radius = 14,
               .errorBorder = s.error,
               .disabledBorder = s.outlineVariant,
               .labelFont = text.bodyLarge.font(),
               .labelColor = s.onSurfaceVariant,
               .floatingLabelFont = text.bodyMedium.font(),
               .floatingLabelErrorColor = s.error,
               .floatingLabelFocusedColor = s.primary,
               .floatingLabelColor = s.onSurfaceVariant,
               .helperFont = text.bodySmall.font(),
               .helperMaxLines = 3,
               .hintFont = text.bodyLarge.font(),
               .hintColor = alpha(s.onSurfaceVariant, 0.7),
               .errorFont = text.bodySmall.font(),
               .errorColor = s.error,
               .errorMaxLines = 3,
               .iconColor = s.onSurfaceVariant};
    c.bottomSheet = {raised, 24, alpha(s.outline, 0.4), 36, 4};
    c.dialog = {raised, 24};
    c.popupMenu = {raised, 16};
    c.datePicker = {raised, 24, s.onSurface, s.primary, s.surface, alpha(s.primary, 0.16), k.cardBorder};
    // Uses the inverse pair, so the bar stands out from the page: dark on the light theme and
    // light on the dark one. The tooltip does the same.
    c.snackBar = {s.inverseSurface, text.bodyMedium.font(), s.onInverseSurface, 0, 14, 16};
    c.divider = {k.cardBorder, 1, 1};
    c.listTile = {s.onSurfaceVariant, text.bodyLarge.font(), text.bodySmall.font(), 16, 12, 56};
    c.switchStyle = {QColor(Qt::transparent), alpha(s.outline, 0.5)};
    // Fill and border are translucent, so the chip's final colour depends on what lies beneath it.
    c.chip = {
        alpha(s.primaryContainer, 0.5), 8, 6, alpha(s.primary, 0.35), text.labelMedium.font(), s.onPrimaryContainer};
    c.progress = {s.primary, alpha(s.primary, 0.12), 6, 3};
    c.tooltip = {s.inverseSurface, 12, text.bodySmall.font(), s.onInverseSurface};
    QList<ShadowStyle> shadows;
    // The list stays empty in the dark theme. In the light one the leading bytes 0x0A and 0x05 are
    // alpha, about 4% and 2%.
    if (!dark) shadows = {{argb(0x0A0F1B26), 0, 2, 12}, {argb(0x050F1B26), 0, 1, 2}};
    c.tabBar = {k.card, 10, shadows, s.onSurface, s.onSurfaceVariant, text.labelLarge.font()};
    // Passes on the theme's own scrollbar settings, which is how the values set by desktopTheme
    // reach the components.
    c.scrollbar = {scrollbar.thumbAlwaysVisible, scrollbar.thickness, scrollbar.interactive, scrollbar.radius};
    // The selected fill is mixed with lerpColor and not made translucent, so it stays opaque: in
    // the light theme white towards (209, 228, 255) at 0.8 gives (218, 233, 255). The hover and
    // pressed colours are translucent. The search border uses the same two fixed colours as the
    // input's enabled border, so change both together.
    c.navigation = {.bar = k.card,
                    .divider = k.cardBorder,
                    .selected = lerpColor(k.card, s.primaryContainer, 0.8),
                    .selectedForeground = s.primary,
                    .foreground = s.onSurfaceVariant,
                    .hover = alpha(s.onSurface, 0.06),
                    .pressed = alpha(s.onSurface, 0.1),
                    .selectedHover = alpha(s.primary, 0.08),
                    .focusRing = s.primary,
                    .newDebt = s.primary,
                    .newDebtHover = s.primary.lighter(110),
                    .onNewDebt = s.onPrimary,
                    .newDebtShadow = alpha(s.primary, 0.25),
                    .logo = dark ? s.onSurface : s.primary,
                    .onLogo = dark ? s.surface : s.onPrimary,
                    .avatar = s.primaryContainer,
                    .onAvatar = s.onPrimaryContainer,
                    .danger = s.error,
                    .menu = raised,
                    .menuBorder = k.cardBorder,
                    .panelShadow = alpha(s.shadow, 0.12),
                    .searchFill = dark ? s.surfaceContainerLow : s.surface,
                    .searchBorder = dark ? argb(0xFF3F3F46) : argb(0xFFD9E0E6),
                    .searchFocusBorder = s.primary,
                    .searchHint = alpha(s.onSurfaceVariant, 0.7),
                    .selection = alpha(s.primary, 0.3),
                    .progressTrack = alpha(s.primary, 0.12),
                    .debtIcon = k.oneTime.label};
    // The count bubble: bold label type at 10.5 (small) and 11.5, rounded as the type scale rounds.
    auto badgeFont = [this](int pixels) {
        // Takes the family from labelSmall, then overrides its size and its regular weight.
        QFont f = text.labelSmall.font();
        f.setPixelSize(pixels);
        f.setWeight(QFont::Bold);
        return f;
    };
    // The larger font comes first: 11.5 rounds to 12, and the small bubble's 10.5 to 11.
    c.countBadge = {s.error, s.onError, badgeFont(12), badgeFont(11)};
    c.icons = {iconBack, iconClose, 24};
    return c;
}
