#include "app/core/startup/app_boot.h"

#include "app/core/offline/local_db_provider.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/home_widgets/data/home_widget_providers.h"
#include "app/features/outbox/application/outbox_background_provider.h"

std::vector<fw::Override> AppBoot::overrides() const {
    return {
        appPrefsProvider.overrideWithValue(prefs),
        tokenStoreProvider.overrideWithValue(tokens),
        localDbProvider.overrideWithValue(db),
        outboxBackgroundProvider.overrideWithValue(background),
        homeWidgetStoreProvider.overrideWithValue(std::make_shared<DeviceHomeWidgetStore>()),
    };
}
