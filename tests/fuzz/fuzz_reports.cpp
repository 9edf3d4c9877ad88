// Reports: every report type's reader over one answer, the rows each screen makes of it in every grouping and two
// languages, the stored filters of each report (read from the stored text as the app parses it, written back, read
// again as the same value), and a report link's month.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_filters.h"
#include "app/features/reports/domain/report_types.h"
#include "app/features/reports/presentation/report_rows.h"
#include "fuzz_record_each.h"

#include <QDate>

using fuzz::json;
using fuzz::quietly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto english = lookupAppLocalizations(u"en");
    static const auto kurdish = lookupAppLocalizations(u"ckb");
    const QDate today(2026, 5, 15);
    const QByteArray raw = fuzz::bytes(data, size);
    if (const auto month = parseReportMonth(QString::fromUtf8(raw))) (void)monthSpan(*month);
    // The stored text is parsed as the app parses it: plain JSON, without the answers' bounds.
    const json stored = json::parse(raw.constData(), raw.constData() + raw.size(), nullptr, false);
    if (!stored.is_discarded())
        for (ReportType type : ReportType::values)
            quietly([&] { (void)ReportFilters::fromJson(type, stored).span(type, today); });

    const std::optional<json> value = fuzz::answerData(data, size);
    if (!value) return 0;
    for (ReportType type : ReportType::values) {
        fuzz::eachWith(
            *value, [type](const JsonReader& r) { return reports::ReportData::fromJson(type, r); },
            [&](const reports::ReportData& report) {
                for (PaymentsGrouping grouping :
                     {PaymentsGrouping::day, PaymentsGrouping::week, PaymentsGrouping::month})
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
