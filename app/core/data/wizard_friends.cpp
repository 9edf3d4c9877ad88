/*
 * Loads the friends list page by page and connects it to the shared friend cache and a stored
 * snapshot. Each page's records become shared rows, the form the paged list and the cache both
 * hold.
 */
#include "app/core/data/wizard_friends.h"

#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"

QCoro::Task<WizardFriendsController::Response> WizardFriendsController::fetchPage(int page, ListQuery query,
                                                                                  fw::CancelToken token) {
    // The local pointer keeps the repository alive while the request is suspended.
    auto repo = repo_();
    co_return rowsOf(co_await repo->friends(std::move(token), page, std::move(query)));
}

std::shared_ptr<EntityCache<Friend>> WizardFriendsController::cache() const {
    // Points at the store's friends member but shares ownership of the whole store, so the cache
    // cannot outlive it.
    return cacheIn(store_, &EntityStore::friends);
}

std::optional<PagedSnapshot<Friend>> WizardFriendsController::snapshot() const {
    return PagedSnapshot<Friend>{QStringLiteral("wizard_friends"), [](const Friend& f) { return f.toApiJson(); },
                                 &readJson<Friend>};
}

const fw::NotifierProvider<WizardFriendsController> wizardFriendsProvider(
    "wizardFriendsProvider",
    [](fw::Ref& ref) {
        // The repository is looked up per fetch, while a changed store rebuilds the list.
        return buildPagedList(ref, std::make_shared<WizardFriendsController>(
                                       ref.reader(friendsRepositoryProvider, std::shared_ptr<FriendsRepository>()),
                                       ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);
