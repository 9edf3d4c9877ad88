#pragma once
// Locale names as the catalogs compare them: the language part only, after the replacement of deprecated codes.
#include <QString>
#include <QStringView>

// "ckb_IQ" -> "ckb", "en-US" -> "en", "ar_Arab_IQ" -> "ar", "iw" -> "he".
QString languagePartOf(QStringView localeName);

// True for "ar", "ckb" and "en", whatever the country or script.
bool isSupportedLocale(QStringView localeName);
