#pragma once
// The two questions the server may ask a signed-in user once per run: which type the account is (a sheet that
// may be closed without answering, which is then reported) and whether to turn shop mode on. Each remembers the
// last user it ran for, only in memory, for as long as the container lives (not dropped at sign-out). The home runs
// them; the account_type feature defines them.
#include "app/core/records/account_type.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// Opens the account-type sheet for the context: the chosen type, none when it closed without a saved choice.
using AccountTypeSheetOpener = std::function<QCoro::Task<std::optional<AccountType>>(QObject*)>;
// Asks the shop-mode question: true only for "Turn on".
using ShopModeOfferOpener = std::function<QCoro::Task<bool>(QObject*)>;

// The real openers (the sheet of the account-type module, the kit's confirmation).
QCoro::Task<std::optional<AccountType>> showAccountTypeSheet(QObject* context);
QCoro::Task<bool> askShopModeOffer(QObject* context);

class AccountTypePrompt : public fw::Notifier<std::optional<qint64>>,
                          public std::enable_shared_from_this<AccountTypePrompt> {
public:
    AccountTypePrompt(fw::ProviderContainer& container, AccountTypeSheetOpener open);
    // When signed in, asked by the server and not yet run for this user: remembers the user, opens the sheet and,
    // when it closed without a choice, reports the dismissal (its errors ignored). Completes after all of that.
    QCoro::Task<void> maybeShow(QObject* context);

private:
    fw::ProviderContainer* container_;
    AccountTypeSheetOpener open_;
};

class ShopModeOfferPrompt : public fw::Notifier<std::optional<qint64>>,
                            public std::enable_shared_from_this<ShopModeOfferPrompt> {
public:
    ShopModeOfferPrompt(fw::ProviderContainer& container, ShopModeOfferOpener ask);
    // When signed in, offered by the server and not yet asked of this user: remembers the user, asks, and sends
    // the answer (its errors ignored). Completes after the answer.
    QCoro::Task<void> maybeShow(QObject* context);

private:
    fw::ProviderContainer* container_;
    ShopModeOfferOpener ask_;
};

extern const fw::NotifierProvider<AccountTypePrompt> accountTypePromptProvider;
extern const fw::NotifierProvider<ShopModeOfferPrompt> shopModeOfferPromptProvider;
