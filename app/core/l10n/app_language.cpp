/*
 * Maps the interface language to and from its code, and to its native name and reading direction.
 * Kurdish is the shared fallback: the switches leave ckb to the final return, and an unrecognised
 * code ends there too, so a conversion from text gives a language whatever the input.
 */
#include "app/core/l10n/app_language.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/locale_code.h"

QString languageCode(AppLanguage language) {
    switch (language) {
    case AppLanguage::ar: return QStringLiteral("ar");
    case AppLanguage::en: return QStringLiteral("en");
    case AppLanguage::ckb: break;
    }
    return QStringLiteral("ckb");
}

QString toString(AppLanguage language) { return QStringLiteral("AppLanguage.") + languageCode(language); }

AppLanguage appLanguageFromCode(QStringView code) {
    if (code == u"ar") return AppLanguage::ar;
    if (code == u"en") return AppLanguage::en;
    return AppLanguage::ckb;
}

// The reduction comes first: "ar_IQ" becomes "ar" and matches, while the whole name would fall
// through to ckb.
AppLanguage appLanguageOfLocale(QStringView localeName) { return appLanguageFromCode(languagePartOf(localeName)); }

QString nativeName(AppLanguage language, const AppLocalizations& catalog) {
    switch (language) {
    case AppLanguage::ar: return catalog.frameTexts().languageNameAr();
    case AppLanguage::en: return catalog.frameTexts().languageNameEn();
    case AppLanguage::ckb: break;
    }
    return catalog.frameTexts().languageNameCkb();
}

Qt::LayoutDirection layoutDirectionOf(AppLanguage language) {
    return language == AppLanguage::en ? Qt::LeftToRight : Qt::RightToLeft;
}
