/*
 * Turns friend, request, search, profile and block operations into REST calls through one shared
 * ApiClient, pairing each call with the decoder for its answer. The query, path or body is built
 * first and the client awaited after it, so a failure in either step reaches the caller when the
 * task is awaited. List reads return the whole ApiResponse because paging needs its pagination
 * part, while the profile reads unwrap the data. FriendsListController feeds one of these reads
 * into the paged list, and the providers at the end rebuild repository and list together when the
 * account changes.
 */
#include "app/core/data/friends_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

#include <stdexcept>

QCoro::Task<ApiResponse<QList<Friend>>> FriendsRepository::friends(fw::CancelToken token, int page, ListQuery query) {
    // The query's own parameters come first and the page is appended, so the list's search and
    // sort go along with each page.
    QueryParams params = query.toQueryParameters();
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    co_return co_await api_->get<QList<Friend>>(QStringLiteral("/friends"), Decode::list(&Friend::fromJson),
                                                GetOptions{std::move(params), std::move(token)});
}

namespace {

// Ids travel in paths as decimal text, for example 42 as "42".
QString idText(qint64 id) { return QString::number(id); }

// One encoded segment; an argument that cannot be one names nobody.
QString personPath(std::initializer_list<QString> segments) {
    // apiPath reports an unusable segment with std::invalid_argument. Translating it here lets
    // callers handle a malformed username or QR token like a user the server does not know, with
    // no request sent.
    try {
        return apiPath(segments);
    } catch (const std::invalid_argument&) { throw ApiException(404, QStringLiteral("USER_NOT_FOUND")); }
}

}  // namespace

QCoro::Task<ApiResponse<QList<FriendRequest>>> FriendsRepository::requests(RequestDirection direction, int page,
                                                                           std::optional<fw::CancelToken> token,
                                                                           std::optional<int> perPage) {
    // The direction is sent as its wire word, not as the enum's number.
    QueryParams params{{QStringLiteral("direction"), QString::fromLatin1(wireWordOf(direction))},
                       {QStringLiteral("page"), QString::number(page)}};
    // Left out when not given, so the page size is then the server's choice.
    if (perPage) params.emplace_back(QStringLiteral("per_page"), QString::number(*perPage));
    co_return co_await api_->get<QList<FriendRequest>>(QStringLiteral("/friends/requests"),
                                                       Decode::list(&FriendRequest::fromJson),
                                                       GetOptions{std::move(params), std::move(token)});
}

QCoro::Task<qint64> FriendsRepository::incomingCount() {
    // Only the total is wanted, so one row of the first page is enough. With 7 requests waiting,
    // data holds one item and pagination->total gives 7.
    const auto answer = co_await requests(RequestDirection::incoming, 1, std::nullopt, 1);
    // Without a pagination record the count falls back to the rows received, which is at most 1
    // when the server honours per_page, so it then tells some from none rather than how many.
    co_return answer.pagination ? answer.pagination->total : qint64(answer.data.size());
}

QCoro::Task<ApiResponse<QList<UserProfile>>> FriendsRepository::search(int page, ListQuery query,
                                                                       std::optional<fw::CancelToken> token) {
    // Only the search text is taken from the query, so " ann " is sent as "ann". A blank text is
    // still sent, as an empty "q".
    QueryParams params{{QStringLiteral("q"), query.search().trimmed()},
                       {QStringLiteral("page"), QString::number(page)}};
    co_return co_await api_->get<QList<UserProfile>>(QStringLiteral("/users/search"),
                                                     Decode::list(&UserProfile::fromJson),
                                                     GetOptions{std::move(params), std::move(token)});
}

QCoro::Task<UserProfile> FriendsRepository::profile(QString username) {
    // The path is built inside the coroutine, so a USER_NOT_FOUND from personPath surfaces at the
    // caller's co_await, just like an error from the client.
    const QString path = personPath({QStringLiteral("users"), username});
    co_return (co_await api_->get<UserProfile>(path, Decode::object(&UserProfile::fromJson))).data;
}

QCoro::Task<UserProfile> FriendsRepository::byQrToken(QString token) {
    // The scanned token is outside input like a username, so it takes the same personPath route.
    const QString path = personPath({QStringLiteral("users"), QStringLiteral("qr"), token});
    co_return (co_await api_->get<UserProfile>(path, Decode::object(&UserProfile::fromJson))).data;
}

