#pragma once
// Change requests: lists, reads, proposals and their answers. Holds the REST client only and never catches.
#include "app/core/lists/list_query.h"
#include "app/core/network/api_client.h"
#include "app/core/records/change_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class ChangeRequestsRepository {
public:
    explicit ChangeRequestsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~ChangeRequestsRepository() = default;

    // The list query's parameters, then "direction" ("incoming" or "outgoing"), then "page".
    virtual QCoro::Task<ApiResponse<QList<ChangeRequest>>> list(fw::CancelToken token, QString direction, int page,
                                                                ListQuery query);
    virtual QCoro::Task<ChangeRequest> get(QString id);
    virtual QCoro::Task<ApiResponse<ChangeRequest>> create(QString debtId, nlohmann::ordered_json changeBody);
    // Sends the request's target version, not the debt's.
    virtual QCoro::Task<ApiResponse<ChangeRequest>> accept(ChangeRequest request);
    virtual QCoro::Task<ApiResponse<ChangeRequest>> reject(ChangeRequest request, QString reason);
    virtual QCoro::Task<ApiResponse<ChangeRequest>> cancel(ChangeRequest request);

protected:
    ChangeRequestsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<ChangeRequestsRepository>> changeRequestsRepositoryProvider;
