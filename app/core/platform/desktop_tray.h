#pragma once
// Keeps the host's tray in step with the app: the tray texts in the active language, the one-time balloon the first
// time the window hides to the tray, and the start-with-Windows setting with the host's autostart entry. The state
// is the start-with-Windows switch.
#include "app/core/storage/app_prefs.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class AppLocalizations;

inline const QString kStartWithWindowsPrefKey = QStringLiteral("start_with_windows");
inline const QString kTrayHintShownPrefKey = QStringLiteral("tray_hint_shown");

class DesktopTray : public fw::Notifier<bool> {
public:
    // The plain catalog of the active language, read when needed.
    using CatalogSource = std::function<std::shared_ptr<const AppLocalizations>()>;

    DesktopTray(std::shared_ptr<AppPrefs> prefs, CatalogSource activeCatalog);

    // Runs on the first build and on every language change with that language's plain catalog: sends the tray
    // texts, installs the hidden-to-tray step and starts the synchronisation; returns the first state.
    bool build(std::shared_ptr<const AppLocalizations> catalog);
    // The user's change of the switch.
    QCoro::Task<void> setStartWithWindows(bool on);

private:
    QCoro::Task<void> synchronise();
    void onHiddenToTray();

    std::shared_ptr<AppPrefs> prefs_;
    CatalogSource activeCatalog_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Created by the root app's first build and kept for the whole run; every language change builds it again (the
// same object), which re-sends the texts, re-installs the handler and re-runs the synchronisation.
std::shared_ptr<DesktopTray> makeDesktopTray(fw::Ref& ref);
extern const fw::NotifierProvider<DesktopTray> desktopTrayProvider;