QCoro::Task<ApiResponse<QList<BlockedUser>>> FriendsRepository::blocks(int page, std::optional<fw::CancelToken> token) {
    // Page is the only parameter; the token, when given, lets the caller cancel the read.
    co_return co_await api_->get<QList<BlockedUser>>(
        QStringLiteral("/blocks"), Decode::list(&BlockedUser::fromJson),
        GetOptions{{{QStringLiteral("page"), QString::number(page)}}, std::move(token)});
}

QCoro::Task<ApiResponse<BlockedUser>> FriendsRepository::block(qint64 userId) {
    // The user to block goes in the JSON body, whereas unblock names the user in the path.
    co_return co_await api_->post<BlockedUser>(QStringLiteral("/blocks"), Decode::object(&BlockedUser::fromJson),
                                               PostOptions{nlohmann::ordered_json{{"user_id", userId}}, {}});
}

QCoro::Task<void> FriendsRepository::unblock(qint64 userId) {
    // Numeric ids go straight to apiPath, without personPath's translation to USER_NOT_FOUND.
    // Decode::none fits an answer whose content is not used.
    co_await api_->del<NoData>(apiPath({QStringLiteral("blocks"), idText(userId)}), Decode::none());
}

QCoro::Task<void> FriendsRepository::unfriend(qint64 userId) {
    // Takes the other person's user id, not the id of the request that began the friendship.
    co_await api_->del<NoData>(apiPath({QStringLiteral("friends"), idText(userId)}), Decode::none());
}

QCoro::Task<ApiResponse<FriendRequest>> FriendsRepository::accept(qint64 requestId) {
    // Takes the request's id, not the sender's user id; mixing the two would address another
    // request.
    co_return co_await api_->post<FriendRequest>(
        apiPath({QStringLiteral("friends"), QStringLiteral("requests"), idText(requestId), QStringLiteral("accept")}),
        Decode::object(&FriendRequest::fromJson));
}

QCoro::Task<ApiResponse<FriendRequest>> FriendsRepository::decline(qint64 requestId) {
    // Same shape as accept with a different last segment, so a change to one path usually belongs
    // in both.
    co_return co_await api_->post<FriendRequest>(
        apiPath({QStringLiteral("friends"), QStringLiteral("requests"), idText(requestId), QStringLiteral("decline")}),
        Decode::object(&FriendRequest::fromJson));
}

QCoro::Task<ApiResponse<FriendRequest>> FriendsRepository::cancel(qint64 requestId) {
    // Deletes the request itself instead of posting an action to it, yet still decodes a
    // FriendRequest from the answer, unlike unblock and unfriend.
    co_return co_await api_->del<FriendRequest>(
        apiPath({QStringLiteral("friends"), QStringLiteral("requests"), idText(requestId)}),
        Decode::object(&FriendRequest::fromJson));
}

QCoro::Task<ApiResponse<SendRequestResult>> FriendsRepository::sendRequest(std::optional<QString> qrToken,
                                                                           std::optional<qint64> userId) {
    // Starts as an explicit object because a default-constructed json value is null: with neither
    // argument given the body is {} and not null.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (userId) body["user_id"] = *userId;
    if (qrToken) body["qr_token"] = qrToken->toStdString();
    co_return co_await api_->post<SendRequestResult>(QStringLiteral("/friends/requests"),
                                                     Decode::object(&SendRequestResult::fromJson),
                                                     PostOptions{std::move(body), {}});
}

const fw::Provider<std::shared_ptr<FriendsRepository>> friendsRepositoryProvider(
    "friendsRepositoryProvider", [](fw::Ref& ref) {
        // The returned account id is not needed. The call ties the repository to the account, and
        // the friends list follows because it watches this provider.
        AccountScope::watchAccount(ref);
        return std::make_shared<FriendsRepository>(ref.watch(apiClientProvider));
    });

// Starts with no search text, sorted by "name".
ListQuery FriendsListController::initialQuery() const { return ListQuery(QString(), QStringLiteral("name")); }

QCoro::Task<FriendsListController::Response> FriendsListController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    // The local copy keeps the repository alive in the coroutine frame if the controller is
    // released while the request is under way.
    auto repository = repository_;
    co_return rowsOf(co_await repository->friends(std::move(token), page, std::move(query)));
}

const fw::NotifierProvider<FriendsListController> friendsListProvider(
    "friendsListProvider",
    [](fw::Ref& ref) {
        // The repository is watched, not just read, so a rebuilt repository also brings a new
        // controller instead of leaving the list on the old client.
        return buildAccountScopedPagedList(
            ref, std::make_shared<FriendsListController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);
