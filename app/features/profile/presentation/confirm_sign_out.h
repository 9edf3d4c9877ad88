#pragma once
// Signing out after the user confirms it: on this device, or on every device with `everywhere`. The profile
// screen and the desktop account menu both start it. Until the profile feature brings the confirmation sheet,
// the action does nothing; overriding confirmSignOutProvider replaces it.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>

using ConfirmSignOutAction = std::function<QCoro::Task<void>(fw::ProviderContainer& container, bool everywhere)>;

extern const fw::Provider<ConfirmSignOutAction> confirmSignOutProvider;

// Completes when the flow ends; a server refusal never fails it.
QCoro::Task<void> confirmSignOut(fw::ProviderContainer& container, bool everywhere = false);
