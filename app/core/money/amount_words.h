#pragma once
// Amounts as language: spelled out in full words, or a figure with the currency's word for use in a sentence.
#include "app/core/money/money.h"

#include <QString>

class AppLocalizations;  // the generated catalog; its users include it

// The absolute amount in words in the language (below one trillion major units).
QString amountInWords(const Money& money, AppLanguage language);

// An amount inside a sentence: English shows the isolated display text; Arabic and Kurdish show the isolated
// sign and grouped number, a space and the catalog's short currency word (currencyShortUsd / currencyShortIqd).
QString spokenMoney(const AppLocalizations& l10n, const Money& money, AppLanguage language);
