#pragma once
// The last good answers per account, kept in the local database.
#include "app/core/offline/local_db.h"

#include <QCoro/QCoroTask>
#include <memory>

class SnapshotStore {
public:
    explicit SnapshotStore(std::shared_ptr<LocalDb> db) : db_(std::move(db)) {}
    // Deletes every snapshot saved more than 30 days ago; never fails (database errors are swallowed).
    QCoro::Task<void> prune();

private:
    std::shared_ptr<LocalDb> db_;
};
