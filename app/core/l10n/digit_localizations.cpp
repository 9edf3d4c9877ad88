/*
 * Shapes a message only after the wrapped catalog has composed it, so digits from arguments and
 * from the message itself change together.
 */
#include "app/core/l10n/digit_localizations.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/locale_code.h"
#include "app/core/l10n/numerals.h"

// The base is initialised first, so the locale name is read before wrapped is moved into the
// member.
DigitLocalizations::DigitLocalizations(std::shared_ptr<const AppLocalizations> wrapped)
    : AppLocalizations(languagePartOf(wrapped->localeName())), wrapped_(std::move(wrapped)) {}

QString DigitLocalizations::compose(int id, std::span<const L10nArg> args) const {
    return displayDigits(composeOf(*wrapped_, id, args));
}

std::shared_ptr<const AppLocalizations> localizationsFor(AppLanguage language) {
    return std::make_shared<DigitLocalizations>(lookupAppLocalizations(languageCode(language)));
}
