// The outbox's sender, bound to the debt and upload repositories.
#include "app/core/outbox/application/outbox_sender.h"
#include "app/composition/repository_outbox_api.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/debts/data/uploads_repository.h"

// Builds outbox senders in two ways: from a bare API client here, for callers without providers,
// and below through a factory that shares the app's debt and upload repositories.
std::shared_ptr<OutboxApi> makeOutboxSender(std::shared_ptr<ApiClient> client, std::shared_ptr<OutboxFiles> files) {
    return std::make_shared<RepositoryOutboxApi>(client, std::move(files));
}

const fw::Provider<OutboxSenderFactory> outboxSenderProvider("outboxSenderProvider", [](fw::Ref& ref) {
    auto debts = ref.watch(debtsRepositoryProvider);
    auto uploads = ref.watch(uploadsRepositoryProvider);
    // Copies of both pointers keep the repositories alive for as long as the factory exists.
    return OutboxSenderFactory([debts, uploads](std::shared_ptr<OutboxFiles> files) -> std::shared_ptr<OutboxApi> {
        return std::make_shared<RepositoryOutboxApi>(debts, uploads, std::move(files));
    });
});
