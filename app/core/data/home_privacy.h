#pragma once
// Whether the home screen and its companions hide amounts behind a mask: one flag per account, stored under
// "hide_home_amounts_<account id>". Without a signed-in account there is no key: the flag is false and a toggle
// does nothing.
#include "app/core/data/account_scope.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class HideHomeAmounts : public fw::Notifier<bool> {
public:
    HideHomeAmounts(std::shared_ptr<AppPrefs> prefs, std::optional<QString> key);
    // The preference key of an account ("hide_home_amounts_42").
    static QString keyFor(qint64 accountId);
    const std::optional<QString>& key() const { return key_; }
    // Flips the flag at once, then stores it; completes when the write completes.
    QCoro::Task<void> toggle();

private:
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<QString> key_;
};

// Rebuilt with the new account's key when the account changes, and rereads the flag when the store changes.
extern const fw::NotifierProvider<HideHomeAmounts> hideHomeAmountsProvider;
