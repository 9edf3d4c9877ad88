#include "app/core/theme/app_theme.h"

#include <cmath>

QColor lerpColor(const QColor& a, const QColor& b, double t) {
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

namespace {
QColor alpha(QColor c, double opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}
}  // namespace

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
    s.inverseSurface = argb(0xFF2F3033), s.onInverseSurface = argb(0xFFF1F0F4), s.inversePrimary = argb(0xFF9DCAFF);
    s.surfaceTint = argb(0x00000000);
    return s;
}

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

#define KIVORA_SCHEME_ROLES(X)                                                                                        \
    X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer) X(secondary) X(onSecondary)                    \
    X(secondaryContainer) X(onSecondaryContainer) X(tertiary) X(onTertiary) X(tertiaryContainer)                     \
    X(onTertiaryContainer) X(error) X(onError) X(errorContainer) X(onErrorContainer) X(surface) X(onSurface)         \
    X(surfaceDim) X(surfaceBright) X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer)              \
    X(surfaceContainerHigh) X(surfaceContainerHighest) X(onSurfaceVariant) X(outline) X(outlineVariant) X(shadow)    \
    X(scrim) X(inverseSurface) X(onInverseSurface) X(inversePrimary) X(surfaceTint)

#define KIVORA_SET_COLORS(X)                                                                                          \
    X(positive) X(positiveContainer) X(onPositiveContainer) X(negative) X(negativeContainer) X(onNegativeContainer)  \
    X(overdue) X(overdueContainer) X(onOverdueContainer) X(warning) X(warningContainer) X(onWarningContainer)        \
    X(card) X(cardBorder) X(onHero) X(onHeroMuted) X(shimmerBase) X(shimmerHighlight)

ColorScheme ColorScheme::lerp(const ColorScheme& o, double t) const {
    ColorScheme s;
    s.dark = t < 0.5 ? dark : o.dark;
#define X(f) s.f = lerpColor(f, o.f, t);
    KIVORA_SCHEME_ROLES(X)
#undef X
    return s;
}

QVariantMap ColorScheme::toMap() const {
    QVariantMap m;
#define X(f) m.insert(QStringLiteral(#f), f);
    KIVORA_SCHEME_ROLES(X)
#undef X
    m.insert(QStringLiteral("surfaceVariant"), surfaceVariant());
    m.insert(QStringLiteral("background"), background());
    m.insert(QStringLiteral("onBackground"), onBackground());
    return m;
}

TypeColors TypeColors::lerp(const TypeColors& o, double t) const {
    return {lerpColor(accent, o.accent, t), lerpColor(label, o.label, t), lerpColor(container, o.container, t),
            lerpColor(onContainer, o.onContainer, t)};
}

QVariantMap TypeColors::toMap() const {
    return {{QStringLiteral("accent"), accent},
            {QStringLiteral("label"), label},
            {QStringLiteral("container"), container},
            {QStringLiteral("onContainer"), onContainer}};
}

KivoraColors KivoraColors::light() {
    KivoraColors c;
    c.positive = argb(0xFF15803D), c.positiveContainer = argb(0xFFE2F5E9), c.onPositiveContainer = argb(0xFF0B4A24);
    c.negative = argb(0xFFC0342C), c.negativeContainer = argb(0xFFFCE6E4), c.onNegativeContainer = argb(0xFF5C0F0B);
    c.overdue = argb(0xFFDC2626), c.overdueContainer = argb(0xFFFEE2E2), c.onOverdueContainer = argb(0xFF7F1D1D);
    c.warning = argb(0xFFA16207), c.warningContainer = argb(0xFFFEF9C3), c.onWarningContainer = argb(0xFF713F12);
    c.card = argb(0xFFFFFFFF), c.cardBorder = argb(0xFFE3E7ED);
    c.heroGradient = {argb(0xFF003C67), argb(0xFF0A4F82)};
    c.onHero = argb(0xFFFFFFFF), c.onHeroMuted = argb(0xFFD6E6F5);
    c.shimmerBase = argb(0xFFE8EBF0), c.shimmerHighlight = argb(0xFFF6F8FB);
    c.oneTime = {argb(0xFF16A34A), argb(0xFF15803D), argb(0xFFDCFCE7), argb(0xFF14532D)};
    c.open = {argb(0xFF0284C7), argb(0xFF0369A1), argb(0xFFE0F2FE), argb(0xFF0C4A6E)};
    c.installment = {argb(0xFFEA580C), argb(0xFFC2410C), argb(0xFFFFEDD5), argb(0xFF7C2D12)};
    return c;
}

