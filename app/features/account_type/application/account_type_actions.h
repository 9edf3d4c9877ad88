#pragma once
// The one way the app changes the account type or answers the server's account-type questions. Every operation
// returns the user record the server sent back, already adopted by the session; a failure reaches the caller
// unchanged and nothing is applied.
#include "app/core/records/account_type.h"
#include "app/core/records/user.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class AccountTypeActions {
public:
    explicit AccountTypeActions(fw::ProviderContainer& container) : container_(&container) {}

    QCoro::Task<User> choose(AccountType type);
    // The reason goes as sent (the sheet trims it); none leaves the key out.
    QCoro::Task<User> requestChange(AccountType target, std::optional<QString> reason);
    QCoro::Task<User> cancelRequest();
    QCoro::Task<User> dismiss();
    QCoro::Task<User> answerShopModeOffer(bool accept);

private:
    // The session adopts the user, a shop-mode account no longer gets the home suggestion, and the home data
    // reload at once (not awaited).
    void _apply(const User& user);
    void adopt(const User& user);

    fw::ProviderContainer* container_;
};

extern const fw::Provider<std::shared_ptr<AccountTypeActions>> accountTypeActionsProvider;
