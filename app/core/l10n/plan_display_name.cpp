/*
 * Looks the code up in a small table that pairs it with a catalog member, calls that member and
 * shapes the result in the process-wide digit style.
 */
#include "app/core/l10n/plan_display_name.h"

#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/numerals.h"

#include <utility>

QString planDisplayName(const AppLocalizations& l10n, const std::optional<QString>& code) {
    if (!code) return QString();
    using Text = QString (L10nReceiptsTexts::*)() const;
    static const std::pair<const char*, Text> kPlans[] = {
        {"free", &L10nReceiptsTexts::planNameFree},           {"basic", &L10nReceiptsTexts::planNameBasic},
        {"plus", &L10nReceiptsTexts::planNamePlus},           {"pro", &L10nReceiptsTexts::planNamePro},
        {"unlimited", &L10nReceiptsTexts::planNameUnlimited},
    };
    for (const auto& [name, text] : kPlans)
        if (*code == QLatin1String(name)) return displayDigits((l10n.receiptsTexts().*text)());
    // An unknown code skips the shaping too, so its digits stay as they came.
    return *code;
}
