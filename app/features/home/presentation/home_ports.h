#pragma once
// What the home asks of the shop; the composition root binds it.
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>

struct ShopModePorts {
    // Shop mode on or off for the signed-in user.
    Port<QCoro::Task<void>(fw::ProviderContainer&, bool on)> setShopMode{"setShopMode"};
};
