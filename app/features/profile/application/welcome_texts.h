#pragma once
// The home screen's lines about the free welcome period, and the prompt that introduces it.
#include "app/features/profile/domain/plan_models.h"
#include "framework/providers/providers.h"

#include <memory>
#include <optional>

class AppLocalizations;

// "Free period: {days} days left" with more than one day left, else "Free period: today is the last day".
QString welcomeDaysText(const AppLocalizations& l10n, const WelcomePeriod& period);
// The lending limit after the period when there is one, else "After that you carry on just as now".
QString welcomeAfterText(const AppLocalizations& l10n, const std::optional<AfterWelcome>& after);

// The welcome sheet, shown once per user and run while its intro is unseen.
class WelcomeIntro {
public:
    virtual ~WelcomeIntro() = default;
    // Stand-in until the profile subsystem brings the welcome sheet: does nothing.
    virtual void maybeShow(const WelcomePeriod& period, const std::optional<AfterWelcome>& after);
};

extern const fw::Provider<std::shared_ptr<WelcomeIntro>> welcomeIntroProvider;
