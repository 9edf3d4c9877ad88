/*
 * Connects the home widgets to the app: the running sync as a long-lived service, the location
 * lookup for widget links, the background refresh and the device store behind the store provider.
 */
#include "app/features/home_widgets/application/home_widgets_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/core/registry/background_work.h"
#include "app/features/home_widgets/application/background_widgets.h"
#include "app/features/home_widgets/application/home_widget_sync.h"
#include "app/features/home_widgets/data/home_widget_providers.h"

void registerHomeWidgets(AppRegistry& registry) {
    registry.addService(LongLivedService::homeWidgetSync, "home-widget sync", homeWidgetSyncProvider);
    registry.deepLinks().widgetLinkLocation = [](const QUrl& uri) { return widgetLinkLocation(uri); };
    // The lambda picks the three-argument overload, so background runs build their own system
    // dependencies and do not use the store override below.
    backgroundWork().refreshWidgets = [](std::shared_ptr<ApiClient> client, qint64 accountId,
                                         std::shared_ptr<AppPrefs> prefs) {
        return refreshWidgetsInBackground(std::move(client), accountId, std::move(prefs));
    };
    registry.addRootOverrides([](const AppBoot&) {
        return std::vector<fw::Override>{homeWidgetStoreProvider.overrideWithValue(
            std::shared_ptr<HomeWidgetStore>(std::make_shared<DeviceHomeWidgetStore>()))};
    });
}
