/*
 * Reconciles two copies of the start-with-Windows setting, the stored preference and the host's
 * entry, and feeds the tray its texts. build() runs per language, sets a first state from the
 * preference and leaves the slower comparison with the host to synchronise(). Host calls run
 * detached or as coroutines, so code that resumes later checks alive_ before it touches the tray.
 */
#include "app/core/platform/desktop_tray.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/platform/desktop_window.h"
#include "framework/async/detach.h"

DesktopTray::DesktopTray(std::shared_ptr<AppPrefs> prefs, CatalogSource activeCatalog)
    : fw::Notifier<bool>(false), prefs_(std::move(prefs)), activeCatalog_(std::move(activeCatalog)) {}

bool DesktopTray::build(std::shared_ptr<const AppLocalizations> catalog) {
    if (catalog)
        fw::detach(DesktopWindow::setTrayLabels(catalog->frameTexts().trayOpen(), catalog->frameTexts().trayQuit(),
                                                catalog->frameTexts().appName()),
                   "[kivora.tray] tray labels");
    // DesktopWindow keeps the callback in static storage, which can outlive this tray; the weak
    // pointer turns a late call into a no-op.
    std::weak_ptr<bool> alive = alive_;
    DesktopWindow::onHiddenToTray([this, alive] {
        if (alive.lock()) onHiddenToTray();
    });
    fw::detach(synchronise(), "[kivora.tray] start-with-Windows sync");
    const bool first = prefs_->getBool(kStartWithWindowsPrefKey).value_or(false);
    setState(first);
    return first;
}

QCoro::Task<void> DesktopTray::synchronise() {
    std::weak_ptr<bool> alive = alive_;
    const std::optional<bool> stored = prefs_->getBool(kStartWithWindowsPrefKey);
    const std::optional<bool> host = co_await DesktopWindow::invokeStartWithWindows();
    if (!alive.lock()) co_return;
    // Only a real answer counts: a failed call must not store false and later delete the real entry.
    if (!host) {
        if (stored) setState(*stored);
        co_return;
    }
    // With nothing stored yet, the host's answer is adopted and saved. Once a value is stored, it
    // wins: stored true against host false switches the host on.
    if (!stored) {
        setState(*host);
        co_await prefs_->setBool(kStartWithWindowsPrefKey, *host);
        co_return;
    }
    if (*stored != *host) fw::detach(DesktopWindow::setStartWithWindows(*stored), "[kivora.tray] start with Windows");
    setState(*stored);
}

void DesktopTray::onHiddenToTray() {
    if (prefs_->getBool(kTrayHintShownPrefKey).value_or(false)) return;
    // Fetched when the window hides, so the hint is in the language active then.
    const std::shared_ptr<const AppLocalizations> catalog = activeCatalog_ ? activeCatalog_() : nullptr;
    fw::detach(prefs_->setBool(kTrayHintShownPrefKey, true), "[kivora.tray] hint shown flag");
    if (catalog)
        fw::detach(
            DesktopWindow::showTrayHint(catalog->frameTexts().trayHintTitle(), catalog->frameTexts().trayHintBody()),
            "[kivora.tray] tray hint");
}

QCoro::Task<void> DesktopTray::setStartWithWindows(bool on) {
    std::weak_ptr<bool> alive = alive_;
    // The switch moves at once, before the preference and the host are written.
    setState(on);
    co_await prefs_->setBool(kStartWithWindowsPrefKey, on);
    const std::optional<bool> done = co_await DesktopWindow::invokeSetStartWithWindows(on);
    // Both a refusal and no answer go on to ask the host for its real setting. The preference
    // keeps the user's choice, so the next synchronise() sends it again.
    if (done == true) co_return;
    const std::optional<bool> actual = co_await DesktopWindow::invokeStartWithWindows();
    if (alive.lock()) setState(actual.value_or(false));
}

#include "app/core/l10n/language_settings.h"
#include "app/core/storage/storage_providers.h"

std::shared_ptr<DesktopTray> makeDesktopTray(fw::Ref& ref) {
    fw::ProviderContainer* container = &ref.container();
    // Shared with the dispose step below, so that the catalog source stops reading the container
    // once the provider is disposed.
    auto alive = std::make_shared<bool>(true);
    auto tray = std::make_shared<DesktopTray>(ref.read(appPrefsProvider), [container, alive] {
        return *alive ? lookupAppLocalizations(languageCode(container->read(languageProvider))) : nullptr;
    });
    DesktopTray* raw = tray.get();
    ref.listen(
        languageProvider,
        [raw](const std::optional<AppLanguage>&, const AppLanguage& language) {
            // The returned state can be dropped, because build() has already set it.
            raw->build(lookupAppLocalizations(languageCode(language)));
        },
        true);
    ref.onDispose([alive] { *alive = false; });
    return tray;
}

const fw::NotifierProvider<DesktopTray> desktopTrayProvider(
    "desktopTrayProvider", [](fw::Ref& ref) { return makeDesktopTray(ref); }, fw::Lifetime::Kept);
