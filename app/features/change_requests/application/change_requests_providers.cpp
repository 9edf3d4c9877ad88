/*
 * Loads change requests singly and by page, with both kinds of read tied to the change-request
 * cache of the same entity store. The providers at the end build one notifier for each id or
 * direction.
 */
#include "app/features/change_requests/application/change_requests_providers.h"

#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"

QCoro::Task<ChangeRequest> ChangeRequestDetail::build(fw::Ref& ref) {
    // The store and repository are both watched, so replacing either one builds the detail again.
    auto cache = cacheIn(ref.watch(entityStoreProvider), &EntityStore::changeRequests);
    auto repo = ref.watch(changeRequestsRepositoryProvider);
    co_return co_await fetchInto(ref, cache, [repo, id = id()] { return repo->get(id); });
}

const ChangeRequestDetailFamily changeRequestDetailProvider(
    "changeRequestDetailProvider",
    [](fw::Ref&, const QString& id) { return std::make_shared<ChangeRequestDetail>(id); }, fw::Lifetime::WhileWatched);

QCoro::Task<ChangeRequestsController::Response> ChangeRequestsController::fetchPage(int page, ListQuery query,
                                                                                    fw::CancelToken token) {
    // The repository is asked for at each page instead of being stored, so the controller holds
    // only the function that supplies it.
    auto repo = repo_();
    const QString direction = direction_;
    co_return rowsOf(co_await repo->list(std::move(token), direction, page, std::move(query)));
}

std::shared_ptr<EntityCache<ChangeRequest>> ChangeRequestsController::cache() const {
    return cacheIn(store_, &EntityStore::changeRequests);
}

const fw::NotifierFamily<QString, ChangeRequestsController> changeRequestsProvider(
    "changeRequestsProvider",
    [](fw::Ref& ref, const QString& direction) {
        // The store is watched and handed over as it is, while the repository goes in as a reader
        // that fetchPage calls later.
        return buildPagedList(
            ref,
            std::make_shared<ChangeRequestsController>(
                direction, ref.reader(changeRequestsRepositoryProvider, std::shared_ptr<ChangeRequestsRepository>()),
                ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);
