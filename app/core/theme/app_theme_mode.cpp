/*
 * Holds the chosen look and maps it to and from its stored name: the provider builds the notifier
 * with the saved mode, and set() changes the state, then writes the name.
 */
#include "app/core/theme/app_theme_mode.h"

QString themeModeName(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::system: break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromName(const std::optional<QString>& name) {
    // An empty optional equals no string, so a missing name ends at system.
    if (name == QStringLiteral("light")) return ThemeMode::light;
    if (name == QStringLiteral("dark")) return ThemeMode::dark;
    return ThemeMode::system;
}

bool isDarkLook(ThemeMode mode, bool systemDark) {
    return mode == ThemeMode::dark || (mode == ThemeMode::system && systemDark);
}

// The base is initialised before prefs_, so prefs is still filled when the name is read.
AppThemeMode::AppThemeMode(std::shared_ptr<AppPrefs> prefs)
    : Notifier(themeModeFromName(prefs->getString(QStringLiteral("theme_mode")))), prefs_(std::move(prefs)) {}

QCoro::Task<void> AppThemeMode::set(ThemeMode mode) {
    setState(mode);
    // A copy of its own keeps the store alive through the wait, even if the notifier is destroyed.
    auto prefs = prefs_;
    co_await prefs->setString(QStringLiteral("theme_mode"), themeModeName(mode));
}

const fw::NotifierProvider<AppThemeMode> appThemeModeProvider(
    "appThemeModeProvider", [](fw::Ref& ref) { return std::make_shared<AppThemeMode>(ref.watch(appPrefsProvider)); },
    fw::Lifetime::Kept);
