/*
 * Loads what the debt page shows: the debt, its confirmed payments, and the paged entries, photos
 * and activity. The debt is fetched into the shared entity cache with a saved snapshot beside it,
 * and the entries list names a cache and a snapshot of its own. The providers are kept per debt id
 * while they are watched, and refreshDebtImages reloads those that already exist.
 */
#include "app/features/debt_detail/application/debt_detail_providers.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/read_helpers.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/offline/snapshot_store_provider.h"

// One request and no paging: a debt with 60 confirmed payments yields the 50 of the first page.
const ConfirmedPaymentsFamily confirmedPaymentsProvider(
    "confirmedPaymentsProvider",
    [](fw::Ref& ref, const QString& debtId) -> QCoro::Task<QList<Entry>> {
        auto repo = ref.watch(debtsRepositoryProvider);
        // Handed to the request so that it can be cancelled together with this read.
        const fw::CancelToken token = ref.cancelToken();
        const ListQuery query(QString(), std::nullopt,
                              {{QStringLiteral("kind"), {QStringLiteral("payment")}},
                               {QStringLiteral("status"), {QStringLiteral("confirmed")}}});
        co_return (co_await repo->entries(debtId, 1, query, token, 50)).data;
    },
    fw::Lifetime::WhileWatched);

// The store and the repository are watched; the account and the snapshot store are read once and
// captured, so the whole fetch works with the same pair.
QCoro::Task<Debt> DebtDetail::build(fw::Ref& ref) {
    auto cache = cacheIn(ref.watch(entityStoreProvider), &EntityStore::debts);
    auto repo = ref.watch(debtsRepositoryProvider);
    const auto account = ref.read(accountIdProvider);
    auto snapshots = ref.read(snapshotStoreProvider);
    // The inner functions hold the cache weakly, so a fetch under way does not prolong its life
    // through them. The id is copied into them for a similar reason: they need nothing from this
    // object later.
    std::weak_ptr<EntityCache<Debt>> weak = cache;
    co_return co_await fetchInto(ref, cache, [repo, account, snapshots, weak, id = id()] {
        return withSnapshot<Debt>(
            account, snapshots, QStringLiteral("debt:") + id, [repo, id] { return repo->debt(id); }, &readJson<Debt>,
            [](const Debt& d) { return d.toJson(); },
            [weak, id]() -> std::optional<Debt> {
                // A cache that is gone and a debt it does not hold end alike, with no copy to fall
                // back on.
                if (auto c = weak.lock())
                    if (auto cached = (*c)[id]) return *cached;
                return std::nullopt;
            });
    });
}

const DebtDetailFamily debtDetailProvider(
    "debtDetailProvider", [](fw::Ref&, const QString& id) { return std::make_shared<DebtDetail>(id); },
    fw::Lifetime::WhileWatched);

// The repository and the id are copied into the coroutine's frame before the wait, so the
// suspended call does not lean on the controller's members. The photos and activity controllers do
// the same.
QCoro::Task<DebtEntriesController::Response> DebtEntriesController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    auto repo = repo_();
    const QString id = debtId_;
    co_return rowsOf(co_await repo->entries(id, page, std::move(query), std::move(token)));
}

std::shared_ptr<EntityCache<Entry>> DebtEntriesController::cache() const {
    return cacheIn(store_, &EntityStore::entries);
}

// The debt id in the key keeps each debt's saved entries apart. toJson and readJson are the two
// directions of one format and must change together.
std::optional<PagedSnapshot<Entry>> DebtEntriesController::snapshot() const {
    return PagedSnapshot<Entry>{QStringLiteral("entries:") + debtId_, [](const Entry& e) { return e.toJson(); },
                                &readJson<Entry>};
}

QCoro::Task<DebtPhotosController::Response> DebtPhotosController::fetchPage(int page, ListQuery query,
                                                                            fw::CancelToken token) {
    auto repo = repo_();
    const QString id = debtId_;
    co_return rowsOf(co_await repo->attachments(id, std::move(token), page, std::move(query)));
}

QCoro::Task<ActivityController::Response> ActivityController::fetchPage(int page, ListQuery query,
                                                                        fw::CancelToken token) {
    auto repo = repo_();
    const QString id = debtId_;
    co_return rowsOf(co_await repo->activity(id, std::move(token), page, activityApiQuery(query)));
}

// Of the three lists this one alone is given the entity store, because its controller overrides
// cache().
const fw::NotifierFamily<QString, DebtEntriesController> debtEntriesProvider(
    "debtEntriesProvider",
    [](fw::Ref& ref, const QString& debtId) {
        return buildPagedList(
            ref, std::make_shared<DebtEntriesController>(debtId, debtsReader(ref), ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierFamily<QString, DebtPhotosController> debtPhotosProvider(
    "debtPhotosProvider",
    [](fw::Ref& ref, const QString& debtId) {
        return buildPagedList(ref, std::make_shared<DebtPhotosController>(debtId, debtsReader(ref)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierFamily<QString, ActivityController> activityProvider(
    "activityProvider",
    [](fw::Ref& ref, const QString& debtId) {
        return buildPagedList(ref, std::make_shared<ActivityController>(debtId, debtsReader(ref)));
    },
    fw::Lifetime::WhileWatched);

// find() and exists() keep this from creating a provider that nobody has opened. The debt is
// invalidated, while the lists refresh through their notifiers; those refreshes are detached, so
// the function returns before they end.
void refreshDebtImages(fw::ProviderContainer& container, const QString& debtId) {
    if (const auto* detail = debtDetailProvider.find(debtId); detail && container.exists(*detail))
        container.invalidate(*detail);
    if (const auto* entries = debtEntriesProvider.find(debtId); entries && container.exists(*entries))
        fw::detach(container.read(entries->notifier())->refresh(), "[kivora.debts] entries refresh");
    if (const auto* photos = debtPhotosProvider.find(debtId); photos && container.exists(*photos))
        fw::detach(container.read(photos->notifier())->refresh(), "[kivora.debts] photos refresh");
}
