#pragma once
// The receipts' reads: an entry's receipt, reloaded by data key through the data refresher.
#include "app/features/receipts/data/receipts_repository.h"
#include "framework/providers/providers.h"

using ReceiptFamily = fw::AsyncFamily<QString, Receipt>;
extern const ReceiptFamily receiptProvider;
