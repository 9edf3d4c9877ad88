/*
 * Holds the first-run flags in memory over the stored preferences: they are read at construction,
 * and each mark changes the state before anything is written.
 */
#include "app/core/routing/launch_flags.h"

// The base is initialised before prefs_, so read() uses the pointer before it is moved from; it
// must not be null.
LaunchFlags::LaunchFlags(std::shared_ptr<AppPrefs> prefs) : Notifier(read(*prefs)), prefs_(std::move(prefs)) {}

LaunchFlagsState LaunchFlags::read(const AppPrefs& prefs) {
    return {prefs.getString(QStringLiteral("language")).has_value(),
            prefs.getBool(QStringLiteral("onboarding_seen")).value_or(false)};
}

QCoro::Task<void> LaunchFlags::markOnboardingSeen() {
    auto next = state();
    next.onboardingSeen = true;
    setState(next);
    // The local copy keeps the preferences alive in the coroutine frame across the suspension,
    // whatever happens to this notifier.
    auto prefs = prefs_;
    co_await prefs->setBool(QStringLiteral("onboarding_seen"), true);
}

LaunchFlagsState LaunchFlags::markLanguageChosen() {
    auto next = state();
    next.languageChosen = true;
    setState(next);
    return state();
}

const fw::NotifierProvider<LaunchFlags> launchFlagsProvider(
    "launchFlagsProvider", [](fw::Ref& ref) { return std::make_shared<LaunchFlags>(ref.read(appPrefsProvider)); },
    fw::Lifetime::Kept);
