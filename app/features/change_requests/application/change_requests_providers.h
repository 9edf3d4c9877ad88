#pragma once
// The change requests' reads: one request as the server has it, and the paged lists of each direction. Each
// reloads by data key through the data refresher.
#include "app/core/data/cached_detail.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/lists/paged_controller.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

// One change request as the server has it, following the change-request cache.
class ChangeRequestDetail : public CachedDetail<ChangeRequest> {
public:
    using CachedDetail::CachedDetail;

protected:
    QCoro::Task<ChangeRequest> build(fw::Ref& ref) override;
};

using ChangeRequestDetailFamily = fw::AsyncNotifierFamily<QString, ChangeRequestDetail>;
extern const ChangeRequestDetailFamily changeRequestDetailProvider;

class ChangeRequestsController : public PagedController<ChangeRequest> {
public:
    ChangeRequestsController(QString direction, std::function<std::shared_ptr<ChangeRequestsRepository>()> repo,
                             std::shared_ptr<EntityStore> store)
        : direction_(std::move(direction)), repo_(std::move(repo)), store_(std::move(store)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    std::shared_ptr<EntityCache<ChangeRequest>> cache() const override;

private:
    QString direction_;
    std::function<std::shared_ptr<ChangeRequestsRepository>()> repo_;
    std::shared_ptr<EntityStore> store_;
};

// Released when nobody watches it; one list per direction, "incoming" or "outgoing".
extern const fw::NotifierFamily<QString, ChangeRequestsController> changeRequestsProvider;
