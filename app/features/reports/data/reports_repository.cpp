/*
 * Fetches a report from the server, either as JSON decoded into records or as the bytes of a
 * finished file. Both calls build their path with reportPath and take the query ready made from
 * the caller. The provider ties the repository to the account and the API client.
 */
#include "app/features/reports/data/reports_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"
#include "app/core/utils/pdf_bytes.h"

namespace {

// The suffix joins the last segment, so a file is asked for as the report's word followed by
// ".pdf" or ".csv".
QString reportPath(ReportType type, const QString& suffix = {}) {
    return apiPath({QStringLiteral("reports"), type.api() + suffix});
}

}  // namespace

QCoro::Task<reports::ReportData> ReportsRepository::report(ReportType type, ListQueryParameters query,
                                                           std::optional<fw::CancelToken> token) {
    auto decoder = Decode::object([type](const JsonReader& r) { return reports::ReportData::fromJson(type, r); });
    co_return (co_await api_->get<reports::ReportData>(reportPath(type), decoder,
                                                       GetOptions{std::move(query), std::move(token)}))
        .data;
}

QCoro::Task<QByteArray> ReportsRepository::file(ReportType type, ListQueryParameters query,
                                                reports::ReportFileFormat format, AppLanguage language) {
    query.emplace_back(QStringLiteral("lang"), languageCode(language));
    QByteArray bytes = co_await api_->bytes(reportPath(type, u'.' + reports::formatName(format)), std::move(query),
                                            BytesOptions{reports::mediaType(format)});
    // CSV has no such check and is returned as it came.
    if (format == reports::ReportFileFormat::pdf && !isPdfBytes(bytes)) throw ApiException::invalidResponse();
    co_return bytes;
}

const fw::Provider<std::shared_ptr<ReportsRepository>> reportsRepositoryProvider(
    "reportsRepositoryProvider",
    [](fw::Ref& ref) {
        // Called for the dependency alone; the account itself is not used here.
        AccountScope::watchAccount(ref);
        return std::make_shared<ReportsRepository>(ref.watch(apiClientProvider));
    },
    fw::Lifetime::Kept);
