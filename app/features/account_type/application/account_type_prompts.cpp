/*
 * Asks the signed-in user the account-type question or the shop-mode offer when the session's
 * record has the matching flag set. Each prompt's state is the id of the user it asked last, which
 * stops repeats while the flag stays set. The sheet is awaited through an opener given to the
 * constructor, and the reply goes to the server through the account-type actions.
 */
#include "app/core/session/account_type_prompts.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/account_type/application/account_type_actions.h"
#include "app/features/account_type/application/account_type_texts.h"
#include "framework/async/settle.h"

const QmlFile kAccountTypeSheet("AccountType", "AccountTypeSheet.qml");

namespace {

// The signed-in user when `flag` of the record is set.
std::optional<User> askedUser(fw::ProviderContainer& c, bool User::*flag) {
    // Kept in a local because get_if returns a pointer into it.
    const SessionState state = c.read(sessionProvider);
    const auto* signedIn = std::get_if<SignedIn>(&state);
    // Being signed out and having the flag clear give the same empty result, so callers need one
    // test.
    if (!signedIn || !(signedIn->user.*flag)) return std::nullopt;
    return signedIn->user;
}

}  // namespace

QCoro::Task<std::optional<AccountType>> showAccountTypeSheet(QObject* context) {
    const auto word = co_await showAppSheet<QString>(context, kAccountTypeSheet);
    // A missing word and an empty one both mean that nothing was chosen.
    if (!word || word->isEmpty()) co_return std::nullopt;
    co_return AccountType::fromApi(*word);
}

QCoro::Task<bool> askShopModeOffer(QObject* context) {
    const auto catalog = catalogFor(context);
    co_return co_await confirmSheet(context, catalog->accountsTexts().accountTypeShopOfferTitle(),
                                    catalog->accountsTexts().accountTypeShopOfferBody(),
                                    catalog->receiptsTexts().shopSuggestYes(), false, Icon::text(Icon::Storefront));
}

AccountTypePrompt::AccountTypePrompt(fw::ProviderContainer& container, AccountTypeSheetOpener open)
    : container_(&container), open_(std::move(open)) {}

QCoro::Task<void> AccountTypePrompt::maybeShow(QObject* context) {
    const auto user = askedUser(*container_, &User::askAccountType);
    // Just the last id is remembered: a second call for user A stops here, but after user B has
    // been asked, A can be asked again.
    if (!user || state() == user->id) co_return;
    // Set before the wait, so a second call while the sheet is open does not open another.
    setState(user->id);
    // Read before the wait: the container outlives the prompt's provider, never the other way round.
    const auto actions = container_->read(accountTypeActionsProvider);
    // A weak pointer lets the prompt be destroyed while the sheet is open; `actions` stays held by
    // this coroutine for the call after it.
    const std::weak_ptr<AccountTypePrompt> self = weak_from_this();
    const auto chosen = co_await open_(context);
    // A choice sends nothing from here; a sheet closed without one is reported as a dismissal.
    if (chosen || self.expired()) co_return;
    // The server asks again after the next start.
    co_await fw::settle(actions->dismiss(), "[kivora.account_type] account type dismissal");
}

ShopModeOfferPrompt::ShopModeOfferPrompt(fw::ProviderContainer& container, ShopModeOfferOpener ask)
    : container_(&container), ask_(std::move(ask)) {}

QCoro::Task<void> ShopModeOfferPrompt::maybeShow(QObject* context) {
    const auto user = askedUser(*container_, &User::offerShopMode);
    if (!user || state() == user->id) co_return;
    // Marked before the wait, as in the account-type prompt, so overlapping calls show one sheet.
    setState(user->id);
    const auto actions = container_->read(accountTypeActionsProvider);
    const std::weak_ptr<ShopModeOfferPrompt> self = weak_from_this();
    const bool yes = co_await ask_(context);
    // Yes and no are both sent; the answer is dropped only when the prompt itself is gone.
    if (self.expired()) co_return;
    // The offer comes back after the next start.
    co_await fw::settle(actions->answerShopModeOffer(yes), "[kivora.account_type] shop-mode answer");
}

// The real sheet is wired in here, so the prompt's own logic works with any opener of the same
// type.
const fw::NotifierProvider<AccountTypePrompt> accountTypePromptProvider("accountTypePromptProvider", [](fw::Ref& ref) {
    return std::make_shared<AccountTypePrompt>(ref.container(), showAccountTypeSheet);
});

const fw::NotifierProvider<ShopModeOfferPrompt> shopModeOfferPromptProvider(
    "shopModeOfferPromptProvider",
    [](fw::Ref& ref) { return std::make_shared<ShopModeOfferPrompt>(ref.container(), askShopModeOffer); });
