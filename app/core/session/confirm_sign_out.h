#pragma once
// Signing out after the user confirms it: on this device, or on every device with `everywhere`. The profile
// screen and the desktop account menu both start it; `context` is the asking screen's object, and nothing follows
// the sheet once it is gone. Overriding confirmSignOutProvider replaces the flow (tests). The profile feature defines
// the flow.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

using ConfirmSignOutAction =
    std::function<QCoro::Task<void>(QObject* context, fw::ProviderContainer& container, bool everywhere)>;

extern const fw::Provider<ConfirmSignOutAction> confirmSignOutProvider;

// Completes when the flow ends; a server refusal never fails it.
QCoro::Task<void> confirmSignOut(QObject* context, fw::ProviderContainer& container, bool everywhere = false);

// This device: the sheet (with the unsent-writes warning when the account has any), then the session's sign-out.
QCoro::Task<void> confirmSignOutHere(QObject* context, fw::ProviderContainer& container);
// Every device: the sheet, the devices' code channels, then the code step that ends the session.
QCoro::Task<void> confirmSignOutEverywhere(QObject* context, fw::ProviderContainer& container);

// Resetting the own QR code after the user confirms it: the old code stops working, every view loads the new one.
QCoro::Task<void> confirmQrReset(QObject* context, fw::ProviderContainer& container);
