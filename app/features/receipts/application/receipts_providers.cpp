/*
 * Loads one receipt per entry id while it is watched, and again when the repository is replaced.
 */
#include "app/features/receipts/application/receipts_providers.h"

const ReceiptFamily receiptProvider(
    "receiptProvider",
    [](fw::Ref& ref, const QString& entryId) -> QCoro::Task<Receipt> {
        auto repo = ref.watch(receiptsRepositoryProvider);
        co_return co_await repo->receipt(entryId);
    },
    fw::Lifetime::WhileWatched);
