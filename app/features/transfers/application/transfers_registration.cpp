/*
 * Tells the registry that transfers depend on the people picker ports and which QML page serves
 * the review screen.
 */
#include "app/features/transfers/application/transfers_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/transfers/presentation/transfer_ports.h"

void registerTransfers(AppRegistry& registry) {
    registry.needs<PeoplePickerPorts>();
    registry.addScreen(Screen::transferReview, QStringLiteral("qrc:/qt/qml/Kivora/Transfers/TransferReviewScreen.qml"));
}
