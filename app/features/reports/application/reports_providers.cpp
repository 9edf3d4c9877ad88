/*
 * Holds the filters of each report, loads the report they ask for, and makes the files printed or
 * shared from them. A filter change enters the controller's state at once and reaches the
 * preferences through a detached write loop. The report provider watches the filters, so the same
 * change makes it load again. ReportFiles instead reads the filters when it is called and fixes
 * them for the whole print or share.
 */
#include "app/features/reports/application/reports_providers.h"

#include "app/core/data/account_scope.h"
#include "app/core/registry/app_registry.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/reports/application/reports_ports.h"
#include "framework/async/detach.h"
#include "framework/platform/file_share.h"

#include <stdexcept>

namespace {

ReportFilters storedFilters(ReportType type, const AppPrefs* prefs, const std::optional<qint64>& account) {
    // Without an account there is no key to read from, so the type's initial filters apply. Absent
    // text and text that does not parse end the same way.
    if (!account || !prefs) return ReportFilters::initial(type);
    const auto text = prefs->getString(ReportFiltersController::keyFor(*account, type));
    if (!text) return ReportFilters::initial(type);
    // The last argument turns exceptions off: broken text gives a discarded value, checked next,
    // instead of throwing out of the controller's constructor.
    const auto json = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded()) return ReportFilters::initial(type);
    return ReportFilters::fromJson(type, json);
}

}  // namespace

// One writer a controller: each write waits for the one before, and a burst of sets stores its last value.
struct ReportFiltersController::Writes {
    std::shared_ptr<AppPrefs> prefs;
    QString key;
    // The newest text not yet handed to the preferences. A later set overwrites it, so at most one
    // value waits.
    std::optional<QString> pending;
    bool running = false;

    // Takes the shared pointer by value so that the coroutine's frame keeps this state alive when
    // the controller is replaced during a write.
    static QCoro::Task<void> drain(std::shared_ptr<Writes> self) {
        self->running = true;
        while (self->pending) {
            QString text = std::move(*self->pending);
            // Emptied before the wait, so a set made during the write is seen by the next turn of
            // the loop. With sets A, B and C, where B and C come while A is being written, C
            // replaces B and the loop stores A, then C.
            self->pending.reset();
            try {
                co_await self->prefs->setString(self->key, std::move(text));
            } catch (...) {
                // Cleared on failure too; otherwise the next set would take this loop as still
                // running and never start another.
                self->running = false;
                throw;
            }
        }
        self->running = false;
    }
};

// The base is built first, so the stored filters are read through prefs before the body moves it
// into Writes.
ReportFiltersController::ReportFiltersController(ReportType type, std::shared_ptr<AppPrefs> prefs,
                                                 std::optional<qint64> accountId)
    : Notifier(storedFilters(type, prefs.get(), accountId)) {
    // Without an account or preferences writes_ stays null, and set then changes the state in
    // memory alone.
    if (accountId && prefs)
        writes_ = std::make_shared<Writes>(Writes{std::move(prefs), keyFor(*accountId, type), {}, false});
}

QString ReportFiltersController::keyFor(qint64 accountId, ReportType type) {
    return QStringLiteral("report_filters_") + QString::number(accountId) + u'_' + type.api();
}

void ReportFiltersController::set(ReportFilters filters) {
    // Made before the filters are moved into the state on the next line.
    const QString text = QString::fromStdString(filters.toJson().dump());
    setState(std::move(filters));
    if (!writes_) return;
    writes_->pending = text;
    // A running loop picks up the pending text by itself; starting a second one would let two
    // writes of the same key overlap.
    if (!writes_->running) fw::detach(Writes::drain(writes_), "[kivora.reports] filters not stored");
}

const fw::NotifierFamily<ReportType, ReportFiltersController> reportFiltersProvider(
    "reportFiltersProvider",
    [](fw::Ref& ref, const ReportType& type) {
        // The account is watched while the preferences are just read. A new account gets a new
        // controller and key, and a write begun by the old one still goes to the old key.
        const std::optional<qint64> account = AccountScope::watchAccount(ref);
        return std::make_shared<ReportFiltersController>(type, ref.read(appPrefsProvider), account);
    },
    fw::Lifetime::Kept);

