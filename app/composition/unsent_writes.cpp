// The sign-out warning's count, bound to the outbox's list.
#include "app/features/outbox/application/outbox_providers.h"
#include "app/features/profile/application/unsent_writes.h"

const fw::Provider<int> unsentWriteCountProvider("unsentWriteCountProvider", [](fw::Ref& ref) {
    const auto items = ref.watch(outboxItemsProvider).valueOrNull();
    return items ? int(items->size()) : 0;
});
