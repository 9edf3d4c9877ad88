#pragma once
// The long-lived home-widget sync; it does nothing until the home widgets feature fills it in (this build has no
// home-screen widgets).
#include "framework/providers/providers.h"

#include <memory>

class HomeWidgetSync {};

extern const fw::Provider<std::shared_ptr<HomeWidgetSync>> homeWidgetSyncProvider;
