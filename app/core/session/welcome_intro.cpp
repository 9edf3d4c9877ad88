/*
 * Provides one shared, default-constructed intro whose maybeShow has an empty body.
 */
#include "app/core/session/welcome_intro.h"

void WelcomeIntro::maybeShow(const WelcomePeriod&, const std::optional<AfterWelcome>&) {}

const fw::Provider<std::shared_ptr<WelcomeIntro>> welcomeIntroProvider(
    "welcomeIntroProvider", [](fw::Ref&) { return std::make_shared<WelcomeIntro>(); });
