#pragma once
// The friends' shared state around the repository: the request, block and search lists, a person's profile, the
// incoming-request count behind every requests badge, and the one facade through which screens change
// friendships.
#include "app/core/data/friends_repository.h"
#include "app/core/lists/paged_controller.h"
#include "app/core/network/api_exception.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class FriendRequestsController : public PagedController<FriendRequest> {
public:
    FriendRequestsController(std::shared_ptr<FriendsRepository> repository, RequestDirection direction)
        : repository_(std::move(repository)), direction_(direction) {}

protected:
    // The list query is ignored: a requests list has no search, sort or filters.
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;

private:
    std::shared_ptr<FriendsRepository> repository_;
    RequestDirection direction_;
};
class IncomingRequestsController : public FriendRequestsController {
public:
    explicit IncomingRequestsController(std::shared_ptr<FriendsRepository> r)
        : FriendRequestsController(std::move(r), RequestDirection::incoming) {}
};
class OutgoingRequestsController : public FriendRequestsController {
public:
    explicit OutgoingRequestsController(std::shared_ptr<FriendsRepository> r)
        : FriendRequestsController(std::move(r), RequestDirection::outgoing) {}
};

class BlockedUsersController : public PagedController<BlockedUser> {
public:
    explicit BlockedUsersController(std::shared_ptr<FriendsRepository> repository)
        : repository_(std::move(repository)) {}

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;

private:
    std::shared_ptr<FriendsRepository> repository_;
};

class UserSearchController : public PagedController<UserProfile> {
public:
    explicit UserSearchController(std::shared_ptr<FriendsRepository> repository) : repository_(std::move(repository)) {}
    // At least two characters once trimmed.
    static bool searchable(const ListQuery& query) { return query.search().trimmed().size() >= 2; }

protected:
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override;
    bool canLoad(const ListQuery& query) const override { return searchable(query); }

private:
    std::shared_ptr<FriendsRepository> repository_;
};

// Held while the account is signed in.
extern const fw::NotifierProvider<IncomingRequestsController> incomingRequestsProvider;
extern const fw::NotifierProvider<OutgoingRequestsController> outgoingRequestsProvider;
// Released when nobody watches them.
extern const fw::NotifierProvider<BlockedUsersController> blockedUsersProvider;
extern const fw::NotifierProvider<UserSearchController> userSearchProvider;

// A person's profile by username; a member is released when nobody watches it.
extern const fw::AsyncFamily<QString, UserProfile> userProfileProvider;

// The number of incoming requests, held for the account (the shell's badge shows it through the registry).
extern const fw::AsyncProvider<qint64> incomingRequestCountAsyncProvider;
// The last count known (also while reloading and after a failed reload), else 0.
int requestBadgeOf(const fw::AsyncValue<qint64>& count);

// The refusals that mean the friendship had already changed: "ALREADY_FRIENDS", "REQUEST_NOT_PENDING", "NOT_FRIENDS".
bool isStaleFriendCode(const QString& code);
inline bool isStaleFriendRefusal(const ApiException& error) { return isStaleFriendCode(error.code()); }

class FriendActions {
public:
    explicit FriendActions(fw::ProviderContainer& container) : container_(&container) {}

    QCoro::Task<SendRequestResult> send(std::optional<QString> qrToken, std::optional<qint64> userId);
    QCoro::Task<FriendRequest> acceptById(qint64 requestId);
    QCoro::Task<void> declineById(qint64 requestId);
    QCoro::Task<void> cancel(qint64 requestId);
    QCoro::Task<void> unfriend(qint64 userId);
    QCoro::Task<void> block(qint64 userId);
    QCoro::Task<void> unblock(qint64 userId);
    QCoro::Task<FriendRequest> accept(FriendRequest request) { return acceptById(request.id); }
    QCoro::Task<void> decline(FriendRequest request) { return declineById(request.id); }
    // The row leaves its list first; it comes back unless the refusal says the friendship had already changed.
    QCoro::Task<void> acceptIncoming(FriendRequest request);
    QCoro::Task<void> declineIncoming(FriendRequest request);
    QCoro::Task<void> cancelOutgoing(FriendRequest request);
    // Announces FriendsChanged.
    void refreshAll();

private:
    std::shared_ptr<FriendsRepository> repository() const;
    template <typename C>
    QCoro::Task<void> optimistic(const fw::NotifierProvider<C>& list, qint64 requestId,
                                 std::function<QCoro::Task<void>()> action);
    fw::ProviderContainer* container_;
};

// Kept: one facade for the run; it reads the repository of the account signed in at each call.
extern const fw::Provider<std::shared_ptr<FriendActions>> friendActionsProvider;
