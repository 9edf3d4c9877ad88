/*
 * Enters the lock settings and the PIN flow in the app registry, and ties PinFlowMode to the key
 * its record is passed under.
 */
#include "app/features/security/application/security_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/security/domain/pin_flow_mode.h"

void registerSecurity(AppRegistry& registry) {
    registry.addScreen(Screen::appLockSettings,
                       QStringLiteral("qrc:/qt/qml/Kivora/Security/AppLockSettingsScreen.qml"));
    registry.addScreen(Screen::pinFlow, QStringLiteral("qrc:/qt/qml/Kivora/Security/PinFlowScreen.qml"));
    registry.addRecordType<PinFlowMode>(PassedRecord::pinFlowMode);
}
