#pragma once
// The loader of the app catalog in the localization chain: the plain catalog of the locale, wrapped in the
// digit facade when its digit setting is eastern. A new one is made at every rebuild of the chain.
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/numerals.h"

#include <QStringView>
#include <memory>

class DigitLocalizationsDelegate {
public:
    explicit DigitLocalizationsDelegate(Numerals numerals) : numerals_(numerals) {}
    Numerals numerals() const { return numerals_; }

    static bool isSupported(QStringView locale);
    // Complete at once; throws only where lookupAppLocalizations does.
    std::shared_ptr<const AppLocalizations> load(QStringView locale) const;
    bool shouldReload(const DigitLocalizationsDelegate& previous) const { return previous.numerals_ != numerals_; }

private:
    Numerals numerals_;
};