namespace {

// The parameters are taken by value because the coroutine uses them after its caller has returned.
// The filters move into the answer after the query has been made from them.
QCoro::Task<std::optional<ReportAnswer>> loadReport(std::shared_ptr<ReportsRepository> repository, ReportType type,
                                                    ReportFilters filters, fw::CancelToken token) {
    auto data = co_await repository->report(type, filters.toQuery(type, baghdadToday()), token);
    co_return ReportAnswer{std::make_shared<const reports::ReportData>(std::move(data)), std::move(filters)};
}

QCoro::Task<std::optional<ReportAnswer>> noReport() { co_return std::nullopt; }

}  // namespace

const fw::AsyncFamily<ReportType, std::optional<ReportAnswer>> reportDataProvider(
    "reportDataProvider",
    [](fw::Ref& ref, const ReportType& type) -> QCoro::Task<std::optional<ReportAnswer>> {
        ReportFilters filters = ref.watch(reportFiltersProvider(type));
        // Returns before the repository is watched, so choosing a friend, which changes the
        // watched filters, is what starts the first request.
        if (type == ReportType::statement && !filters.friendUser) return noReport();
        return loadReport(ref.watch(reportsRepositoryProvider), type, std::move(filters), ref.cancelToken());
    },
    fw::Lifetime::WhileWatched);

ReportFiles::ReportFiles(fw::ProviderContainer& container, Print print)
    : container_(&container), print_(std::move(print)) {}

// Filters without a span leave the dates out. A span from 2024-03-01 to 2024-03-31 gives
// "kivora-", the type's word, then "-2024-03-01-2024-03-31" and the extension.
QString ReportFiles::fileName(ReportType type, const ReportFilters& filters, reports::ReportFileFormat format,
                              const QDate& today) {
    QString name = QStringLiteral("kivora-") + type.api();
    if (const auto s = filters.span(type, today)) name += u'-' + isoDate(s->first) + u'-' + isoDate(s->second);
    return name + u'.' + reports::formatName(format);
}

QCoro::Task<void> ReportFiles::print(ReportType type, AppLanguage language) {
    // The filters and the day are fixed before the first wait. The query and the file name then
    // agree even if the user changes a filter or midnight passes while the file loads.
    const ReportFilters filters = container_->read(reportFiltersProvider(type));
    const QDate today = baghdadToday();
    auto repository = container_->read(reportsRepositoryProvider);
    QByteArray pdf =
        co_await repository->file(type, filters.toQuery(type, today), reports::ReportFileFormat::pdf, language);
    co_await print_(std::move(pdf), fileName(type, filters, reports::ReportFileFormat::pdf, today));
}

// The shared path of sharePdf and shareCsv. As in print, what the call needs is read from the
// container before the first wait; the result is the sharer's own.
QCoro::Task<bool> ReportFiles::share(ReportType type, AppLanguage language, reports::ReportFileFormat format) {
    const ReportFilters filters = container_->read(reportFiltersProvider(type));
    const QDate today = baghdadToday();
    auto repository = container_->read(reportsRepositoryProvider);
    auto sharer = container_->read(fw::fileShareProvider);
    QByteArray bytes = co_await repository->file(type, filters.toQuery(type, today), format, language);
    co_return co_await sharer->share(std::move(bytes), fileName(type, filters, format, today),
                                     reports::mediaType(format));
}

QCoro::Task<bool> ReportFiles::sharePdf(ReportType type, AppLanguage language) {
    return share(type, language, reports::ReportFileFormat::pdf);
}
QCoro::Task<bool> ReportFiles::shareCsv(ReportType type, AppLanguage language) {
    return share(type, language, reports::ReportFileFormat::csv);
}

namespace {

// The app's PDF print, which the receipts feature owns.
QCoro::Task<void> printThrough(fw::ProviderContainer& container, std::shared_ptr<const AppRegistry> registry,
                               QByteArray pdf, QString name) {
    co_await registry->port<ReportPrintPorts>().printPdf(container, std::move(pdf), std::move(name));
}

}  // namespace

const fw::Provider<std::shared_ptr<ReportFiles>> reportFilesProvider(
    "reportFilesProvider",
    [](fw::Ref& ref) {
        fw::ProviderContainer& container = ref.container();
        auto registry = ref.read(appRegistryProvider);
        return std::make_shared<ReportFiles>(
            container, [&container, registry](QByteArray pdf, QString name) -> QCoro::Task<void> {
                // The lambda returns the task rather than awaiting it, so it is no coroutine
                // itself. printThrough keeps its own copy of the registry pointer and does not
                // depend on the lambda's captures while it runs.
                return printThrough(container, registry, std::move(pdf), std::move(name));
            });
    },
    fw::Lifetime::Kept);
