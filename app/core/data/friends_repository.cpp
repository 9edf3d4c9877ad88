#include "app/core/data/friends_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/network/network_providers.h"

QCoro::Task<ApiResponse<QList<Friend>>> FriendsRepository::friends(fw::CancelToken token, int page, ListQuery query) {
    QueryParams params = query.toQueryParameters();
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    co_return co_await api_->get<QList<Friend>>(QStringLiteral("/friends"), Decode::list(&Friend::fromJson),
                                               GetOptions{std::move(params), std::move(token)});
}

const fw::Provider<std::shared_ptr<FriendsRepository>> friendsRepositoryProvider(
    "friendsRepositoryProvider", [](fw::Ref& ref) {
        AccountScope::watchAccount(ref);
        return std::make_shared<FriendsRepository>(ref.watch(apiClientProvider));
    });

QCoro::Task<FriendsListController::Response> FriendsListController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    auto repository = repository_;
    co_return rowsOf(co_await repository->friends(std::move(token), page, std::move(query)));
}

const fw::NotifierProvider<FriendsListController> friendsListProvider(
    "friendsListProvider",
    [](fw::Ref& ref) {
        return buildPagedList(ref, std::make_shared<FriendsListController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);
