/*
 * Enters the change-request feature in the app registry: the port it relies on, its two screens
 * and its refresh targets.
 */
#include "app/features/change_requests/application/change_requests_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/change_requests/application/change_requests_ports.h"
#include "app/features/change_requests/application/change_requests_providers.h"

void registerChangeRequests(AppRegistry& registry) {
    registry.needs<RejectReasonPorts>();
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/ChangeRequests/");
    registry.addScreen(Screen::changeReview, base + QStringLiteral("ChangeReviewScreen.qml"));
    registry.addScreen(Screen::requests, base + QStringLiteral("RequestsScreen.qml"));
    // Both the single requests and the lists are added, so a refresh through these targets covers
    // an open review as well as the lists.
    RefreshTargets& t = registry.refreshTargets();
    t.addFamily(changeRequestDetailProvider);
    addListFamily(t, changeRequestsProvider, "[kivora.debts] change requests refresh");
}
