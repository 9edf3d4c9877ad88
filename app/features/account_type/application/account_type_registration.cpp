#include "app/features/account_type/application/account_type_registration.h"

#include "app/core/registry/app_registry.h"

void registerAccountType(AppRegistry& registry) {
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/AccountType/");
    registry.addScreen(QStringLiteral("AccountTypeScreen"), base + QStringLiteral("AccountTypeScreen.qml"));
    // Stand-in until the home feature registers its HomeScreen (which keeps HomePrompts).
    registry.addScreen(QStringLiteral("HomeScreen"), base + QStringLiteral("HomeScreenStandIn.qml"));
}
