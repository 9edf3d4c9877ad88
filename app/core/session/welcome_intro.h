#pragma once
// The sheet that introduces the free welcome period, shown once per user and run while its intro is unseen. The
// home runs it; the profile feature will define it when it brings the sheet.
#include "app/core/records/plan_models.h"
#include "framework/providers/providers.h"

#include <memory>
#include <optional>

class WelcomeIntro {
public:
    virtual ~WelcomeIntro() = default;
    // Stand-in until the profile subsystem brings the welcome sheet: does nothing.
    virtual void maybeShow(const WelcomePeriod& period, const std::optional<AfterWelcome>& after);
};

extern const fw::Provider<std::shared_ptr<WelcomeIntro>> welcomeIntroProvider;
