/*
 * Ties Screen::receipt to the QML file that shows it, in the caller's registry.
 */
#include "app/features/transfers/receipts/application/receipts_registration.h"

#include "app/core/registry/app_registry.h"

void registerReceipts(AppRegistry& registry) {
    registry.addScreen(Screen::receipt, QStringLiteral("qrc:/qt/qml/Kivora/Receipts/ReceiptScreen.qml"));
}
