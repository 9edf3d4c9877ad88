/*
 * Wires the outbox into the container, from the store up to the coordinator. The actions get
 * functions that look up the store, the account and the sender at each call, while the files and
 * the sink are read once. Account, list, online and resume events feed the coordinator, which runs
 * the actions. After a send, the sink puts the returned record into the entity store's cache and
 * tells the refresher.
 */
#include "app/core/outbox/application/outbox_providers.h"

#include "app/core/outbox/application/outbox_sweep.h"
#include "framework/async/detach.h"

#include <QDebug>

const fw::Provider<std::shared_ptr<OutboxStore>> outboxStoreProvider(
    "outboxStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxStore> {
        // A std::exception while the database is looked up or the store is made becomes a null
        // store, which the item stream and the start-up sweep below check for.
        try {
            return std::make_shared<OutboxStore>(ref.watch(localDbProvider), [] { return AppClock::now(); });
        } catch (const std::exception&) { return nullptr; }
    });

const fw::Provider<std::shared_ptr<OutboxFiles>> outboxFilesProvider("outboxFilesProvider", [](fw::Ref&) {
    return std::make_shared<OutboxFiles>([] { return fw::AppFolders::support(); });
});

const fw::Provider<std::shared_ptr<OutboxSentSink>> outboxSentSinkProvider(
    "outboxSentSinkProvider", [](fw::Ref& ref) -> std::shared_ptr<OutboxSentSink> {
        // A send that ends after the container went finds no refresher.
        return std::make_shared<RefresherOutboxSink>(
            ref.reader(dataRefresherProvider, std::shared_ptr<DataRefresher>()),
            ref.reader(entityStoreProvider, std::shared_ptr<EntityStore>()));
    });

namespace {

template <typename T>
void putInto(EntityCache<T>& cache, const nlohmann::ordered_json& json, const char* what) {
    // The write has already been delivered by now, so an answer that cannot be read must not come
    // out as a failed send.
    try {
        cache.put(std::make_shared<const T>(T::fromJson(JsonReader(json))));
    } catch (...) {
        // The refresher's reload still brings the record.
        qDebug().noquote() << "[kivora.outbox] sent" << what << "unreadable:" << fw::describe(std::current_exception());
    }
}

}  // namespace

void RefresherOutboxSink::putDebt(const nlohmann::ordered_json& debt) {
    // Two things may be absent: the lookup itself, which the constructor leaves empty by default,
    // and the store it returns.
    if (auto store = store_ ? store_() : nullptr) putInto(store->debts, debt, "debt");
}

void RefresherOutboxSink::putEntry(const nlohmann::ordered_json& entry) {
    if (auto store = store_ ? store_() : nullptr) putInto(store->entries, entry, "entry");
}

const fw::StreamProvider<QList<OutboxItem>> outboxItemsProvider(
    "outboxItemsProvider",
    [](fw::Ref& ref, fw::StreamSink<QList<OutboxItem>> sink) -> fw::StreamHandle {
        // Account and store are both watched, so a change of either runs this again and subscribes
        // anew.
        auto account = AccountScope::watchAccount(ref);
        auto store = ref.watch(outboxStoreProvider);
        if (!account || !store) {
            // The empty list ends the loading state; without it, watchers would go on loading
            // while nobody is signed in.
            sink.add({});
            return nullptr;
        }
        return store->watch(*account, [sink](QList<OutboxItem> items) { sink.add(std::move(items)); });
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<std::function<bool()>> outboxHasNetworkProvider("outboxHasNetworkProvider", [](fw::Ref& ref) {
    // The returned function keeps a plain pointer to the container, so it must not be called once
    // the container is gone.
    fw::ProviderContainer* c = &ref.container();
    return std::function<bool()>([c] { return c->read(onlineStatusProvider.notifier())->hasNetwork(); });
});

const fw::Provider<std::shared_ptr<OutboxActions>> outboxActionsProvider("outboxActionsProvider", [](fw::Ref& ref) {
    // A run still in flight when the container goes finds no store, no account and no sender, and stops.
    OutboxActionsDeps deps;
    deps.store = ref.reader(outboxStoreProvider, std::shared_ptr<OutboxStore>());
    deps.accountId = ref.reader(accountIdProvider, std::optional<qint64>());
    deps.api = [sender = ref.reader(outboxSenderProvider, OutboxSenderFactory())](std::shared_ptr<OutboxFiles> files) {
        // The factory is looked up for each sender, so a new one takes effect at the next call. An
        // empty factory gives no sender.
        auto make = sender();
        return make ? make(std::move(files)) : nullptr;
    };
    // Looks the function up at each call instead of keeping it, because it points into the
    // container. The empty fallback counts as no network.
    deps.hasNetwork = [hasNetwork = ref.reader(outboxHasNetworkProvider, std::function<bool()>())] {
        auto now = hasNetwork();
        return now && now();
    };
    deps.files = ref.read(outboxFilesProvider);
    deps.sink = ref.read(outboxSentSinkProvider);
    return std::make_shared<OutboxActions>(std::move(deps));
});

const fw::Provider<std::shared_ptr<OutboxCoordinator>> outboxCoordinatorProvider(
    "outboxCoordinatorProvider", [](fw::Ref& ref) {
        auto coordinator = std::make_shared<OutboxCoordinator>(
            ref.read(outboxActionsProvider), ref.reader(outboxBackgroundProvider, std::shared_ptr<OutboxBackground>()),
            ref.reader(accountIdProvider, std::optional<qint64>()));
        // The listeners hold a plain pointer, while the provider's value and the onDispose closure
        // share the ownership. Events that still arrive after dispose() are dropped in later().
        OutboxCoordinator* raw = coordinator.get();
        ref.listen(
            accountIdProvider,
            [raw](const std::optional<std::optional<qint64>>&, const std::optional<qint64>& next) {
                raw->accountChanged(next);
            },
            true);
        // A changed list only re-arms the timer. If it started a queue run, a run that changes the
        // items would set off the next one.
        ref.listen(outboxItemsProvider, [raw](const auto&, const auto&) { raw->itemsChanged(); });
        auto lifecycle = ref.read(appLifecycleProvider);
        QObject::connect(lifecycle.get(), &AppLifecycle::resumed, raw, [raw] { raw->resumed(); });
        // Back online sends what waits at once.
        ref.listen(onlineStatusProvider, [raw](const std::optional<bool>& previous, const bool& next) {
            // Without an earlier value, previous takes the value of next, so the first report
            // never looks like a return from offline and does not send every item at once.
            raw->onlineChanged(previous.value_or(next), next);
        });
        // Stops the timer and drops queued work even if someone else still holds the coordinator,
        // so the end does not wait for the destructor.
        ref.onDispose([coordinator] { coordinator->dispose(); });
        // Built once at start as a long-lived service: the moment to drop what an earlier run left behind.
        if (auto store = ref.read(outboxStoreProvider))
            fw::detach(sweepOutboxOrphans(store, ref.read(outboxFilesProvider)), "[kivora.outbox] sweep");
        return coordinator;
    });
