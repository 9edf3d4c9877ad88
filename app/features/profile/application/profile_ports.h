#pragma once
// What the profile asks of the settings, the shop and the app lock; the composition root binds them.
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>

struct ProfileSettingsPorts {
    // A settings sheet ("theme", "currency", "salaryDay", "numerals"); ends when it closes.
    Port<QCoro::Task<void>(QString sheet)> showSettingsSheet{"showSettingsSheet"};
    // Shop mode on or off for the signed-in user.
    Port<QCoro::Task<void>(fw::ProviderContainer&, bool on)> setShopMode{"setShopMode"};
    // Whether the app lock is on, read inside a provider's build (the lock's changes rebuild it).
    Port<bool(fw::Ref&)> appLockOn{"appLockOn"};
};
