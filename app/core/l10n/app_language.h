#pragma once
// The interface language. Kurdish is the default wherever a text names none of the three.
#include <QString>
#include <QStringView>
#include <Qt>

class AppLocalizations;

enum class AppLanguage { ckb, ar, en };

// "ckb", "ar" or "en": the language code, the stored value and the locale name (no country or script).
QString languageCode(AppLanguage language);
// "AppLanguage.ckb", for logs.
QString toString(AppLanguage language);
// "ar" gives ar, "en" gives en, anything else (another code, "CKB", an empty text) gives ckb.
AppLanguage appLanguageFromCode(QStringView code);
// The language of a locale name such as "ar_IQ" or "en-US": its language part, mapped as above.
AppLanguage appLanguageOfLocale(QStringView localeName);
// The language's own name, read from the given catalog (the same text in all three).
QString nativeName(AppLanguage language, const AppLocalizations& catalog);
// Kurdish and Arabic read right to left.
Qt::LayoutDirection layoutDirectionOf(AppLanguage language);

// The supported locales, in this order.
inline constexpr AppLanguage kSupportedLanguages[] = {AppLanguage::ckb, AppLanguage::ar, AppLanguage::en};
