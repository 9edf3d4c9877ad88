#pragma once
// The two settings every text depends on, kept in the preference store under "language" and "numerals".
// Both change in memory first (watchers rebuild at once) and then write; a failed write keeps the new value
// for the rest of the run.
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/numerals.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

inline const QString kLanguagePrefKey = QStringLiteral("language");
inline const QString kNumeralsPrefKey = QStringLiteral("numerals");

// "ar" and "en" as stored, anything else or nothing Kurdish. The system locale is never consulted.
AppLanguage readStoredLanguage(const AppPrefs& prefs);
// Numerals.fromCode of the stored value.
Numerals readStoredNumerals(const AppPrefs& prefs);

class Language : public fw::Notifier<AppLanguage> {
public:
    explicit Language(std::shared_ptr<AppPrefs> prefs);
    // Completes when the store has written.
    QCoro::Task<void> set(AppLanguage language);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

class NumeralsSetting : public fw::Notifier<Numerals> {
public:
    // Also writes DisplayDigits::current.
    explicit NumeralsSetting(std::shared_ptr<AppPrefs> prefs);
    // DisplayDigits::current first, then the state, then the store.
    QCoro::Task<void> set(Numerals numerals);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

// Both live for the whole run.
extern const fw::NotifierProvider<Language> languageProvider;
extern const fw::NotifierProvider<NumeralsSetting> numeralsSettingProvider;
