#include "app/features/shell/presentation/root_app_model.h"

#include "app/core/platform/desktop_tray.h"
#include "app/core/routing/app_router.h"
#include "app/features/outbox/application/outbox_providers.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/settings/application/app_theme_mode.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"

#include <QDebug>

RootAppModel::~RootAppModel() {
    if (fw::rootSheetHost() == sheetHost_) fw::setRootSheetHost(nullptr);
}

void RootAppModel::onContainerReady() {
    router_ = read(routerProvider);
    navigation_ = new fw::NavigationModel(&router_->router(), this);
    sheetHost_ = new fw::SheetHost(this);
    fw::setRootSheetHost(sheetHost_);
    themeMode_ = themeModeName(watch(appThemeModeProvider, [this] {
        themeMode_ = themeModeName(read(appThemeModeProvider));
        emit changed();
    }));
    startLongLivedServices();
    emit changed();
}

void RootAppModel::startLongLivedServices() {
    // Kept for the whole run once built; a service that cannot start is logged and the app goes on.
    auto start = [](const char* name, auto&& build) {
        try {
            build();
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("[kivora.app] %1 did not start: %2").arg(QLatin1String(name), QString::fromUtf8(e.what()));
        }
    };
    start("desktop tray", [this] { read(desktopTrayProvider.notifier()); });
    start("outbox coordinator", [this] { read(outboxCoordinatorProvider); });
}

QObject* RootAppModel::navigation() const { return navigation_; }
QObject* RootAppModel::sheetHost() const { return sheetHost_; }

void RootAppModel::reportWindow(bool active, bool visible) {
    if (!container()) return;
    read(appLifecycleProvider)->report(!visible ? LifecycleState::hidden
                                       : active ? LifecycleState::resumed
                                                : LifecycleState::inactive);
}
