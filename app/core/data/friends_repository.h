#pragma once
// The friends list from the server, and the paged list of it that screens watch (the debts' filters and activity,
// the wizard's person step, the friends' own screens).
#include "app/core/lists/paged_controller.h"
#include "app/core/network/api_client.h"
#include "app/core/records/friend_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class FriendsRepository {
public:
    explicit FriendsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~FriendsRepository() = default;

    // GET "/friends" with the list query's parameters, then "page".
    virtual QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken token, int page, ListQuery query);

protected:
    FriendsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<FriendsRepository>> friendsRepositoryProvider;

class FriendsListController : public PagedController<Friend> {
public:
    explicit FriendsListController(std::shared_ptr<FriendsRepository> repository) : repository_(std::move(repository)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;

private:
    std::shared_ptr<FriendsRepository> repository_;
};

// The user's friends, page by page; released when nobody watches it.
extern const fw::NotifierProvider<FriendsListController> friendsListProvider;
