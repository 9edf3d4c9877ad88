#include "app/features/change_requests/application/change_requests_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/change_requests/application/change_requests_providers.h"

void registerChangeRequests(AppRegistry& registry) {
    RefreshTargets& t = registry.refreshTargets();
    t.addFamily(changeRequestDetailProvider);
    addListFamily(t, changeRequestsProvider, "[kivora.debts] change requests refresh");
}
