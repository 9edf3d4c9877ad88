/*
 * Ties the account-type screen's key to its QML file in the module's resources through the
 * registry.
 */
#include "app/features/account_type/application/account_type_registration.h"

#include "app/core/registry/app_registry.h"

void registerAccountType(AppRegistry& registry) {
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/AccountType/");
    registry.addScreen(Screen::accountType, base + QStringLiteral("AccountTypeScreen.qml"));
}
