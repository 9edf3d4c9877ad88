// The sign-out warning's count, bound to the outbox's list.
#include "app/features/profile/application/unsent_writes.h"
#include "app/core/outbox/application/outbox_providers.h"

// Errors are tested before the value, so a list state that held both would show the error and not
// a count that may be out of date.
const fw::Provider<fw::AsyncValue<int>> unsentWriteCountProvider("unsentWriteCountProvider", [](fw::Ref& ref) {
    const auto items = ref.watch(outboxItemsProvider);
    if (items.hasError()) return fw::AsyncValue<int>::error(items.error());
    if (items.hasValue()) return fw::AsyncValue<int>::data(int(items.value().size()));
    return fw::AsyncValue<int>::loading();
});
