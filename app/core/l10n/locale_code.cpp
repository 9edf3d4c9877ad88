/*
 * Cuts a locale name down to its language code, so that support checks and catalog choice compare
 * that part alone. Comparison is case-sensitive.
 */
#include "app/core/l10n/locale_code.h"

QString languagePartOf(QStringView localeName) {
    qsizetype end = 0;
    // Stops at the first separator, so "en.UTF-8" gives "en"; without one the whole name is the
    // code, and an empty name gives an empty code.
    while (end < localeName.size() && localeName[end] != u'_' && localeName[end] != u'-' && localeName[end] != u'.' &&
           localeName[end] != u'@')
        ++end;
    const QStringView code = localeName.first(end);
    // Deprecated language codes the toolkit replaces before it compares.
    if (code == u"iw") return QStringLiteral("he");
    if (code == u"in") return QStringLiteral("id");
    if (code == u"ji") return QStringLiteral("yi");
    if (code == u"jw") return QStringLiteral("jv");
    if (code == u"mo") return QStringLiteral("ro");
    return code.toString();
}

bool isSupportedLocale(QStringView localeName) {
    const QString code = languagePartOf(localeName);
    return code == u"ar" || code == u"ckb" || code == u"en";
}
