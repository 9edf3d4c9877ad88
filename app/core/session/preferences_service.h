#pragma once
// Language and look are device settings that also follow the signed-in account; default currency and salary day
// live on the account only. Server calls go through the profile repository's account update; the session adopts
// the answer. The settings feature defines the service; the language step of the first run uses it too.
#include "app/core/l10n/app_language.h"
#include "app/core/theme/app_theme_mode.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class PreferencesService {
public:
    explicit PreferencesService(fw::ProviderContainer& container) : container_(container) {}

    QCoro::Task<void> setLanguage(AppLanguage language);
    QCoro::Task<void> setThemeMode(ThemeMode mode);
    // The account-only settings: a server error reaches the caller (the sheet shows it). They live only on the
    // server, so one that cannot be sent (nobody signed in, no account update) fails as well: it never counts
    // as saved.
    QCoro::Task<void> setDisplayCurrency(QString code);
    QCoro::Task<void> setSalaryDay(int day);

private:
    // Sends the fields while signed in and adopts the answer; a server refusal is swallowed.
    QCoro::Task<void> _sync(nlohmann::ordered_json fields);
    // required: throw an ApiException instead of sending nothing.
    QCoro::Task<void> send(nlohmann::ordered_json fields, bool required);
    fw::ProviderContainer& container_;
};

extern const fw::Provider<std::shared_ptr<PreferencesService>> preferencesServiceProvider;
