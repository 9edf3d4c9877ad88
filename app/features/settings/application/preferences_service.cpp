/*
 * Saves preferences on the device, on the server account, or on both. Language and theme are set
 * locally first and then offered to the server, so they also work without a session. Display
 * currency and salary day go to the server only, and a failure reaches the caller. The server
 * writes here pass through send(), which hands the updated profile to the session.
 */
#include "app/core/session/preferences_service.h"

#include "app/core/data/data_refresher.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/launch_flags.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"

QCoro::Task<void> PreferencesService::setLanguage(AppLanguage language) {
    auto& c = container_;
    auto holder = c.read(languageProvider.notifier());
    co_await holder->set(language);
    c.read(launchFlagsProvider.notifier())->markLanguageChosen();
    co_await _sync({{"locale", languageCode(language).toStdString()}});
    // Comes after the sync attempt, so data reloaded in response can already follow the new
    // locale. It goes out even when the server refused the change.
    c.read(dataRefresherProvider)->on(PreferencesChanged{});
}

QCoro::Task<void> PreferencesService::setThemeMode(ThemeMode mode) {
    auto holder = container_.read(appThemeModeProvider.notifier());
    co_await holder->set(mode);
    co_await _sync({{"theme", themeModeName(mode).toStdString()}});
}

QCoro::Task<void> PreferencesService::send(nlohmann::ordered_json fields, bool required) {
    auto& c = container_;
    auto session = c.read(sessionProvider.notifier());
    if (!session->user()) {
        // What the server answers a request without a session.
        if (required) throw ApiException(401, ApiException::defaultCodeForStatus(401));
        co_return;
    }
    auto profile = c.read(profileRepositoryProvider);
    User user = co_await profile->update(std::move(fields));
    // Only the account that asked adopts the answer (the session drops another account's).
    session->updateUser(std::move(user));
}

QCoro::Task<void> PreferencesService::_sync(nlohmann::ordered_json fields) {
    // Only ApiException is swallowed; other exceptions still reach the caller.
    try {
        co_await send(std::move(fields), false);
    } catch (const ApiException&) {
        // The device keeps the choice; the server keeps its old value until a later change is accepted.
    }
}

QCoro::Task<void> PreferencesService::setDisplayCurrency(QString code) {
    auto& c = container_;
    // A throw here skips the event below, so nothing refreshes for a currency the server did not
    // take.
    co_await send({{"display_currency", code.toStdString()}}, true);
    c.read(dataRefresherProvider)->on(PreferencesChanged{});
}

QCoro::Task<void> PreferencesService::setSalaryDay(int day) { co_await send({{"salary_day", day}}, true); }

const fw::Provider<std::shared_ptr<PreferencesService>> preferencesServiceProvider(
    "preferencesServiceProvider", [](fw::Ref& ref) { return std::make_shared<PreferencesService>(ref.container()); },
    fw::Lifetime::Kept);
