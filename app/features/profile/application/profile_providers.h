#pragma once
// The account's plan and its signed-in devices, each loaded while a screen watches it.
#include "app/core/records/device_models.h"
#include "app/core/records/plan_models.h"
#include "framework/providers/providers.h"

extern const fw::AsyncProvider<PlanInfo> myPlanProvider;
extern const fw::AsyncProvider<DeviceList> mySessionsProvider;
// Whether the app lock is on; off where no feature tells (the app lock's own provider behind the port).
extern const fw::Provider<bool> appLockOnProvider;
