/*
 * Sends account-type requests through the profile repository and spreads the returned user record
 * through the app. Choosing a type, dismissing the question and answering the offer also reload
 * data through _apply, while requesting or cancelling a change updates just the session.
 */
#include "app/features/account_type/application/account_type_actions.h"

#include "app/core/data/data_refresher.h"
#include "app/core/data/shop_suggestion_dismissed.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"

// The repository is read at each call, so a rebuilt REST client is used from then on.
QCoro::Task<User> AccountTypeActions::choose(AccountType type) {
    auto repo = container_->read(profileRepositoryProvider);
    User user = co_await repo->chooseAccountType(type);
    // Runs after the wait and uses this object, so the caller must hold the actions until the task
    // ends.
    _apply(user);
    co_return user;
}

QCoro::Task<User> AccountTypeActions::requestChange(AccountType target, std::optional<QString> reason) {
    auto repo = container_->read(profileRepositoryProvider);
    User user = co_await repo->requestAccountTypeChange(target, std::move(reason));
    // A request or its cancellation replaces the session's user and starts no reload.
    adopt(user);
    co_return user;
}

QCoro::Task<User> AccountTypeActions::cancelRequest() {
    auto repo = container_->read(profileRepositoryProvider);
    User user = co_await repo->cancelAccountTypeChange();
    adopt(user);
    co_return user;
}

QCoro::Task<User> AccountTypeActions::dismiss() {
    auto repo = container_->read(profileRepositoryProvider);
    User user = co_await repo->dismissAccountTypeQuestion();
    _apply(user);
    co_return user;
}

QCoro::Task<User> AccountTypeActions::answerShopModeOffer(bool accept) {
    auto repo = container_->read(profileRepositoryProvider);
    User user = co_await repo->answerShopModeOffer(accept);
    _apply(user);
    co_return user;
}

void AccountTypeActions::adopt(const User& user) { container_->read(sessionProvider.notifier())->updateUser(user); }

void AccountTypeActions::_apply(const User& user) {
    // The session comes first, so a reload that reads it finds the new record.
    adopt(user);
    // A record without shop mode leaves the dismissal as it was.
    if (user.shopMode) container_->read(shopSuggestionDismissedProvider.notifier())->dismiss();
    container_->read(dataRefresherProvider)->_reloadNow({"dashboard", "customers"});
}

// The actions keep a bare pointer to the container and must not outlive it.
const fw::Provider<std::shared_ptr<AccountTypeActions>> accountTypeActionsProvider(
    "accountTypeActionsProvider", [](fw::Ref& ref) { return std::make_shared<AccountTypeActions>(ref.container()); });
