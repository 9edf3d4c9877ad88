#pragma once
// The outbox's services in the container. The actions and the coordinator are built over OutboxActionsDeps
// and the coordinator's feeds once the session, the REST client and the online status have their providers.
#include "app/core/offline/local_db_provider.h"
#include "app/features/outbox/application/outbox_background_provider.h"
#include "app/features/outbox/data/outbox_files.h"
#include "app/features/outbox/data/outbox_store.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_folders.h"

// The store over the supplied database with the app clock, or none when no database was supplied.
inline const auto outboxStoreProvider =
    fw::Provider<std::shared_ptr<OutboxStore>>("outboxStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxStore> {
        try {
            return std::make_shared<OutboxStore>(ref.watch(localDbProvider), [] { return AppClock::now(); });
        } catch (const std::exception&) {
            return nullptr;
        }
    });

inline const auto outboxFilesProvider = fw::Provider<std::shared_ptr<OutboxFiles>>(
    "outboxFilesProvider", [](fw::Ref&) { return std::make_shared<OutboxFiles>([] { return fw::AppFolders::support(); }); });

#include "app/core/data/data_refresher.h"
#include "app/features/outbox/application/outbox_actions.h"

// The after-send steps toward the rest of the app. DebtChanged goes to the data refresher; the returned debt
// and entry go into the entity store's caches once the debt records and their entity store exist (until then
// the refresher's reload brings the same records).
class RefresherOutboxSink : public OutboxSentSink {
public:
    explicit RefresherOutboxSink(std::function<std::shared_ptr<DataRefresher>()> refresher)
        : refresher_(std::move(refresher)) {}
    void putDebt(const nlohmann::ordered_json&) override {}
    void putEntry(const nlohmann::ordered_json&) override {}
    void debtChanged(const std::optional<QString>& debtId) override {
        if (auto r = refresher_ ? refresher_() : nullptr) r->on(DebtChanged{debtId, std::nullopt});
    }

private:
    std::function<std::shared_ptr<DataRefresher>()> refresher_;
};

inline const auto outboxSentSinkProvider = fw::Provider<std::shared_ptr<OutboxSentSink>>(
    "outboxSentSinkProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxSentSink> {
        fw::ProviderContainer* container = &ref.container();
        return std::make_shared<RefresherOutboxSink>([container] { return container->read(dataRefresherProvider); });
    });

#include "app/core/data/account_scope.h"

// The signed-in account's items, oldest first, as the store's watch last gave them; an empty list while nobody
// is signed in or there is no store. Rebuilt for a new account.
struct OutboxItemsState {
    bool loaded = false;  // a list has arrived
    QList<OutboxItem> items;
    bool operator==(const OutboxItemsState&) const = default;
};

class OutboxItemsNotifier : public fw::Notifier<OutboxItemsState> {
public:
    OutboxItemsNotifier(std::optional<qint64> accountId, std::shared_ptr<OutboxStore> store) {
        if (!accountId || !store) {
            setState({true, {}});
            return;
        }
        watch_ = store->watch(*accountId, [this](QList<OutboxItem> items) { setState({true, std::move(items)}); });
    }

private:
    std::unique_ptr<DbWatch> watch_;
};

inline const auto outboxItemsProvider = fw::NotifierProvider<OutboxItemsNotifier>(
    "outboxItemsProvider",
    [](fw::Ref& ref) {
        auto account = AccountScope::watchAccount(ref);
        return std::make_shared<OutboxItemsNotifier>(account, ref.watch(outboxStoreProvider));
    },
    fw::Lifetime::WhileWatched);

#include "app/core/network/network_providers.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/outbox/application/outbox_coordinator.h"
#include "app/features/outbox/data/repository_outbox_api.h"

// The sender over the shared REST client (files given: uploads limited to the outbox's own copies).
using OutboxSenderFactory = std::function<std::shared_ptr<OutboxApi>(std::shared_ptr<OutboxFiles>)>;
inline const auto outboxSenderProvider = fw::Provider<OutboxSenderFactory>("outboxSenderProvider", [](fw::Ref& ref) {
    auto client = ref.watch(apiClientProvider);
    return OutboxSenderFactory([client](std::shared_ptr<OutboxFiles> files) -> std::shared_ptr<OutboxApi> {
        return std::make_shared<RepositoryOutboxApi>(client, std::move(files));
    });
});
// The device fact of the online status ("hasNetwork").
inline const auto outboxHasNetworkProvider = fw::Provider<std::function<bool()>>("outboxHasNetworkProvider", [](fw::Ref& ref) {
    fw::ProviderContainer* c = &ref.container();
    return std::function<bool()>([c] { return c->read(onlineStatusProvider.notifier())->hasNetwork(); });
});

// Reads the store, the account and the sender at every call.
inline const auto outboxActionsProvider =
    fw::Provider<std::shared_ptr<OutboxActions>>("outboxActionsProvider", [](fw::Ref& ref) {
        fw::ProviderContainer* c = &ref.container();
        // A run still in flight when the container goes finds no store and no account, and stops.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        OutboxActionsDeps deps;
        deps.store = [c, alive] { return *alive ? c->read(outboxStoreProvider) : nullptr; };
        deps.accountId = [c, alive] { return *alive ? c->read(accountIdProvider) : std::nullopt; };
        deps.api = [c](std::shared_ptr<OutboxFiles> files) { return c->read(outboxSenderProvider)(std::move(files)); };
        deps.hasNetwork = [c, alive] { return *alive && c->read(outboxHasNetworkProvider)(); };
        deps.files = ref.read(outboxFilesProvider);
        deps.sink = ref.read(outboxSentSinkProvider);
        return std::make_shared<OutboxActions>(std::move(deps));
    });

// Lives for the whole run (the root app watches it). The online status's glue calls onlineChanged on every
// change of the combined online state.
inline const auto outboxCoordinatorProvider =
    fw::Provider<std::shared_ptr<OutboxCoordinator>>("outboxCoordinatorProvider", [](fw::Ref& ref) {
        fw::ProviderContainer* c = &ref.container();
        auto alive = std::make_shared<bool>(true);
        auto coordinator = std::make_shared<OutboxCoordinator>(
            ref.read(outboxActionsProvider),
            [c, alive] { return *alive ? c->read(outboxBackgroundProvider) : nullptr; },
            [c, alive] { return *alive ? c->read(accountIdProvider) : std::nullopt; });
        OutboxCoordinator* raw = coordinator.get();
        ref.listen(
            accountIdProvider,
            [raw](const std::optional<std::optional<qint64>>&, const std::optional<qint64>& next) {
                raw->accountChanged(next);
            },
            true);
        ref.listen(outboxItemsProvider,
                   [raw](const std::optional<OutboxItemsState>&, const OutboxItemsState&) { raw->itemsChanged(); });
        auto lifecycle = ref.read(appLifecycleProvider);
        QObject::connect(lifecycle.get(), &AppLifecycle::resumed, raw, [raw] { raw->resumed(); });
        // Back online sends what waits at once.
        ref.listen(onlineStatusProvider, [raw](const std::optional<bool>& previous, const bool& next) {
            raw->onlineChanged(previous.value_or(next), next);
        });
        ref.onDispose([coordinator, alive] {
            *alive = false;
            coordinator->dispose();
        });
        return coordinator;
    });
