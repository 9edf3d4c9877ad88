#pragma once
// Photo folders of the outbox that no row owns any more (a crash between copying the photos and storing the row,
// or a store that failed) are deleted once at start.
#include "app/features/outbox/data/outbox_files.h"
#include "app/features/outbox/data/outbox_store.h"

#include <QCoro/QCoroTask>
#include <memory>

// The folders are listed on a worker before the rows are read, so a write whose row is still on its way has
// already queued that row ahead of the read. Gives the ids whose folders were deleted.
QCoro::Task<QStringList> sweepOutboxOrphans(std::shared_ptr<OutboxStore> store, std::shared_ptr<OutboxFiles> files);
