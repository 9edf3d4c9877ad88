/*
 * Announces the shop to the app registry: the two port sets it needs bound, the customer list and
 * the single customers as refresh targets, and the QML file of each screen.
 */
#include "app/features/shop/application/shop_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/shop/application/shop_ports.h"
#include "app/features/shop/application/shop_providers.h"

void registerShop(AppRegistry& registry) {
    registry.needs<CustomerDebtPorts>();
    registry.needs<PosterOutputPorts>();
    RefreshTargets& t = registry.refreshTargets();
    addList(t, customersListProvider, "[kivora.shop] customers refresh");
    t.addFamily(customerProvider);
    // Keeps its trailing slash because the file names are appended directly.
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Shop/");
    registry.addScreen(Screen::customers, base + QStringLiteral("CustomersScreen.qml"));
    registry.addScreen(Screen::customer, base + QStringLiteral("CustomerScreen.qml"));
}
