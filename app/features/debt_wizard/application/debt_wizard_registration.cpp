/*
 * Registers the port the wizard depends on, the QML pages of its two screens and the refresh
 * target of the friends list, all on the registry it is handed, so it must run before those are
 * looked up.
 */
#include "app/features/debt_wizard/application/debt_wizard_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debt_wizard/application/debt_wizard_ports.h"
#include "app/features/debt_wizard/application/debt_wizard_providers.h"

void registerDebtWizard(AppRegistry& registry) {
    registry.needs<InviteSharePorts>();
    registry.addScreen(Screen::createDebt, QStringLiteral("qrc:/qt/qml/Kivora/DebtWizard/CreateDebtScreen.qml"));
    registry.addScreen(Screen::reschedule, QStringLiteral("qrc:/qt/qml/Kivora/DebtWizard/RescheduleScreen.qml"));
    addList(registry.refreshTargets(), wizardFriendsProvider, "[kivora.debts] wizard friends refresh");
}
