#pragma once
// The direction of money in the report views is told by an icon and a colour, never by a sign: one tone and one
// icon a role, turned into the theme's colour and the icon font's glyph in one place.
#include "app/core/records/debt_enums.h"
#include "app/features/reports/domain/report_data.h"

#include <QColor>

struct ThemeData;

enum class ReportTone { normal, muted, positive, negative, overdue, waiting };
enum class ReportIcon { none, moneyIn, moneyOut, settled, waiting, discount, openLine };

// muted: the on-surface-variant colour (on-surface when the theme has none); waiting: the colour set's amber.
QColor reportToneColor(const ThemeData& theme, ReportTone tone);
// A glyph of the icon font, or 0 for none.
char32_t reportIconGlyph(ReportIcon icon);

ReportIcon flowIcon(reports::ReportFlow flow);
ReportTone flowTone(reports::ReportFlow flow);
ReportIcon sideIcon(reports::DueSide side);
ReportTone sideTone(reports::DueSide side);
// The three colours of a net position, and its icon.
ReportTone balanceTone(BalanceDirection direction);
ReportIcon balanceIcon(BalanceDirection direction);
