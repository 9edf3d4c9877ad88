/*
 * Loads the plain catalog first and wraps it only for eastern digits; with any other setting the
 * caller gets the lookup's own object, without a shaping layer.
 */
#include "app/core/l10n/digit_delegate.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/locale_code.h"

bool DigitLocalizationsDelegate::isSupported(QStringView locale) { return isSupportedLocale(locale); }

std::shared_ptr<const AppLocalizations> DigitLocalizationsDelegate::load(QStringView locale) const {
    auto plain = lookupAppLocalizations(locale);
    if (numerals_ == Numerals::eastern) return std::make_shared<DigitLocalizations>(std::move(plain));
    return plain;
}
