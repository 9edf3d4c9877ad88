#include "app/features/home/presentation/welcome_texts.h"

#include "app/core/l10n/generated/app_localizations.h"

QString welcomeDaysText(const AppLocalizations& l10n, const WelcomePeriod& period) {
    if (period.daysLeft > 1) return l10n.welcomeCardDaysLeft(int(period.daysLeft));
    return l10n.welcomeCardLastDay();
}

QString welcomeAfterText(const AppLocalizations& l10n, const std::optional<AfterWelcome>& after) {
    if (after && after->lendingLimit) return l10n.welcomeCardAfterLimited(int(*after->lendingLimit));
    return l10n.welcomeCardAfterUnlimited();
}
