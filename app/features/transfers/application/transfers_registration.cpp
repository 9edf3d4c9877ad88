#include "app/features/transfers/application/transfers_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/transfers/application/transfers_ports.h"
#include "app/features/transfers/application/transfers_providers.h"

void registerTransfers(AppRegistry& registry) {
    registry.needs<ReceiveByQrPorts>();
    registry.refreshTargets().addFamily(receiptProvider);
}
