#include "app/features/reports/presentation/report_styles.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/theme/generated/icon.h"

QString ReportTypeStyle::title(ReportType type, const AppLocalizations& l) {
    switch (type) {
    case ReportType::summary: return l.reportSummary();
    case ReportType::byFriend: return l.reportByFriend();
    case ReportType::statement: return l.reportStatement();
    case ReportType::payments: return l.reportPayments();
    case ReportType::monthly: return l.reportMonthly();
    case ReportType::upcoming: return l.reportUpcoming();
    case ReportType::overdue: return l.reportOverdue();
    case ReportType::installments: return l.reportInstallments();
    }
    return {};
}

QString ReportTypeStyle::hint(ReportType type, const AppLocalizations& l) {
    switch (type) {
    case ReportType::summary: return l.reportSummaryHint();
    case ReportType::byFriend: return l.reportByFriendHint();
    case ReportType::statement: return l.reportStatementHint();
    case ReportType::payments: return l.reportPaymentsHint();
    case ReportType::monthly: return l.reportMonthlyHint();
    case ReportType::upcoming: return l.reportUpcomingHint();
    case ReportType::overdue: return l.reportOverdueHint();
    case ReportType::installments: return l.reportInstallmentsHint();
    }
    return {};
}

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
    return 0;
}

QString presetLabel(const AppLocalizations& l, PeriodPreset preset) {
    switch (preset) {
    case PeriodPreset::thisMonth: return l.periodThisMonth();
    case PeriodPreset::lastMonth: return l.periodLastMonth();
    case PeriodPreset::last3Months: return l.periodLast3Months();
    case PeriodPreset::thisYear: return l.periodThisYear();
    case PeriodPreset::last12Months: return l.periodLast12Months();
    case PeriodPreset::next7Days: return l.periodNextDays(7);
    case PeriodPreset::next30Days: return l.periodNextDays(30);
    case PeriodPreset::next90Days: return l.periodNextDays(90);
    case PeriodPreset::custom: return l.periodCustom();
    }
    return {};
}
