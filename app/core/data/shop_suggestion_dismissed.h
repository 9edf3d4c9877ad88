#pragma once
// Whether the home screen's shop-mode suggestion was dismissed for the signed-in account: kept in the preference
// "shop_mode_suggestion_<account id>" = "1"; rebuilt when the account changes. Turning shop mode on (the account
// type's answers) dismisses it as well.
#include "app/core/storage/app_prefs.h"
#include "framework/providers/providers.h"

#include <memory>
#include <optional>

class ShopSuggestionDismissed : public fw::Notifier<bool> {
public:
    ShopSuggestionDismissed(std::shared_ptr<AppPrefs> prefs, std::optional<qint64> account);

    static QString prefKey(qint64 account) {
        return QStringLiteral("shop_mode_suggestion_") + QString::number(account);
    }

    // The flag becomes true and, with an account signed in, the preference is written. Never fails.
    void dismiss();

private:
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<qint64> account_;
};

extern const fw::NotifierProvider<ShopSuggestionDismissed> shopSuggestionDismissedProvider;
