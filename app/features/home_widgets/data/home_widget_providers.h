#pragma once
#include "app/features/home_widgets/data/home_widget_store.h"
#include "framework/providers/providers.h"

#include <memory>

// The base store writes nothing; the boot supplies the device store.
extern const fw::Provider<std::shared_ptr<HomeWidgetStore>> homeWidgetStoreProvider;
