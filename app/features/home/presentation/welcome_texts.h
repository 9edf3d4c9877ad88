#pragma once
// The home screen's lines about the free welcome period.
#include "app/core/records/plan_models.h"

#include <QString>
#include <optional>

class AppLocalizations;

// "Free period: {days} days left" with more than one day left, else "Free period: today is the last day".
QString welcomeDaysText(const AppLocalizations& l10n, const WelcomePeriod& period);
// The lending limit after the period when there is one, else "After that you carry on just as now".
QString welcomeAfterText(const AppLocalizations& l10n, const std::optional<AfterWelcome>& after);
