/*
 * Builds the list of reports for QML from the report types and the active catalog, and opens the
 * one tapped. The sections are built anew on each read, and a row's word is the key that comes
 * back to open().
 */
#include "app/features/reports/presentation/reports_screen.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/features/reports/presentation/report_styles.h"

ReportsScreenModel::ReportsScreenModel(QObject* parent) : L10nViewModel(parent) {}

QString ReportsScreenModel::title() const { return l10n().reportsTexts().reportsTitle(); }

QList<ReportListSection> ReportsScreenModel::sections() const {
    const AppLocalizations& l = l10n();
    // The order of this array is the order of the sections on the page.
    const std::pair<ReportSection, QString> headings[] = {
        {ReportSection::balances, l.reportsTexts().reportsSectionBalances()},
        {ReportSection::money, l.frameTexts().reportsSectionMoney()},
        {ReportSection::dues, l.reportsTexts().reportsSectionDues()}};
    QList<ReportListSection> out;
    for (const auto& [section, heading] : headings) {
        ReportListSection s{heading, {}};
        for (ReportType::Value v : ReportType::values) {
            const ReportType type(v);
            // Types are filtered section by section, so rows keep the order of ReportType::values.
            if (type.section() != section) continue;
            s.rows.append(ReportListRow{type.api(), ReportTypeStyle::title(type, l), ReportTypeStyle::hint(type, l),
                                        Icon::text(ReportTypeStyle::icon(type))});
        }
        out.append(s);
    }
    return out;
}

void ReportsScreenModel::open(const QString& word) {
    // A word that names no report, or a call before the container is there, does nothing.
    if (!ReportType::fromApi(word) || !container()) return;
    read(routerProvider)->router().push(Routes::report(word));
}
