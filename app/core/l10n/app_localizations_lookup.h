#pragma once
// Choosing a plain catalog for a locale.
#include "app/core/l10n/generated/app_localizations_base.h"

#include <QStringView>
#include <memory>
#include <stdexcept>

class UnsupportedLocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new plain catalog for the locale's language ("ar", "ckb" or "en"; country and script parts are ignored).
// Any other language throws UnsupportedLocaleError. Never gives a digit facade.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(QStringView locale);
