/*
 * Looks up what the reports pages show for a report type or a period preset: texts from the
 * catalog handed in, and an icon that needs no catalog. Nothing is cached, so after a language
 * change the caller only has to ask again to get the new texts. The switches have no default,
 * which lets a compiler that checks enum switches point out a new value without a case.
 */
#include "app/features/reports/presentation/report_styles.h"

#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/theme/generated/icon.h"

QString ReportTypeStyle::title(ReportType type, const AppLocalizations& l) {
    switch (type) {
    case ReportType::summary: return l.reportsTexts().reportSummary();
    case ReportType::byFriend: return l.reportsTexts().reportByFriend();
    case ReportType::statement: return l.reportsTexts().reportStatement();
    case ReportType::payments: return l.reportsTexts().reportPayments();
    case ReportType::monthly: return l.reportsTexts().reportMonthly();
    case ReportType::upcoming: return l.reportsTexts().reportUpcoming();
    case ReportType::overdue: return l.reportsTexts().reportOverdue();
    case ReportType::installments: return l.reportsTexts().reportInstallments();
    }
    // Reached only by a value that matches no case; the caller then gets an empty string.
    return {};
}

QString ReportTypeStyle::hint(ReportType type, const AppLocalizations& l) {
    switch (type) {
    case ReportType::summary: return l.reportsTexts().reportSummaryHint();
    case ReportType::byFriend: return l.reportsTexts().reportByFriendHint();
    case ReportType::statement: return l.reportsTexts().reportStatementHint();
    case ReportType::payments: return l.reportsTexts().reportPaymentsHint();
    case ReportType::monthly: return l.reportsTexts().reportMonthlyHint();
    case ReportType::upcoming: return l.reportsTexts().reportUpcomingHint();
    case ReportType::overdue: return l.reportsTexts().reportOverdueHint();
    case ReportType::installments: return l.reportsTexts().reportInstallmentsHint();
    }
    return {};
}

// Gives a code point, not text: the list of reports passes it through Icon::text before QML sees
// it.
char32_t ReportTypeStyle::icon(ReportType type) {
    switch (type) {
    case ReportType::summary: return Icon::ChartBar;
    case ReportType::byFriend: return Icon::AccountMultiple;
    case ReportType::statement: return Icon::TextBoxOutline;
    case ReportType::payments: return Icon::Cash;
    case ReportType::monthly: return Icon::FormatListBulleted;
    case ReportType::upcoming:
    case ReportType::installments: return Icon::CalendarMonth;
    case ReportType::overdue: return Icon::AlertCircleOutline;
    }
    // 0 stands for no glyph, as it does in reportIconGlyph.
    return 0;
}

QString presetLabel(const AppLocalizations& l, PeriodPreset preset) {
    switch (preset) {
    case PeriodPreset::thisMonth: return l.reportsTexts().periodThisMonth();
    case PeriodPreset::lastMonth: return l.reportsTexts().periodLastMonth();
    case PeriodPreset::last3Months: return l.reportsTexts().periodLast3Months();
    case PeriodPreset::thisYear: return l.reportsTexts().periodThisYear();
    case PeriodPreset::last12Months: return l.reportsTexts().periodLast12Months();
    // The three "next" presets share one text that takes the number of days, so next7Days passes 7
    // and next30Days passes 30.
    case PeriodPreset::next7Days: return l.reportsTexts().periodNextDays(7);
    case PeriodPreset::next30Days: return l.reportsTexts().periodNextDays(30);
    case PeriodPreset::next90Days: return l.reportsTexts().periodNextDays(90);
    case PeriodPreset::custom: return l.reportsTexts().periodCustom();
    }
    return {};
}
