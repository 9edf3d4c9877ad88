#pragma once
// The chosen look: system, light or dark, stored under "theme_mode" as the mode's name.
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

enum class ThemeMode { system, light, dark };
QString themeModeName(ThemeMode mode);
// "light" and "dark" as written; any other text or none is system.
ThemeMode themeModeFromName(const std::optional<QString>& name);
// Whether the app draws dark: the mode says so, or it follows a dark system.
bool isDarkLook(ThemeMode mode, bool systemDark);

class AppThemeMode : public fw::Notifier<ThemeMode> {
public:
    explicit AppThemeMode(std::shared_ptr<AppPrefs> prefs);
    // The mode at once, then the store.
    QCoro::Task<void> set(ThemeMode mode);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

extern const fw::NotifierProvider<AppThemeMode> appThemeModeProvider;
