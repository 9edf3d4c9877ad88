/*
 * Writes one widget snapshot in a background run, with no provider container to read from. The
 * stored language, digits and lock record are read first, then the dashboard is fetched, and
 * everything is built into a snapshot for the store. The shorter overload supplies the system
 * dependencies and the longer one does the work with whatever it is given.
 */
#include "app/features/home_widgets/application/background_widgets.h"

#include "app/core/data/home_privacy.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/stored_session.h"
#include "app/core/registry/background_work.h"
#include "app/features/home_widgets/domain/widget_snapshot.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

#include <QDebug>
#include <stdexcept>

BackgroundWidgetDeps BackgroundWidgetDeps::system() {
    BackgroundWidgetDeps deps;
    deps.secureStorage = StoredSessionDeps::system().secureStorage;
    deps.fetchDashboard = backgroundWork().widgetDashboard;
    deps.store = std::make_shared<DeviceHomeWidgetStore>();
    return deps;
}

QCoro::Task<void> refreshWidgetsInBackground(std::shared_ptr<ApiClient> client, qint64 accountId,
                                             std::shared_ptr<AppPrefs> prefs) {
    co_await refreshWidgetsInBackground(std::move(client), accountId, std::move(prefs), BackgroundWidgetDeps::system());
}

// Parameters are taken by value so the coroutine owns them across its awaits; references could
// dangle once the caller moves on.
QCoro::Task<void> refreshWidgetsInBackground(std::shared_ptr<ApiClient> client, qint64 accountId,
                                             std::shared_ptr<AppPrefs> prefs, BackgroundWidgetDeps deps) {
    const AppLanguage language = readStoredLanguage(*prefs);
    DisplayDigits::current = readStoredNumerals(*prefs);
    // An unreadable record counts as locked: amounts are masked rather than shown.
    bool locked = true;
    try {
        // The mere presence of a record means locked; its content is not looked at. A successful
        // read that finds none is the only way to unlocked.
        locked = (co_await deps.secureStorage->read(kAppLockRecordKey)).has_value();
    } catch (...) {
        qDebug().noquote() << "[kivora.widgets] lock record unreadable:" << fw::describe(std::current_exception());
    }
    if (!deps.fetchDashboard) throw std::logic_error("no dashboard reader for the home widgets");
    const WidgetDashboard dashboard = co_await deps.fetchDashboard(client);
    const auto messages = localizationsFor(language);
    // The choice is stored per account, and an account that has never made one shows its amounts.
    const bool hide = prefs->getBool(HideHomeAmounts::keyFor(accountId)).value_or(false);
    co_await deps.store->write(WidgetSnapshot::build(dashboard, hide, *messages, language, locked, AppClock::now()));
}
