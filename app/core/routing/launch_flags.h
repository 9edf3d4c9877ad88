#pragma once
// The two first-run flags the sign-in gates read: a language was chosen, the onboarding was seen.
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

struct LaunchFlagsState {
    bool languageChosen = false;
    bool onboardingSeen = false;
    bool operator==(const LaunchFlagsState&) const = default;
};

class LaunchFlags : public fw::Notifier<LaunchFlagsState> {
public:
    explicit LaunchFlags(std::shared_ptr<AppPrefs> prefs);
    // Read once: "language" present, "onboarding_seen" true (absent counts as false).
    static LaunchFlagsState read(const AppPrefs& prefs);

    // The state at once, then "onboarding_seen" = true; ends when stored.
    QCoro::Task<void> markOnboardingSeen();
    // The state only: the language setting stores "language" itself.
    LaunchFlagsState markLanguageChosen();

private:
    std::shared_ptr<AppPrefs> prefs_;
};

extern const fw::NotifierProvider<LaunchFlags> launchFlagsProvider;
