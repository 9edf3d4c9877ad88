#include "app/features/transfers/application/transfers_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/transfers/application/transfers_providers.h"

void registerTransfers(AppRegistry& registry) { registry.refreshTargets().addFamily(receiptProvider); }
