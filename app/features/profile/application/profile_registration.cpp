/*
 * Enters the profile feature into the app's registry: the ports it relies on, the QML file behind
 * each of its screens, the record its code page takes and the providers a refresh reloads.
 */
#include "app/features/profile/application/profile_registration.h"

#include "app/core/records/device_models.h"
#include "app/core/registry/app_registry.h"
#include "app/features/profile/application/profile_ports.h"
#include "app/features/profile/application/profile_providers.h"

void registerProfile(AppRegistry& registry) {
    // appLockOnProvider fetches these same ports from the registry, so the declaration belongs
    // with the feature that uses them.
    registry.needs<ProfileSettingsPorts>();
    // The screens below are found by plain string paths, so a renamed QML file has to be renamed
    // here as well; the compiler does not notice a mismatch.
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Profile/");
    registry.addScreen(Screen::profile, base + QStringLiteral("ProfileScreen.qml"));
    registry.addScreen(Screen::editProfile, base + QStringLiteral("EditProfileScreen.qml"));
    registry.addScreen(Screen::changePassword, base + QStringLiteral("ChangePasswordScreen.qml"));
    registry.addScreen(Screen::changeContact, base + QStringLiteral("ChangeContactScreen.qml"));
    registry.addScreen(Screen::help, base + QStringLiteral("HelpScreen.qml"));
    registry.addScreen(Screen::about, base + QStringLiteral("AboutScreen.qml"));
    registry.addScreen(Screen::licenses, base + QStringLiteral("LicensesScreen.qml"));
    registry.addScreen(Screen::devices, base + QStringLiteral("DevicesScreen.qml"));
    registry.addScreen(Screen::deviceCode, base + QStringLiteral("DeviceCodeScreen.qml"));
    registry.addScreen(Screen::deleteAccount, base + QStringLiteral("DeleteAccountScreen.qml"));
    // confirmDeviceRemoval pushes the code page with exactly this type, so the two must change
    // together.
    registry.addRecordType<DeviceCodeRequest>(PassedRecord::deviceRemoval);
    // These are the two providers that load from the repository; appLockOnProvider gets its value
    // through a port and is not added.
    registry.refreshTargets().addProvider(myPlanProvider);
    registry.refreshTargets().addProvider(mySessionsProvider);
}
