#pragma once
// Amounts as language: spelled out in full words, or a figure with the currency's word for use in a sentence.
#include "app/core/money/digit_text.h"
#include "app/core/money/money.h"
#include "app/core/utils/bidi.h"

#include <QString>

// The absolute amount in words in the language (below one trillion major units).
QString amountInWords(const Money& money, MoneyLanguage language);

// An amount inside a sentence: English shows the isolated display text; Arabic and Kurdish show the isolated
// sign and grouped number, a space and the catalog's short currency word (currencyShortUsd / currencyShortIqd).
template <typename Catalog>
QString spokenMoney(const Catalog& l10n, const Money& money, MoneyLanguage language) {
    if (language == MoneyLanguage::en) return money.display(language, true);
    const QString sign = money.amount < 0 ? QStringLiteral("-") : QString();
    const QString word = money.currency == Currency::usd ? l10n.currencyShortUsd() : l10n.currencyShortIqd();
    return moneyDisplayDigits(isolateLtr(sign + money.formatNumber()) + u' ' + word);
}
