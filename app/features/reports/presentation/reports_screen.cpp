#include "app/features/reports/presentation/reports_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/features/reports/presentation/report_glyphs.h"
#include "app/features/reports/presentation/report_styles.h"

ReportsScreenModel::ReportsScreenModel(QObject* parent) : L10nViewModel(parent) {}

QString ReportsScreenModel::title() const { return l10n().reportsTitle(); }

QVariantList ReportsScreenModel::sections() const {
    const AppLocalizations& l = l10n();
    const std::pair<ReportSection, QString> headings[] = {{ReportSection::balances, l.reportsSectionBalances()},
                                                          {ReportSection::money, l.reportsSectionMoney()},
                                                          {ReportSection::dues, l.reportsSectionDues()}};
    QVariantList out;
    for (const auto& [section, heading] : headings) {
        QVariantList rows;
        for (ReportType::Value v : ReportType::values) {
            const ReportType type(v);
            if (type.section() != section) continue;
            rows.append(QVariantMap{{QStringLiteral("word"), type.api()},
                                    {QStringLiteral("title"), ReportTypeStyle::title(type, l)},
                                    {QStringLiteral("hint"), ReportTypeStyle::hint(type, l)},
                                    {QStringLiteral("glyph"), report_glyphs::of(ReportTypeStyle::icon(type))}});
        }
        out.append(QVariantMap{{QStringLiteral("title"), heading}, {QStringLiteral("rows"), rows}});
    }
    return out;
}

void ReportsScreenModel::open(const QString& word) {
    if (!ReportType::fromApi(word) || !container()) return;
    read(routerProvider)->router().push(Routes::report(word));
}
