#pragma once
// The outbox's sender over the debt and upload repositories: `create` and `recordEntry` with the item's id as
// idempotency key, and `upload` for a photo.
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/data/uploads_repository.h"
#include "app/core/outbox/application/outbox_sync.h"
#include "app/core/outbox/data/outbox_files.h"

#include <memory>

class RepositoryOutboxApi : public OutboxApi {
public:
    // files limits uploads to the outbox's own copies; without it any readable file may be uploaded (the
    // direct send of a write that was never stored).
    RepositoryOutboxApi(std::shared_ptr<DebtsRepository> debts, std::shared_ptr<UploadsRepository> uploads,
                        std::shared_ptr<OutboxFiles> files = {})
        : debts_(std::move(debts)), uploads_(std::move(uploads)), files_(std::move(files)) {}
    // Both repositories over one client.
    RepositoryOutboxApi(const std::shared_ptr<ApiClient>& client, std::shared_ptr<OutboxFiles> files = {})
        : RepositoryOutboxApi(std::make_shared<DebtsRepository>(client), std::make_shared<UploadsRepository>(client),
                              std::move(files)) {}

    // A 2xx answer that cannot be read still counts as delivered: the result then has no data.
    QCoro::Task<OutboxResult> send(OutboxItem item, QStringList uploadIds) override;
    QCoro::Task<QString> upload(QString path) override;

private:
    std::shared_ptr<DebtsRepository> debts_;
    std::shared_ptr<UploadsRepository> uploads_;
    std::shared_ptr<OutboxFiles> files_;
};
