/*
 * Keeps one account's dismissal flag in memory and copies it to the preferences. Storage is read
 * once, at construction; after that dismiss() changes the state first and writes second, so
 * listeners do not wait for the write.
 */
#include "app/core/data/shop_suggestion_dismissed.h"

#include "app/core/data/account_scope.h"
#include "app/core/storage/storage_providers.h"
#include "framework/async/detach.h"

namespace {

bool storedFor(const std::shared_ptr<AppPrefs>& prefs, std::optional<qint64> account) {
    // Signed out there is no key to read, so the suggestion counts as not dismissed.
    if (!prefs || !account) return false;
    return prefs->getString(ShopSuggestionDismissed::prefKey(*account)) == QLatin1String("1");
}

}  // namespace

ShopSuggestionDismissed::ShopSuggestionDismissed(std::shared_ptr<AppPrefs> prefs, std::optional<qint64> account)
    : Notifier(storedFor(prefs, account)), prefs_(std::move(prefs)), account_(account) {}

void ShopSuggestionDismissed::dismiss() {
    setState(true);
    if (prefs_ && account_)
        fw::detach(prefs_->setString(prefKey(*account_), QStringLiteral("1")), "[kivora.shop] suggestion dismissal");
}

const fw::NotifierProvider<ShopSuggestionDismissed> shopSuggestionDismissedProvider(
    "shopSuggestionDismissedProvider", [](fw::Ref& ref) {
        // Watched, so another account gets a notifier with its own flag.
        const auto account = AccountScope::watchAccount(ref);
        return std::make_shared<ShopSuggestionDismissed>(ref.read(appPrefsProvider), account);
    });
