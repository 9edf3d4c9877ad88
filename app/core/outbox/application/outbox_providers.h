#pragma once
// The outbox's services in the container. The actions and the coordinator are built over OutboxActionsDeps
// and the coordinator's feeds once the session, the REST client and the online status have their providers.
#include "app/core/offline/local_db_provider.h"
#include "app/core/outbox/application/outbox_background_provider.h"
#include "app/core/outbox/data/outbox_files.h"
#include "app/core/outbox/data/outbox_store.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_folders.h"

// The store over the supplied database with the app clock, or none when no database was supplied.
extern const fw::Provider<std::shared_ptr<OutboxStore>> outboxStoreProvider;

extern const fw::Provider<std::shared_ptr<OutboxFiles>> outboxFilesProvider;

#include "app/core/data/data_refresher.h"
#include "app/core/data/debt_entity_store.h"
#include "app/core/outbox/application/outbox_actions.h"

// The after-send steps toward the rest of the app: the returned debt or entry into the signed-in account's
// entity store (a record that does not read is logged and skipped), then DebtChanged to the data refresher.
class RefresherOutboxSink : public OutboxSentSink {
public:
    RefresherOutboxSink(std::function<std::shared_ptr<DataRefresher>()> refresher,
                        std::function<std::shared_ptr<EntityStore>()> store = {})
        : refresher_(std::move(refresher)), store_(std::move(store)) {}
    void putDebt(const nlohmann::ordered_json& debt) override;
    void putEntry(const nlohmann::ordered_json& entry) override;
    void debtChanged(const std::optional<QString>& debtId) override {
        if (auto r = refresher_ ? refresher_() : nullptr) r->on(DebtChanged{debtId, std::nullopt});
    }

private:
    std::function<std::shared_ptr<DataRefresher>()> refresher_;
    std::function<std::shared_ptr<EntityStore>()> store_;
};

extern const fw::Provider<std::shared_ptr<OutboxSentSink>> outboxSentSinkProvider;

#include "app/core/data/account_scope.h"

// The signed-in account's items, oldest first, as the store's watch last gave them (loading until the first
// list); an empty list while nobody is signed in or there is no store. Subscribed again for a new account.
extern const fw::StreamProvider<QList<OutboxItem>> outboxItemsProvider;

#include "app/core/network/network_providers.h"
#include "app/core/outbox/application/outbox_coordinator.h"
#include "app/core/outbox/application/outbox_sender.h"
#include "app/core/utils/app_lifecycle.h"

// The device fact of the online status ("hasNetwork").
extern const fw::Provider<std::function<bool()>> outboxHasNetworkProvider;

// Reads the store, the account and the sender at every call.
extern const fw::Provider<std::shared_ptr<OutboxActions>> outboxActionsProvider;

// Lives for the whole run (the root app watches it). The online status's glue calls onlineChanged on every
// change of the combined online state.
extern const fw::Provider<std::shared_ptr<OutboxCoordinator>> outboxCoordinatorProvider;
