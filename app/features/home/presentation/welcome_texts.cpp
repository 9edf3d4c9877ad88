/*
 * Picks the welcome period's two lines: a daysLeft of 1 or less gives the last-day text, and a
 * missing plan or a missing limit both give the unlimited text.
 */
#include "app/features/home/presentation/welcome_texts.h"

#include "app/core/l10n/generated/l10n_profile_texts.h"

QString welcomeDaysText(const AppLocalizations& l10n, const WelcomePeriod& period) {
    if (period.daysLeft > 1) return l10n.profileTexts().welcomeCardDaysLeft(int(period.daysLeft));
    return l10n.profileTexts().welcomeCardLastDay();
}

QString welcomeAfterText(const AppLocalizations& l10n, const std::optional<AfterWelcome>& after) {
    if (after && after->lendingLimit) return l10n.profileTexts().welcomeCardAfterLimited(int(*after->lendingLimit));
    return l10n.profileTexts().welcomeCardAfterUnlimited();
}
