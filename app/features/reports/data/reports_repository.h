#pragma once
// The two report calls: the report's records, and its PDF or CSV made by the server in the asked language.
#include "app/core/l10n/app_language.h"
#include "app/core/lists/list_query.h"
#include "app/core/network/api_client.h"
#include "app/features/reports/domain/report_data.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class ReportsRepository {
public:
    explicit ReportsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~ReportsRepository() = default;

    // GET /reports/<word> with the query.
    virtual QCoro::Task<reports::ReportData> report(ReportType type, ListQueryParameters query,
                                                    std::optional<fw::CancelToken> token = std::nullopt);
    // GET /reports/<word>.<format> with the query and "lang". A PDF that does not start as one fails as
    // "INVALID_RESPONSE" before anyone prints or shares it.
    virtual QCoro::Task<QByteArray> file(ReportType type, ListQueryParameters query, reports::ReportFileFormat format,
                                         AppLanguage language);

private:
    std::shared_ptr<ApiClient> api_;
};

// Kept; rebuilt when the signed-in account changes.
extern const fw::Provider<std::shared_ptr<ReportsRepository>> reportsRepositoryProvider;
