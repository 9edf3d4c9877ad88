#pragma once
// How each report presents itself (title, hint, icon) and the labels of the period presets, from the active
// catalog.
#include "app/features/reports/domain/report_types.h"

#include <QString>

class AppLocalizations;

struct ReportTypeStyle {
    static QString title(ReportType type, const AppLocalizations& l10n);
    static QString hint(ReportType type, const AppLocalizations& l10n);
    // A glyph of the icon font; upcoming and installments share the installment type's.
    static char32_t icon(ReportType type);
};

// "Custom" never carries dates: the panel shows the span in its place.
QString presetLabel(const AppLocalizations& l10n, PeriodPreset preset);
