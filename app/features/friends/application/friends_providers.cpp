/*
 * Supplies the friends lists, profiles and request count as providers, and carries out friendship
 * changes against the repository of the current container. Reads go from a provider through a
 * controller or loader coroutine to the repository. Changes go through FriendActions, where
 * announced() wraps the repository call and publishes FriendsChanged on success or on a stale
 * refusal. The list-screen variants add optimistic(), which takes the row out before the call and
 * puts it back when the request may still be pending.
 */
#include "app/features/friends/application/friends_providers.h"

#include "app/core/data/data_refresher.h"
#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"

#include <algorithm>
#include <limits>

// The repository is copied into the coroutine frame because the controller may be released while
// the page is loading; direction_ is read before the first suspension, so no member is needed
// afterwards.
QCoro::Task<FriendRequestsController::Response> FriendRequestsController::fetchPage(int page, ListQuery,
                                                                                    fw::CancelToken token) {
    auto repository = repository_;
    co_return rowsOf(co_await repository->requests(direction_, page, std::move(token)));
}

QCoro::Task<BlockedUsersController::Response> BlockedUsersController::fetchPage(int page, ListQuery,
                                                                                fw::CancelToken token) {
    auto repository = repository_;
    co_return rowsOf(co_await repository->blocks(page, std::move(token)));
}

// Unlike the other two lists this one forwards its query. The two-character rule is not checked
// here; it lives in canLoad.
QCoro::Task<UserSearchController::Response> UserSearchController::fetchPage(int page, ListQuery query,
                                                                            fw::CancelToken token) {
    auto repository = repository_;
    co_return rowsOf(co_await repository->search(page, std::move(query), std::move(token)));
}

