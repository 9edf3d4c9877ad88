#pragma once
// The outbox's sender over the REST client: POST "/debts" and POST "/debts/{id}/entries" with the item's id as
// "Idempotency-Key", and POST "/uploads" for a photo. The debt and upload repositories take these calls over
// when they land.
#include "app/core/network/api_client.h"
#include "app/features/outbox/application/outbox_sync.h"
#include "app/features/outbox/data/outbox_files.h"

#include <memory>

class RepositoryOutboxApi : public OutboxApi {
public:
    // files limits uploads to the outbox's own copies; without it any readable file may be uploaded (the
    // direct send of a write that was never stored).
    RepositoryOutboxApi(std::shared_ptr<ApiClient> client, std::shared_ptr<OutboxFiles> files = {})
        : client_(std::move(client)), files_(std::move(files)) {}

    // A 2xx answer that cannot be read still counts as delivered: the result then has no data.
    QCoro::Task<OutboxResult> send(OutboxItem item, QStringList uploadIds) override;
    QCoro::Task<QString> upload(QString path) override;

private:
    std::shared_ptr<ApiClient> client_;
    std::shared_ptr<OutboxFiles> files_;
};
