#pragma once
// Photo folders of the outbox that no row owns any more (a crash between copying the photos and storing the row,
// or a store that failed) are deleted once at start.
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/outbox/data/outbox_store.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>

// Only folders last changed over kOutboxSweepAge ago count: a write copies its photos before it stores its row,
// and one that started around the sweep may still be between the two. Gives the ids whose folders were deleted.
inline constexpr std::chrono::seconds kOutboxSweepAge{60};
QCoro::Task<QStringList> sweepOutboxOrphans(std::shared_ptr<OutboxStore> store, std::shared_ptr<OutboxFiles> files);
