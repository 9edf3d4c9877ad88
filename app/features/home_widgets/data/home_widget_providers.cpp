/*
 * Builds the default widget store, one shared instance that is kept once it exists.
 */
#include "app/features/home_widgets/data/home_widget_providers.h"

const fw::Provider<std::shared_ptr<HomeWidgetStore>> homeWidgetStoreProvider(
    "homeWidgetStoreProvider",
    [](fw::Ref&) { return std::shared_ptr<HomeWidgetStore>(std::make_shared<HomeWidgetStore>()); }, fw::Lifetime::Kept);
