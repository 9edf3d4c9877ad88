/*
 * Binds DebtEntityTraits to makeEntityStore to give the store's provider.
 */
#include "app/core/data/debt_entity_store.h"

const fw::Provider<std::shared_ptr<EntityStore>> entityStoreProvider("entityStoreProvider", [](fw::Ref& ref) {
    return makeEntityStore<DebtEntityTraits>(ref);
});
