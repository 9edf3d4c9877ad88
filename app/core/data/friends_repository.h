#pragma once
// The server's friends, friend-request, user-search, public-profile and block resources, and the paged friends
// list that screens watch (the debts' filters and activity, the wizard's person step, the friends' own screens).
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
    // GET "/friends/requests": "direction", "page", then "per_page" only when given.
    virtual QCoro::Task<ApiResponse<QList<FriendRequest>>> requests(RequestDirection direction, int page,
                                                                    std::optional<fw::CancelToken> token = std::nullopt,
                                                                    std::optional<int> perPage = std::nullopt);
    // The page record's total of one incoming request, else the number of items returned.
    virtual QCoro::Task<qint64> incomingCount();
    // GET "/users/search": the trimmed search text as "q", then "page"; no sort, no filters.
    virtual QCoro::Task<ApiResponse<QList<UserProfile>>> search(int page, ListQuery query,
                                                                std::optional<fw::CancelToken> token = std::nullopt);
    // GET "/users/<username>" and "/users/qr/<token>", the argument one encoded segment.
    virtual QCoro::Task<UserProfile> profile(QString username);
    virtual QCoro::Task<UserProfile> byQrToken(QString token);
    virtual QCoro::Task<ApiResponse<QList<BlockedUser>>> blocks(int page,
                                                                std::optional<fw::CancelToken> token = std::nullopt);
    virtual QCoro::Task<ApiResponse<BlockedUser>> block(qint64 userId);
    virtual QCoro::Task<void> unblock(qint64 userId);
    virtual QCoro::Task<void> unfriend(qint64 userId);
    virtual QCoro::Task<ApiResponse<FriendRequest>> accept(qint64 requestId);
    virtual QCoro::Task<ApiResponse<FriendRequest>> decline(qint64 requestId);
    virtual QCoro::Task<ApiResponse<FriendRequest>> cancel(qint64 requestId);
    // "user_id" then "qr_token", each only when given.
    virtual QCoro::Task<ApiResponse<SendRequestResult>> sendRequest(std::optional<QString> qrToken,
                                                                    std::optional<qint64> userId);

protected:
    FriendsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<FriendsRepository>> friendsRepositoryProvider;

class FriendsListController : public PagedController<Friend> {
public:
    explicit FriendsListController(std::shared_ptr<FriendsRepository> repository)
        : repository_(std::move(repository)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    ListQuery initialQuery() const override;

private:
    std::shared_ptr<FriendsRepository> repository_;
};

// The user's friends by name, page by page; kept while the account is signed in.
extern const fw::NotifierProvider<FriendsListController> friendsListProvider;
