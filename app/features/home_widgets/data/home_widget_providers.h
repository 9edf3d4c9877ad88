#pragma once
#include "app/features/home_widgets/data/home_widget_store.h"
#include "framework/providers/providers.h"

#include <memory>

// The base store writes nothing; the boot supplies the device store.
inline const auto homeWidgetStoreProvider = fw::Provider<std::shared_ptr<HomeWidgetStore>>(
    "homeWidgetStoreProvider", [](fw::Ref&) { return std::shared_ptr<HomeWidgetStore>(std::make_shared<HomeWidgetStore>()); });
