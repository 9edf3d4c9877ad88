#pragma once
// What the paged lists need of the snapshot store: the last saved value per account and key.
#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

class PagedSnapshotStore {
public:
    virtual ~PagedSnapshotStore() = default;
    // The saved value, or none.
    virtual QCoro::Task<std::optional<nlohmann::ordered_json>> load(qint64 accountId, QString key) = 0;
    virtual QCoro::Task<void> save(qint64 accountId, QString key, nlohmann::ordered_json value) = 0;
};

// What a list reads when it is built: the signed-in account (none when signed out) and the snapshot store.
struct PagedEnvironment {
    std::optional<qint64> accountId;
    std::shared_ptr<PagedSnapshotStore> snapshots;
};
