/*
 * Maps the reports' money directions to tones and icons, and those to theme colours and glyphs.
 * Views work in two steps: a flow, side or balance first becomes a ReportTone and a ReportIcon,
 * then reportToneColor and reportIconGlyph resolve these. Only the second step knows the theme and
 * the icon font.
 */
#include "app/features/reports/presentation/report_tones.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"

QColor reportToneColor(const ThemeData& theme, ReportTone tone) {
    switch (tone) {
    case ReportTone::normal: return theme.scheme.onSurface;
    case ReportTone::muted:
        // A QColor that was never set is invalid, so a theme without this colour falls back to the
        // normal text colour.
        return theme.scheme.onSurfaceVariant.isValid() ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface;
    case ReportTone::positive: return theme.colors.positive;
    case ReportTone::negative: return theme.colors.negative;
    case ReportTone::overdue: return theme.colors.overdue;
    case ReportTone::waiting: return theme.colors.warning;
    }
    return theme.scheme.onSurface;
}

char32_t reportIconGlyph(ReportIcon icon) {
    switch (icon) {
    case ReportIcon::none: return 0;
    case ReportIcon::moneyIn: return Icon::ArrowBottomLeftThick;
    case ReportIcon::moneyOut: return Icon::ArrowTopRightThick;
    case ReportIcon::settled: return Icon::CheckCircleOutline;
    case ReportIcon::waiting: return Icon::TimerSand;
    case ReportIcon::discount: return Icon::TagOutline;
    case ReportIcon::openLine: return Icon::CheckboxBlankCircleOutline;
    }
    return 0;
}

ReportIcon flowIcon(reports::ReportFlow flow) {
    // Only received counts as money in; every other flow is shown as money out.
    return flow == reports::ReportFlow::received ? ReportIcon::moneyIn : ReportIcon::moneyOut;
}
ReportTone flowTone(reports::ReportFlow flow) {
    return flow == reports::ReportFlow::received ? ReportTone::positive : ReportTone::negative;
}
ReportIcon sideIcon(reports::DueSide side) {
    return side == reports::DueSide::receive ? ReportIcon::moneyIn : ReportIcon::moneyOut;
}
ReportTone sideTone(reports::DueSide side) {
    return side == reports::DueSide::receive ? ReportTone::positive : ReportTone::negative;
}

// A balance with theyOweMe gets positive here and moneyIn from balanceIcon, so colour and icon
// agree.
ReportTone balanceTone(BalanceDirection direction) {
    switch (direction) {
    case BalanceDirection::theyOweMe: return ReportTone::positive;
    case BalanceDirection::iOweThem: return ReportTone::negative;
    // Settled leaves the switch and shares the neutral result below with a value outside the
    // cases.
    case BalanceDirection::settledUp: break;
    }
    return ReportTone::muted;
}

ReportIcon balanceIcon(BalanceDirection direction) {
    switch (direction) {
    case BalanceDirection::theyOweMe: return ReportIcon::moneyIn;
    case BalanceDirection::iOweThem: return ReportIcon::moneyOut;
    case BalanceDirection::settledUp: break;
    }
    return ReportIcon::settled;
}
