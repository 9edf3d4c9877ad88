/*
 * Reads the language and digit settings from the preference store at construction and writes them
 * back on each set. The state changes before the wait on the store, so listeners see the new value
 * while the write is pending.
 */
#include "app/core/l10n/language_settings.h"

AppLanguage readStoredLanguage(const AppPrefs& prefs) {
    return appLanguageFromCode(prefs.getString(kLanguagePrefKey).value_or(QString()));
}

Numerals readStoredNumerals(const AppPrefs& prefs) { return numeralsFromCode(prefs.getString(kNumeralsPrefKey)); }

Language::Language(std::shared_ptr<AppPrefs> prefs)
    : fw::Notifier<AppLanguage>(readStoredLanguage(*prefs)), prefs_(std::move(prefs)) {}

QCoro::Task<void> Language::set(AppLanguage language) {
    setState(language);
    co_await prefs_->setString(kLanguagePrefKey, languageCode(language));
}

namespace {
// Sets the global from within the base class initialiser, so the digit style is in place before
// the notifier holds its first state.
Numerals published(Numerals value) {
    DisplayDigits::current = value;
    return value;
}
}  // namespace

NumeralsSetting::NumeralsSetting(std::shared_ptr<AppPrefs> prefs)
    : fw::Notifier<Numerals>(published(readStoredNumerals(*prefs))), prefs_(std::move(prefs)) {}

QCoro::Task<void> NumeralsSetting::set(Numerals numerals) {
    // Must come before setState: listeners may shape texts at once, and would otherwise use the
    // old digits.
    DisplayDigits::current = numerals;
    setState(numerals);
    co_await prefs_->setString(kNumeralsPrefKey, numeralsName(numerals));
}

const fw::NotifierProvider<Language> languageProvider(
    "languageProvider", [](fw::Ref& ref) { return std::make_shared<Language>(ref.read(appPrefsProvider)); },
    fw::Lifetime::Kept);

const fw::NotifierProvider<NumeralsSetting> numeralsSettingProvider(
    "numeralsSettingProvider",
    [](fw::Ref& ref) { return std::make_shared<NumeralsSetting>(ref.read(appPrefsProvider)); }, fw::Lifetime::Kept);
