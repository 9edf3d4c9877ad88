#include "app/core/l10n/plan_display_name.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"

#include <utility>

QString planDisplayName(const AppLocalizations& l10n, const std::optional<QString>& code) {
    if (!code) return QString();
    using Text = QString (AppLocalizations::*)() const;
    static const std::pair<const char*, Text> kPlans[] = {
        {"free", &AppLocalizations::planNameFree},   {"basic", &AppLocalizations::planNameBasic},
        {"plus", &AppLocalizations::planNamePlus},   {"pro", &AppLocalizations::planNamePro},
        {"unlimited", &AppLocalizations::planNameUnlimited},
    };
    for (const auto& [name, text] : kPlans)
        if (*code == QLatin1String(name)) return displayDigits((l10n.*text)());
    return *code;
}
