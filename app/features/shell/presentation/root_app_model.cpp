#include "app/features/shell/presentation/root_app_model.h"

#include "app/core/routing/app_router.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/settings/application/app_theme_mode.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"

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
    emit changed();
}

QObject* RootAppModel::navigation() const { return navigation_; }
QObject* RootAppModel::sheetHost() const { return sheetHost_; }

void RootAppModel::reportWindow(bool active, bool visible) {
    if (!container()) return;
    read(appLifecycleProvider)->report(!visible ? LifecycleState::hidden
                                       : active ? LifecycleState::resumed
                                                : LifecycleState::inactive);
}
