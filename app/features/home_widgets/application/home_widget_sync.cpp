#include "app/features/home_widgets/application/home_widget_sync.h"

const fw::Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider(
    "homeWidgetSyncProvider", [](fw::Ref&) { return std::make_shared<HomeWidgetSync>(); }, fw::Lifetime::Kept);
