// Reports: every report type's reader over one answer, the rows each screen makes of it in every grouping and two
// languages, and the stored filters of each report (read, written back, read again as the same value).
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_filters.h"
#include "app/features/reports/presentation/report_rows.h"
#include "fuzz_record_each.h"

#include <QDate>

using fuzz::json;
using fuzz::quietly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto english = lookupAppLocalizations(u"en");
    static const auto kurdish = lookupAppLocalizations(u"ckb");
    const std::optional<json> value = fuzz::answerData(data, size);
    if (!value) return 0;
    const QDate today(2026, 5, 15);
    for (ReportType type : ReportType::values) {
        fuzz::eachWith(*value, [type](const JsonReader& r) { return reports::ReportData::fromJson(type, r); },
                       [&](const reports::ReportData& report) {
                           for (PaymentsGrouping grouping : {PaymentsGrouping::day, PaymentsGrouping::week, PaymentsGrouping::month})
                               for (const auto* l10n : {english.get(), kurdish.get()})
                                   (void)reportViewRows(report, grouping, *l10n);
                       });
        quietly([&] {
            const ReportFilters filters = ReportFilters::fromJson(type, *value);
            (void)filters.span(type, today);
            (void)filters.toQuery(type, today);
            if (ReportFilters::fromJson(type, filters.toJson()) != filters) __builtin_trap();
        });
    }
    return 0;
}
