/*
 * Picks the catalog class by the language part of a locale name and makes a new instance on each
 * call.
 */
#include "app/core/l10n/app_localizations_lookup.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/locale_code.h"

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(QStringView locale) {
    const QString code = languagePartOf(locale);
    if (code == u"ar") return std::make_shared<AppLocalizationsAr>();
    if (code == u"ckb") return std::make_shared<AppLocalizationsCkb>();
    if (code == u"en") return std::make_shared<AppLocalizationsEn>();
    // Unlike appLanguageFromCode, which turns an unknown code into Kurdish, "fr_FR" ends here, and
    // the message quotes the full name that was asked for.
    throw UnsupportedLocaleError(
        (QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") + locale.toString() +
         QStringLiteral("\". This is a fault of the catalog generator or of its configuration; please report it "
                        "with the locale that was asked for."))
            .toStdString());
}
