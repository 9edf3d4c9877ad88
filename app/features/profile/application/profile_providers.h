#pragma once
// The account's plan and its signed-in devices, each loaded while a screen watches it.
#include "app/core/records/device_models.h"
#include "app/core/records/plan_models.h"
#include "framework/providers/providers.h"

extern const fw::AsyncProvider<PlanInfo> myPlanProvider;
extern const fw::AsyncProvider<DeviceList> mySessionsProvider;