KivoraColors KivoraColors::dark() {
    KivoraColors c;
    c.positive = argb(0xFF4ADE80), c.positiveContainer = argb(0xFF052E16), c.onPositiveContainer = argb(0xFFBBF7D0);
    c.negative = argb(0xFFF87171), c.negativeContainer = argb(0xFF450A0A), c.onNegativeContainer = argb(0xFFFECACA);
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
    if (!other) return *this;
    const KivoraColors& o = *other;
    KivoraColors c;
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

QVariantMap KivoraColors::toMap() const {
    QVariantMap m;
#define X(f) m.insert(QStringLiteral(#f), f);
    KIVORA_SET_COLORS(X)
#undef X
    m.insert(QStringLiteral("heroGradient"), QVariantList{heroGradient.value(0), heroGradient.value(1)});
    m.insert(QStringLiteral("heroStart"), heroGradient.value(0));
    m.insert(QStringLiteral("heroEnd"), heroGradient.value(1));
    m.insert(QStringLiteral("oneTime"), oneTime.toMap());
    m.insert(QStringLiteral("open"), open.toMap());
    m.insert(QStringLiteral("installment"), installment.toMap());
    return m;
}

QFont TextStyle::font() const {
    QFont f;
    f.setFamilies(kFontFamilies);
    f.setPixelSize(int(std::lround(size)));
    f.setWeight(QFont::Weight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

QVariantMap TextStyle::toMap() const {
    QFont f = font();
    QFont bold = f;
    bold.setWeight(QFont::Bold);
    return {{QStringLiteral("font"), f},
            {QStringLiteral("boldFont"), bold},
            {QStringLiteral("size"), size},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("lineHeight"), lineHeight},
            {QStringLiteral("color"), color}};
}

#define KIVORA_TEXT_STYLES(X)                                                                                        \
    X(displayLarge) X(displayMedium) X(displaySmall) X(headlineLarge) X(headlineMedium) X(headlineSmall)           \
    X(titleLarge) X(titleMedium) X(titleSmall) X(bodyLarge) X(bodyMedium) X(bodySmall) X(labelLarge)               \
    X(labelMedium) X(labelSmall)

QVariantMap TextTheme::toMap() const {
    QVariantMap m;
#define X(f) m.insert(QStringLiteral(#f), f.toMap());
    KIVORA_TEXT_STYLES(X)
#undef X
    return m;
}

TextTheme buildTextTheme(const QColor& main, const QColor& muted) {
    const int bold = 700, regular = 400;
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

ThemeData AppTheme::build(const ColorScheme& scheme, const KivoraColors& colors) {
    ThemeData t;
    t.scheme = scheme;
    t.colors = colors;
    t.text = buildTextTheme(scheme.onSurface, scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
    return t;
}

ThemeData AppTheme::light() { return build(ColorScheme::light(), KivoraColors::light()); }
ThemeData AppTheme::dark() { return build(ColorScheme::darkScheme(), KivoraColors::dark()); }

ThemeData desktopTheme(ThemeData theme) {
    theme.compactDensity = true;
    theme.scrollbar = {true, 8, true, 4};
    return theme;
}

QVariantMap ThemeData::components() const {
    const ColorScheme& s = scheme;
    const KivoraColors& k = colors;
    const bool dark = s.dark;
    const QColor raised = raisedSurface();
    auto font = [](const TextStyle& st) { return QVariant(st.font()); };
    QVariantMap m;
    m[QStringLiteral("appBar")] = QVariantMap{{"background", s.surface}, {"foreground", s.onSurface}, {"elevation", 0},
                                              {"iconSize", 24}, {"iconColor", s.onSurface}, {"centerTitle", true},
                                              {"titleFont", font(text.titleMedium)}};
    m[QStringLiteral("card")] = QVariantMap{{"color", k.card}, {"elevation", 0}, {"margin", 0}, {"radius", 16},
                                            {"borderWidth", 1}, {"borderColor", k.cardBorder}};
    m[QStringLiteral("fab")] = QVariantMap{{"background", s.primary}, {"foreground", s.onPrimary}, {"elevation", 0},
                                           {"radius", 16}, {"borderWidth", 3}, {"borderColor", s.surface},
                                           {"labelFont", font(text.labelLarge)}};
    m[QStringLiteral("filledButton")] = QVariantMap{
        {"minWidth", 64}, {"minHeight", 56}, {"radius", 14}, {"font", font(text.labelLarge)}, {"elevation", 0},
        {"background", s.primary}, {"foreground", s.onPrimary},
        {"disabledBackground", alpha(s.onSurface, 0.08)}, {"disabledForeground", alpha(s.onSurface, 0.38)}};
    m[QStringLiteral("outlinedButton")] = QVariantMap{
        {"background", k.card}, {"foreground", s.onSurface}, {"minWidth", 64}, {"minHeight", 56}, {"radius", 14},
        {"font", font(text.labelLarge)}, {"borderColor", dark ? s.outlineVariant : argb(0xFFD5DDE3)}};
    m[QStringLiteral("textButton")] = QVariantMap{{"minWidth", 48}, {"minHeight", 48}, {"radius", 14},
                                                  {"font", font(text.labelLarge)}, {"padding", 12},
                                                  {"foreground", s.primary}};
    m[QStringLiteral("iconButton")] = QVariantMap{{"minWidth", 48}, {"minHeight", 48}};
    m[QStringLiteral("input")] = QVariantMap{
        {"fill", dark ? s.surfaceContainerLow : k.card}, {"paddingH", 16}, {"paddingV", 18},
        {"border", k.cardBorder}, {"enabledBorder", dark ? argb(0xFF3F3F46) : argb(0xFFD9E0E6)},
        {"focusedBorder", s.primary}, {"focusedBorderWidth", 1.6}, {"radius", 14}, {"errorBorder", s.error},
        {"disabledBorder", s.outlineVariant}, {"labelFont", font(text.bodyLarge)}, {"labelColor", s.onSurfaceVariant},
        {"floatingLabelFont", font(text.bodyMedium)}, {"floatingLabelErrorColor", s.error},
        {"floatingLabelFocusedColor", s.primary}, {"floatingLabelColor", s.onSurfaceVariant},
        {"helperFont", font(text.bodySmall)}, {"helperMaxLines", 3}, {"hintFont", font(text.bodyLarge)},
        {"hintColor", alpha(s.onSurfaceVariant, 0.7)}, {"errorFont", font(text.bodySmall)}, {"errorColor", s.error},
        {"errorMaxLines", 3}, {"iconColor", s.onSurfaceVariant}};
    m[QStringLiteral("bottomSheet")] = QVariantMap{{"background", raised}, {"topRadius", 24},
                                                   {"handleColor", alpha(s.outline, 0.4)}, {"handleWidth", 36},
                                                   {"handleHeight", 4}};
    m[QStringLiteral("dialog")] = QVariantMap{{"background", raised}, {"radius", 24}};
    m[QStringLiteral("popupMenu")] = QVariantMap{{"background", raised}, {"radius", 16}};
    m[QStringLiteral("datePicker")] = QVariantMap{{"background", raised}, {"radius", 24}, {"headerForeground", s.onSurface},
                                                  {"todayBorder", s.primary}, {"rangeBackground", s.surface},
                                                  {"rangeSelection", alpha(s.primary, 0.16)}, {"divider", k.cardBorder}};
    m[QStringLiteral("snackBar")] = QVariantMap{{"background", s.inverseSurface}, {"font", font(text.bodyMedium)},
                                                {"foreground", s.onInverseSurface}, {"elevation", 0}, {"radius", 14},
                                                {"inset", 16}};
    m[QStringLiteral("divider")] = QVariantMap{{"color", k.cardBorder}, {"space", 1}, {"thickness", 1}};
    m[QStringLiteral("listTile")] = QVariantMap{{"iconColor", s.onSurfaceVariant}, {"titleFont", font(text.bodyLarge)},
                                                {"subtitleFont", font(text.bodySmall)}, {"paddingH", 16},
                                                {"paddingV", 12}, {"minHeight", 56}};
    m[QStringLiteral("switch")] = QVariantMap{{"selectedTrackOutline", QColor(Qt::transparent)},
                                              {"trackOutline", alpha(s.outline, 0.5)}};
    m[QStringLiteral("chip")] = QVariantMap{{"background", alpha(s.primaryContainer, 0.5)}, {"paddingH", 8},
                                            {"paddingV", 6}, {"border", alpha(s.primary, 0.35)},
                                            {"font", font(text.labelMedium)}, {"foreground", s.onPrimaryContainer}};
    m[QStringLiteral("progress")] = QVariantMap{{"color", s.primary}, {"track", alpha(s.primary, 0.12)},
                                                {"minHeight", 6}, {"radius", 3}};
    m[QStringLiteral("tooltip")] = QVariantMap{{"background", s.inverseSurface}, {"radius", 12},
                                               {"font", font(text.bodySmall)}, {"foreground", s.onInverseSurface}};
    QVariantList shadows;
    if (!dark) {
        shadows.append(QVariantMap{{"color", argb(0x0A0F1B26)}, {"offsetX", 0}, {"offsetY", 2}, {"blur", 12}});
        shadows.append(QVariantMap{{"color", argb(0x050F1B26)}, {"offsetX", 0}, {"offsetY", 1}, {"blur", 2}});
    }
    m[QStringLiteral("tabBar")] = QVariantMap{{"indicator", k.card}, {"indicatorRadius", 10}, {"shadows", shadows},
                                              {"selected", s.onSurface}, {"unselected", s.onSurfaceVariant},
                                              {"font", font(text.labelLarge)}};
    m[QStringLiteral("scrollbar")] = QVariantMap{{"alwaysVisible", scrollbar.thumbAlwaysVisible},
                                                 {"thickness", scrollbar.thickness}, {"interactive", scrollbar.interactive},
                                                 {"radius", scrollbar.radius}};
    // The shell's sidebar, bottom bar, top bar, account menu and search box. The selected colour is opaque (the
    // tinted container over the bar) so that a badge on a selected row can be ringed in the row's own colour.
    const QColor selected = lerpColor(k.card, s.primaryContainer, 0.8);
    m[QStringLiteral("navigation")] = QVariantMap{
        {"bar", k.card}, {"divider", k.cardBorder}, {"selected", selected}, {"selectedForeground", s.primary},
        {"foreground", s.onSurfaceVariant}, {"hover", alpha(s.onSurface, 0.06)}, {"pressed", alpha(s.onSurface, 0.1)},
        {"selectedHover", alpha(s.primary, 0.08)}, {"focusRing", s.primary}, {"newDebt", s.primary},
        {"newDebtHover", s.primary.lighter(110)}, {"onNewDebt", s.onPrimary}, {"newDebtShadow", alpha(s.primary, 0.25)},
        {"logo", dark ? s.onSurface : s.primary}, {"onLogo", dark ? s.surface : s.onPrimary},
        {"avatar", s.primaryContainer}, {"onAvatar", s.onPrimaryContainer}, {"danger", s.error},
        {"menu", raised}, {"menuBorder", k.cardBorder}, {"panelShadow", alpha(s.shadow, 0.12)},
        {"searchFill", dark ? s.surfaceContainerLow : s.surface},
        {"searchBorder", dark ? argb(0xFF3F3F46) : argb(0xFFD9E0E6)}, {"searchFocusBorder", s.primary},
        {"searchHint", alpha(s.onSurfaceVariant, 0.7)}, {"selection", alpha(s.primary, 0.3)},
        {"progressTrack", alpha(s.primary, 0.12)}, {"debtIcon", k.oneTime.label}};
    m[QStringLiteral("icons")] = QVariantMap{{"back", iconBack}, {"close", iconClose}, {"size", 24}};
    return m;
}