// Watching the repository provider means a new repository builds a new controller, so rows of one
// repository do not carry over to the next. The two request lists use the account-scoped builder;
// blocked users and search below use buildPagedList and go with their last watcher.
const fw::NotifierProvider<IncomingRequestsController> incomingRequestsProvider(
    "incomingRequestsProvider",
    [](fw::Ref& ref) {
        return buildAccountScopedPagedList(
            ref, std::make_shared<IncomingRequestsController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<OutgoingRequestsController> outgoingRequestsProvider(
    "outgoingRequestsProvider",
    [](fw::Ref& ref) {
        return buildAccountScopedPagedList(
            ref, std::make_shared<OutgoingRequestsController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<BlockedUsersController> blockedUsersProvider(
    "blockedUsersProvider",
    [](fw::Ref& ref) {
        return buildPagedList(ref, std::make_shared<BlockedUsersController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<UserSearchController> userSearchProvider(
    "userSearchProvider",
    [](fw::Ref& ref) {
        return buildPagedList(ref, std::make_shared<UserSearchController>(ref.watch(friendsRepositoryProvider)));
    },
    fw::Lifetime::WhileWatched);

namespace {

// Takes its arguments by value: the provider callback only has a reference to the username, which
// need not outlive the first suspension, while parameters held by value live in the coroutine
// frame.
QCoro::Task<UserProfile> loadProfile(std::shared_ptr<FriendsRepository> repository, QString username) {
    co_return co_await repository->profile(std::move(username));
}

QCoro::Task<qint64> loadCount(std::shared_ptr<FriendsRepository> repository) {
    co_return co_await repository->incomingCount();
}

}  // namespace

const fw::AsyncFamily<QString, UserProfile> userProfileProvider(
    "userProfileProvider",
    [](fw::Ref& ref, const QString& username) { return loadProfile(ref.watch(friendsRepositoryProvider), username); },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<qint64> incomingRequestCountAsyncProvider(
    "incomingRequestCountAsyncProvider",
    [](fw::Ref& ref) {
        // The refresher is read, not watched, so it does not cause a rebuild; the repository is
        // watched, so a change of repository loads the count again.
        ref.read(dataRefresherProvider)->keepForAccount(ref);
        return loadCount(ref.watch(friendsRepositoryProvider));
    },
    fw::Lifetime::WhileWatched);

// Narrows the 64-bit count to an int without wrapping: -3 gives 0, 5 gives 5, 3000000000 gives
// 2147483647, and no value gives 0.
int requestBadgeOf(const fw::AsyncValue<qint64>& count) {
    const auto value = count.valueOrNull();
    return value ? int(std::clamp<qint64>(*value, 0, std::numeric_limits<int>::max())) : 0;
}

// Adding a code here has three effects: announced() refreshes on it, optimistic() no longer
// restores the removed row, and the user gets the stale message instead of a failure.
bool isStaleFriendCode(const QString& code) {
    return code == QLatin1String("ALREADY_FRIENDS") || code == QLatin1String("REQUEST_NOT_PENDING") ||
           code == QLatin1String("NOT_FRIENDS");
}

// ---- Actions ----------------------------------------------------------------------------------------------

namespace {

// Success announces FriendsChanged before the caller sees the result; a stale refusal announces it too.
template <typename T>
QCoro::Task<T> announced(FriendActions* actions, QCoro::Task<T> call) {
    // The facade is held as a bare pointer and must outlive the call. Failures other than
    // ApiException pass straight through without a refresh.
    try {
        // A void result cannot be stored in a variable, so that case needs its own branch.
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            actions->refreshAll();
            co_return;
        } else {
            // The value is kept in the frame so that the refresh runs between the answer and the
            // return to the caller.
            T value = co_await std::move(call);
            actions->refreshAll();
            co_return value;
        }
    } catch (const ApiException& e) {
        if (isStaleFriendRefusal(e)) actions->refreshAll();
        throw;
    }
}

// Each holds the repository its call runs on until the answer.
template <typename T>
QCoro::Task<T> dataOf(std::shared_ptr<FriendsRepository>, QCoro::Task<ApiResponse<T>> call) {
    co_return (co_await std::move(call)).data;
}

// Turns a call with any result into a void task, so calls of different types fit the same
// signatures; exceptions still pass through.
template <typename T>
QCoro::Task<void> dropped(std::shared_ptr<FriendsRepository>, QCoro::Task<T> call) {
    co_await std::move(call);
}

}  // namespace

std::shared_ptr<FriendsRepository> FriendActions::repository() const {
    return container_->read(friendsRepositoryProvider);
}

void FriendActions::refreshAll() { container_->read(dataRefresherProvider)->on(FriendsChanged{}); }

QCoro::Task<SendRequestResult> FriendActions::send(std::optional<QString> qrToken, std::optional<qint64> userId) {
    auto r = repository();
    // The shared pointer is copied, not moved, into dataOf: the same expression also calls through
    // r, and the order in which arguments are evaluated is not fixed.
    return announced<SendRequestResult>(this, dataOf(r, r->sendRequest(std::move(qrToken), userId)));
}

QCoro::Task<FriendRequest> FriendActions::acceptById(qint64 requestId) {
    auto r = repository();
    return announced<FriendRequest>(this, dataOf(r, r->accept(requestId)));
}

QCoro::Task<void> FriendActions::declineById(qint64 requestId) {
    auto r = repository();
    return announced<void>(this, dropped(r, r->decline(requestId)));
}

QCoro::Task<void> FriendActions::cancel(qint64 requestId) {
    auto r = repository();
    return announced<void>(this, dropped(r, r->cancel(requestId)));
}

QCoro::Task<void> FriendActions::unfriend(qint64 userId) {
    auto r = repository();
    return announced<void>(this, dropped(r, r->unfriend(userId)));
}

QCoro::Task<void> FriendActions::block(qint64 userId) {
    auto r = repository();
    return announced<void>(this, dropped(r, r->block(userId)));
}

QCoro::Task<void> FriendActions::unblock(qint64 userId) {
    auto r = repository();
    return announced<void>(this, dropped(r, r->unblock(userId)));
}

// Removes the row, runs the action, then decides from the failure whether the row returns. For
// request 7, a REQUEST_NOT_PENDING refusal leaves the row out and a network failure restores it;
// both still reach the caller. The list is held by reference across the await, so it has to be a
// provider with static lifetime, as the callers pass.
template <typename C>
QCoro::Task<void> FriendActions::optimistic(const fw::NotifierProvider<C>& list, qint64 requestId,
                                            std::function<QCoro::Task<void>()> action) {
    // Owning the controller keeps it alive until the answer, so restore() works on the same object
    // the row was taken from.
    std::shared_ptr<C> controller = container_->read(list.notifier());
    const auto removed = controller->removeWhere([requestId](const FriendRequest& r) { return r.id == requestId; });
    std::exception_ptr failure;
    bool restore = false;
    try {
        co_await action();
    } catch (const ApiException& e) {
        restore = !isStaleFriendRefusal(e);
        failure = std::current_exception();
    } catch (...) {
        // The server never changed it: only a stale refusal means the request is gone.
        restore = true;
        failure = std::current_exception();
    }
    // The row is put back before the rethrow, so a caller that handles the failure already sees
    // the list as it was.
    if (restore) controller->restore(removed);
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> FriendActions::acceptIncoming(FriendRequest request) {
    const qint64 id = request.id;
    // No repository is passed because acceptById already holds its own; dropped() only discards
    // the returned request here.
    return optimistic(incomingRequestsProvider, id, [this, id]() { return dropped(nullptr, acceptById(id)); });
}

QCoro::Task<void> FriendActions::declineIncoming(FriendRequest request) {
    const qint64 id = request.id;
    return optimistic(incomingRequestsProvider, id, [this, id]() { return declineById(id); });
}

QCoro::Task<void> FriendActions::cancelOutgoing(FriendRequest request) {
    const qint64 id = request.id;
    return optimistic(outgoingRequestsProvider, id, [this, id]() { return cancel(id); });
}

const fw::Provider<std::shared_ptr<FriendActions>> friendActionsProvider("friendActionsProvider", [](fw::Ref& ref) {
    return std::make_shared<FriendActions>(ref.container());
});
