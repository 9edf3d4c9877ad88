/*
 * Wires the outbox's services into the provider container, from store, files and sender up to the
 * actions and the coordinator that drives them. The actions get the store, account, sender and
 * network check as closures that read the container at call time, so they follow changes without
 * being rebuilt, while files and sink are fixed at creation. The coordinator is fed by account,
 * item, resume and online events. Both share an alive flag with their closures, cleared on
 * dispose.
 */
#include "app/features/outbox/application/outbox_providers.h"

const fw::Provider<std::shared_ptr<OutboxStore>> outboxStoreProvider(
    "outboxStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxStore> {
        try {
            return std::make_shared<OutboxStore>(ref.watch(localDbProvider), [] { return AppClock::now(); });
        } catch (const std::exception&) {
            // A null store is a valid result here: OutboxItemsNotifier answers it with an empty
            // list marked as loaded.
            return nullptr;
        }
    });

const fw::Provider<std::shared_ptr<OutboxFiles>> outboxFilesProvider("outboxFilesProvider", [](fw::Ref&) {
    return std::make_shared<OutboxFiles>([] { return fw::AppFolders::support(); });
});

const fw::Provider<std::shared_ptr<OutboxSentSink>> outboxSentSinkProvider(
    "outboxSentSinkProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxSentSink> {
        fw::ProviderContainer* container = &ref.container();
        // The refresher is looked up at each send rather than when the sink is built.
        return std::make_shared<RefresherOutboxSink>([container] { return container->read(dataRefresherProvider); });
    });

const fw::NotifierProvider<OutboxItemsNotifier> outboxItemsProvider(
    "outboxItemsProvider",
    [](fw::Ref& ref) {
        // Account and store are both watched, so a change of either builds a new notifier with its
        // own store watch.
        auto account = AccountScope::watchAccount(ref);
        return std::make_shared<OutboxItemsNotifier>(account, ref.watch(outboxStoreProvider));
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<OutboxSenderFactory> outboxSenderProvider("outboxSenderProvider", [](fw::Ref& ref) {
    auto client = ref.watch(apiClientProvider);
    return OutboxSenderFactory([client](std::shared_ptr<OutboxFiles> files) -> std::shared_ptr<OutboxApi> {
        return std::make_shared<RepositoryOutboxApi>(client, std::move(files));
    });
});

const fw::Provider<std::function<bool()>> outboxHasNetworkProvider("outboxHasNetworkProvider", [](fw::Ref& ref) {
    fw::ProviderContainer* c = &ref.container();
    return std::function<bool()>([c] { return c->read(onlineStatusProvider.notifier())->hasNetwork(); });
});

const fw::Provider<std::shared_ptr<OutboxActions>> outboxActionsProvider("outboxActionsProvider", [](fw::Ref& ref) {
    fw::ProviderContainer* c = &ref.container();
    // A run still in flight when the container goes finds no store and no account, and stops.
    auto alive = std::make_shared<bool>(true);
    ref.onDispose([alive] { *alive = false; });
    OutboxActionsDeps deps;
    // The flag is tested before c is used, because a coroutine may still hold this closure after
    // the container is gone.
    deps.store = [c, alive] { return *alive ? c->read(outboxStoreProvider) : nullptr; };
    deps.accountId = [c, alive] { return *alive ? c->read(accountIdProvider) : std::nullopt; };
    deps.api = [c](std::shared_ptr<OutboxFiles> files) { return c->read(outboxSenderProvider)(std::move(files)); };
    deps.hasNetwork = [c, alive] { return *alive && c->read(outboxHasNetworkProvider)(); };
    deps.files = ref.read(outboxFilesProvider);
    deps.sink = ref.read(outboxSentSinkProvider);
    return std::make_shared<OutboxActions>(std::move(deps));
});

const fw::Provider<std::shared_ptr<OutboxCoordinator>> outboxCoordinatorProvider(
    "outboxCoordinatorProvider", [](fw::Ref& ref) {
        fw::ProviderContainer* c = &ref.container();
        auto alive = std::make_shared<bool>(true);
        auto coordinator = std::make_shared<OutboxCoordinator>(
            ref.read(outboxActionsProvider),
            [c, alive] { return *alive ? c->read(outboxBackgroundProvider) : nullptr; },
            [c, alive] { return *alive ? c->read(accountIdProvider) : std::nullopt; });
        // The listeners can use a plain pointer because the dispose closure below holds a shared
        // one.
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
        // Passing raw as the context object makes Qt drop the connection when the coordinator is
        // destroyed.
        QObject::connect(lifecycle.get(), &AppLifecycle::resumed, raw, [raw] { raw->resumed(); });
        // Back online sends what waits at once.
        ref.listen(onlineStatusProvider, [raw](const std::optional<bool>& previous, const bool& next) {
            // A first report has no previous value and counts as no change: true arrives as (true,
            // true), whereas a real return online arrives as (false, true).
            raw->onlineChanged(previous.value_or(next), next);
        });
        // The flag falls first, so anything dispose() sets off already gets no background hook and
        // no account.
        ref.onDispose([coordinator, alive] {
            *alive = false;
            coordinator->dispose();
        });
        return coordinator;
    });
