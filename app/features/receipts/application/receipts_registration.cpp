/*
 * Enters the receipts feature in the app registry: the port it needs, its screen, and the receipt
 * family to refresh.
 */
#include "app/features/receipts/application/receipts_registration.h"

#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/registry/app_registry.h"
#include "app/features/receipts/application/receipts_providers.h"

void registerReceipts(AppRegistry& registry) {
    registry.needs<ReceiveByQrPorts>();
    registry.addScreen(Screen::receipt, QStringLiteral("qrc:/qt/qml/Kivora/Receipts/ReceiptScreen.qml"));
    registry.refreshTargets().addFamily(receiptProvider);
}
