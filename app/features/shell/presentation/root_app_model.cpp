/*
 * Assembles the root of the app and keeps the state its window draws from. onContainerReady()
 * creates the navigation model and the root sheet host, then watches several providers with one
 * shared update, which rereads them all and emits changed. RootAppListeners stands beside this and
 * acts on changes instead of showing them, passing on the account and refreshing after a
 * reconnect. In the other direction the window reports its focus, brightness and drawn frames, the
 * last of which release the startup housekeeping once.
 */
#include "app/features/shell/presentation/root_app_model.h"
#include "app/core/startup/app_boot.h"
#include "app/core/startup/startup_trace.h"

#include "app/core/utils/links.h"
#include "app/core/widgets/connection_notice.h"
#include "app/core/widgets/feedback.h"

#include "app/core/crash/crash_reporting.h"
#include "app/core/data/data_refresher.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/service_probe.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/gate_session.h"
#include "app/core/session/session.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/app_lifecycle.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"

#include <QDebug>
#include <QQuickWindow>
#include <algorithm>

double clampTextScale(std::optional<double> platformScale) {
    if (!platformScale) return 1.0;
    // There is no lower bound: 1.5 becomes 1.3, while 0.8 stays 0.8.
    return std::min(*platformScale, 1.3);
}

const fw::Provider<CrashAccountSink> crashAccountSinkProvider("crashAccountSinkProvider", [](fw::Ref&) {
    return CrashAccountSink(&CrashReporting::setAccount);
});

void refreshAfterReconnect(fw::ProviderContainer& container) {
    if (!container.read(gateSessionProvider).isSignedIn()) return;
    // Each step on its own: the refresher and the features' steps handle their own failures; one that cannot even
    // be built must not stop the others or reach the online status's notification.
    try {
        container.read(dataRefresherProvider)->on(BackOnline{});
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("[kivora.app] back online not announced: ") +
                                    QString::fromUtf8(e.what());
    }
    // Still reached when the announcement above failed with a standard exception.
    container.read(appRegistryProvider)->runReconnectSteps(container);
}

RootAppListeners::RootAppListeners(fw::ProviderContainer& container) {
    // The callbacks hold this bare pointer, so the container must outlive the subscriptions.
    fw::ProviderContainer* c = &container;
    session_ = container.listen(gateSessionProvider, [c](const std::optional<GateSession>&, const GateSession& next) {
        c->read(crashAccountSinkProvider)(next.accountId());
    });
    // The first value, and turning offline, do nothing.
    online_ = container.listen(onlineStatusProvider, [c](const std::optional<bool>& previous, const bool& next) {
        // An empty optional does not equal false, so only a real step from offline to online
        // passes; testing !previous would take the missing first value for offline.
        if (previous == false && next) refreshAfterReconnect(*c);
    });
    probe_ = container.listen(serviceProbeProvider, [](const auto&, const auto&) {});
}

RootAppModel::RootAppModel(QObject* parent) : fw::ViewModel(parent) {}

RootAppModel::~RootAppModel() {
    // The global pointer is cleared only while it is still this model's host, so a host installed
    // later by another model stays. Left in place, it would dangle once the child host is deleted.
    if (fw::rootSheetHost() == sheetHost_) fw::setRootSheetHost(nullptr);
}

void RootAppModel::onContainerReady() {
    // The session first: the router's gates read its projection, and its restore starts right after.
    read(sessionProvider);
    // Kept as a member because the navigation model gets only a raw pointer to the router inside
    // it.
    router_ = read(routerProvider);
    navigation_ = new fw::NavigationModel(&router_->router(), this);
    sheetHost_ = new fw::SheetHost(this);
    fw::setRootSheetHost(sheetHost_);
    // A link that cannot be opened is an error toast, with its haptic.
    Links::showError = [](QObject* context, const QString& text) { Toast::error(context, text); };
    // Needs sheetHost_ to exist already, as it is handed to the connection notice.
    auto update = [this] {
        themeMode_ = themeModeName(read(appThemeModeProvider));
        online_ = read(onlineStatusProvider);
        connection_notice::setOnline(sheetHost_, online_);
        const GateSession session = read(gateSessionProvider);
        signedIn_ = session.isSignedIn();
        restoring_ = session.kind == GateSession::Kind::restoring;
        textScale_ = clampTextScale(read(platformTextScaleProvider));
        emit changed();
    };
    watch(appThemeModeProvider, update);
    services_ = read(appRegistryProvider)->keepServices(*container());
    watch(gateSessionProvider, update);
    listeners_ = std::make_unique<RootAppListeners>(*container());
    watch(onlineStatusProvider, update);
    watch(platformTextScaleProvider, update);
    // Fills the members for the first time, now that the watches are in place.
    update();
    startupMark(u"root model");
}

fw::NavigationModel* RootAppModel::navigation() const { return navigation_; }
fw::SheetHost* RootAppModel::sheetHost() const { return sheetHost_; }

void RootAppModel::reportWindow(bool active, bool visible) {
    // The window may report before the container is there; such a report is dropped.
    if (!container()) return;
    // Visibility is tested first, so a window that is not visible counts as hidden even if it is
    // reported active.
    read(appLifecycleProvider)
        ->report(!visible ? LifecycleState::hidden
                 : active ? LifecycleState::resumed
                          : LifecycleState::inactive);
}

void RootAppModel::setSystemDark(bool dark) {
    if (dark == systemDark_) return;
    systemDark_ = dark;
    emit changed();
}

// Worked out on each read from two inputs, the chosen mode and the system's brightness; a change
// of either emits changed.
bool RootAppModel::dark() const { return isDarkLook(themeModeFromName(themeMode_), systemDark_); }

void RootAppModel::applyDark(bool dark, bool animated) { ThemeController::instance().setDark(dark, animated); }

void RootAppModel::watchFirstScreen(QQuickWindow* window) {
    // A live connection tests true, so a repeated call while still waiting does not connect twice.
    if (!window || housekept_ || firstScreen_) return;
    // Queued: the frame may be swapped on the render thread.
    firstScreen_ = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Frames drawn while the session is being restored do not count; the connection stays
            // for a later one.
            if (restoring_ || housekept_ || !container()) return;
            // Set before the work runs, because frames queued before the disconnect can still be
            // delivered; they then stop at the check above.
            housekept_ = true;
            disconnect(firstScreen_);
            // The provider may hold no work, in which case nothing runs and the step still counts
            // as done.
            if (auto work = read(startupHousekeepingProvider)) work();
        },
        Qt::QueuedConnection);
}

const fw::Provider<std::optional<double>> platformTextScaleProvider("platformTextScaleProvider",
                                                                    [](fw::Ref&) { return std::optional<double>(); });
