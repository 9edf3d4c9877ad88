#pragma once
// The reports' state: the stored filters of each report per account, the report of the current filters, and
// the files (print, PDF and CSV share) made from them.
#include "app/core/l10n/app_language.h"
#include "app/features/reports/data/reports_repository.h"
#include "app/features/reports/domain/report_data.h"
#include "app/features/reports/domain/report_filters.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class AppPrefs;

// The filters of one report: read from the preferences of the signed-in account, changed at once by set and
// written behind it in call order. Stored filters are never removed.
class ReportFiltersController : public fw::Notifier<ReportFilters> {
public:
    ReportFiltersController(ReportType type, std::shared_ptr<AppPrefs> prefs, std::optional<qint64> accountId);

    // "report_filters_<account id>_<path word>".
    static QString keyFor(qint64 accountId, ReportType type);

    void set(ReportFilters filters);

private:
    struct Writes;
    std::shared_ptr<Writes> writes_;
};

// Kept for the whole run, rebuilt on an account change.
extern const fw::NotifierFamily<ReportType, ReportFiltersController> reportFiltersProvider;

// A report with the filters it was asked with (its groups are titled by those, not by a newer choice).
struct ReportAnswer {
    ReportDataPtr data;
    ReportFilters filters;
    bool operator==(const ReportAnswer&) const = default;
};

// None for a statement without a friend (nothing asked); else the report of the filters for today.
extern const fw::AsyncFamily<ReportType, std::optional<ReportAnswer>> reportDataProvider;

// The files of a report, each made from the type's filters at the call and today's date.
class ReportFiles {
public:
    using Print = std::function<QCoro::Task<void>(QByteArray pdf, QString documentName)>;
    ReportFiles(fw::ProviderContainer& container, Print print);

    // "kivora-<word>[-<from>-<to>].<format>".
    static QString fileName(ReportType type, const ReportFilters& filters, reports::ReportFileFormat format,
                            const QDate& today);

    QCoro::Task<void> print(ReportType type, AppLanguage language);
    // False when the user dismissed the chooser.
    QCoro::Task<bool> sharePdf(ReportType type, AppLanguage language);
    QCoro::Task<bool> shareCsv(ReportType type, AppLanguage language);

private:
    QCoro::Task<bool> share(ReportType type, AppLanguage language, reports::ReportFileFormat format);
    fw::ProviderContainer* container_;
    Print print_;
};

extern const fw::Provider<std::shared_ptr<ReportFiles>> reportFilesProvider;
