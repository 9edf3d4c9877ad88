#include "app/features/transfers/application/transfers_registration.h"

#include "app/core/registry/app_registry.h"

void registerTransfers(AppRegistry& registry) {
    registry.addScreen(Screen::transferReview, QStringLiteral("qrc:/qt/qml/Kivora/Transfers/TransferReviewScreen.qml"));
}
