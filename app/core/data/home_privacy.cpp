/*
 * Holds one flag per account: the provider derives the key from the account id, the constructor
 * loads the stored value, and toggle updates the state before storing it.
 */
#include "app/core/data/home_privacy.h"

namespace {
// No key and a key never written both give false, so amounts show by default.
bool storedFlag(const AppPrefs& prefs, const std::optional<QString>& key) {
    return key ? prefs.getBool(*key).value_or(false) : false;
}
}  // namespace

// The base is initialised first, so prefs and key are read before the members move them.
HideHomeAmounts::HideHomeAmounts(std::shared_ptr<AppPrefs> prefs, std::optional<QString> key)
    : Notifier(storedFlag(*prefs, key)), prefs_(std::move(prefs)), key_(std::move(key)) {}

QString HideHomeAmounts::keyFor(qint64 accountId) {
    return QStringLiteral("hide_home_amounts_") + QString::number(accountId);
}

QCoro::Task<void> HideHomeAmounts::toggle() {
    if (!key_) co_return;
    // Copies: the holder may be rebuilt (another account) while the write is under way.
    const QString key = *key_;
    auto prefs = prefs_;
    const bool next = !state();
    setState(next);
    co_await prefs->setBool(key, next);
}

const fw::NotifierProvider<HideHomeAmounts> hideHomeAmountsProvider(
    "hideHomeAmountsProvider",
    [](fw::Ref& ref) {
        const std::optional<qint64> account = AccountScope::watchAccount(ref);
        std::optional<QString> key;
        if (account) key = HideHomeAmounts::keyFor(*account);
        return std::make_shared<HideHomeAmounts>(ref.watch(appPrefsProvider), std::move(key));
    },
    fw::Lifetime::Kept);
