/*
 * Supplies the debt data that screens watch: one-shot reads from the debts repository, the mapping
 * from history kinds to server action names, and two paged lists. A one-shot read takes the
 * repository from its ref, awaits one call and returns the answer. Friend debts and the paged
 * debts list also share the entity store's debt cache, so a record stored there by one part can
 * reach the other. The history list keeps the user's choice as kinds and translates it with
 * activityApiQuery just before a page is requested.
 */
#include "app/core/debts/application/debts_providers.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/read_helpers.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/startup/startup_trace.h"
#include "app/core/utils/baghdad_calendar.h"

namespace {

// Extends the WhileWatched lifetime of the providers that call it: they stay for as long as the
// account is signed in. Providers without this call go when their last watcher leaves.
void keepForAccount(fw::Ref& ref) { ref.read(dataRefresherProvider)->keepForAccount(ref); }

}  // namespace

// ---- Read providers ---------------------------------------------------------------------------------------

const fw::AsyncProvider<Dashboard> dashboardProvider(
    "dashboardProvider",
    [](fw::Ref& ref) -> QCoro::Task<Dashboard> {
        keepForAccount(ref);
        auto repo = ref.watch(debtsRepositoryProvider);
        // The account is read before the request is awaited and passed on with the store, so the
        // snapshot belongs to the account that started this load.
        const auto account = ref.read(accountIdProvider);
        auto snapshots = ref.read(snapshotStoreProvider);
        co_return co_await withSnapshot<Dashboard>(
            account, snapshots, QStringLiteral("dashboard"),
            [repo]() -> QCoro::Task<Dashboard> {
                startupMark(u"dashboard request");
                Dashboard answer = co_await repo->dashboard();
                // Reached only when the request succeeds; a failure leaves the trace with a
                // request mark and no answer mark.
                startupMark(u"dashboard answer");
                co_return answer;
            },
            &readJson<Dashboard>, [](const Dashboard& d) { return d.toJson(); });
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<DashboardAnalytics> dashboardAnalyticsProvider(
    "dashboardAnalyticsProvider",
    [](fw::Ref& ref) -> QCoro::Task<DashboardAnalytics> {
        keepForAccount(ref);
        auto repo = ref.watch(debtsRepositoryProvider);
        // No snapshot stands behind this read, so a failed request has no saved answer to fall
        // back on, unlike the dashboard.
        co_return co_await repo->analytics();
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<PendingActions> pendingActionsProvider(
    "pendingActionsProvider",
    [](fw::Ref& ref) -> QCoro::Task<PendingActions> {
        keepForAccount(ref);
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->pendingActions();
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<int> pendingActionCountProvider("pendingActionCountProvider", [](fw::Ref& ref) {
    const auto pending = ref.watch(pendingActionsProvider);
    const auto value = pending.valueOrNull();
    // A load that has no value counts as 0, so a watcher cannot tell "not known" from "nothing to
    // do" by this number.
    return value ? int(value->actionableCount()) : 0;
});

const FriendSummaryFamily friendSummaryProvider(
    "friendSummaryProvider",
    [](fw::Ref& ref, const qint64& userId) -> QCoro::Task<FriendSummary> {
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->friendSummary(userId);
    },
    fw::Lifetime::WhileWatched);

const FriendDebtsFamily friendDebtsProvider(
    "friendDebtsProvider",
    [](fw::Ref& ref, const qint64& userId) -> QCoro::Task<ApiResponse<QList<Debt>>> {
        // Whatever is needed from ref is gathered before the request is awaited, because the
        // provider may be disposed meanwhile; after the wait the code works only with these
        // locals.
        auto store = ref.watch(entityStoreProvider);
        auto repo = ref.watch(debtsRepositoryProvider);
        const qint64 user = userId;
        const fw::CancelToken token = ref.cancelToken();
        fw::ProviderContainer* container = &ref.container();
        auto alive = std::make_shared<bool>(true);
        auto subscription = std::make_shared<EntityCacheSubscription>();
        // The flag and the subscription are shared pointers because this callback and the
        // coroutine both need them and either may finish first. A disposal during the request
        // finds the subscription still empty, and the cleared flag then prevents a later one.
        ref.onDispose([alive, subscription] {
            *alive = false;
            subscription->reset();
        });
        // No search text and no sort, just the friend's id as text: user 42 becomes the filter
        // "friend" with the single value "42".
        const ListQuery query(QString(), std::nullopt, {{QStringLiteral("friend"), {QString::number(user)}}});
        auto answer = co_await repo->debts(1, query, token, 5);

        QList<std::shared_ptr<const Debt>> incoming;
        QSet<QString> ids;
        for (const auto& d : answer.data) {
            incoming.append(std::make_shared<const Debt>(d));
            ids.insert(d.id);
        }
        // Put first, then subscribe: the list's own put must not load it again.
        const auto kept = store->debts.putAll(incoming);
        // Once disposed, the callback that resets the subscription has already run, so a
        // subscription made now would stay with nobody to end it.
        if (*alive) {
            *subscription = store->debts.changes([container, alive, ids, user](const QSet<QString>& changed) {
                // Only the ids of this answer count. With a and b in the list, a change of b and c
                // loads it again, while a change of c alone does not, even if c is a debt with the
                // same friend.
                if (*alive && changed.intersects(ids)) container->invalidate(friendDebtsProvider(user));
            });
        }
        ApiResponse<QList<Debt>> out;
        // The rows are the ones putAll returned, not those of the answer, so the list shows the
        // records as the cache holds them.
        for (const auto& d : kept) out.data.append(*d);
        out.message = answer.message;
        out.pagination = answer.pagination;
        co_return out;
    },
    fw::Lifetime::WhileWatched);

const InstallmentsFamily installmentsProvider(
    "installmentsProvider",
    [](fw::Ref& ref, const QString& debtId) -> QCoro::Task<QList<Installment>> {
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->installments(debtId);
    },
    fw::Lifetime::WhileWatched);

const DebtTransferFamily debtTransferProvider(
    "debtTransferProvider",
    [](fw::Ref& ref, const QString& transferId) -> QCoro::Task<DebtTransfer> {
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->transfer(transferId);
    },
    fw::Lifetime::WhileWatched);

// ---- History filter ---------------------------------------------------------------------------------------

QString nameOf(ActivityKind kind) {
    // These words are also the values of the filter "kind": activityApiQuery compares against
    // them, so a renamed word here must be renamed wherever that filter is filled.
    switch (kind) {
    case ActivityKind::created: return QStringLiteral("created");
    case ActivityKind::payments: return QStringLiteral("payments");
    case ActivityKind::approvals: return QStringLiteral("approvals");
    case ActivityKind::changes: return QStringLiteral("changes");
    case ActivityKind::photos: return QStringLiteral("photos");
    }
    // The switch has no default, so compilers can warn when a new kind is not handled; this line
    // only serves a value outside the enum.
    return {};
}

QStringList actionsOf(ActivityKind kind) {
    // The sets overlap on purpose of their meaning: "debt_accepted" belongs to created and
    // approvals, "entry_confirmed" to payments and approvals, "change_accepted" to approvals and
    // changes. Code that joins sets must therefore drop repeats, as actionsFor does.
    switch (kind) {
    case ActivityKind::created: return {"debt_created", "debt_accepted", "debt_rejected", "debt_cancelled"};
    case ActivityKind::payments:
        return {"entry_created",      "entry_confirmed",     "entry_rejected",
                "entry_withdrawn",    "installment_paid",    "installment_short_carried",
                "installment_missed", "installment_overdue", "debt_settled"};
    case ActivityKind::approvals:
        return {"debt_accepted",  "debt_rejected",   "entry_confirmed",
                "entry_rejected", "change_accepted", "change_rejected"};
    case ActivityKind::changes:
        return {"change_requested", "change_accepted", "change_rejected", "change_cancelled", "change_superseded",
                "change_failed",    "debt_edited",     "entry_edited",    "entry_deleted",    "debt_deleted",
                "debt_rescheduled", "debt_closed",     "debt_reopened",   "due_date_extended"};
    case ActivityKind::photos: return {"attachments_added", "attachments_removed"};
    }
    return {};
}

QStringList actionsFor(const QList<ActivityKind>& kinds) {
    // For created and approvals the sets have 4 and 6 names, but "debt_accepted" and
    // "debt_rejected" are in both, so the result has 8.
    QStringList out;
    for (ActivityKind kind : kinds)
        for (const QString& action : actionsOf(kind))
            if (!out.contains(action)) out.append(action);
    return out;
}

ListQuery activityApiQuery(const ListQuery& query) {
    const QStringList chosen = query.filter(QStringLiteral("kind")).value_or(QStringList());
    if (chosen.isEmpty()) return query;
    QList<ActivityKind> kinds;
    // Walking the fixed list of kinds instead of the chosen words gives the same action order
    // however the user picked them, and ignores repeated or unknown words.
    for (ActivityKind kind : kActivityKinds)
        if (chosen.contains(nameOf(kind))) kinds.append(kind);
    ListQuery::Filters filters;
    // The other filters keep their order, and search and sort pass through unchanged; "action"
    // comes last.
    for (const auto& [key, values] : query.filters())
        if (key != u"kind") filters.emplace_back(key, values);
    filters.emplace_back(QStringLiteral("action"), actionsFor(kinds));
    return ListQuery(query.search(), query.sort(), std::move(filters));
}

// ---- Paged lists ------------------------------------------------------------------------------------------

QCoro::Task<DebtsListController::Response> DebtsListController::fetchPage(int page, ListQuery query,
                                                                          fw::CancelToken token) {
    // The reader is called for each page, so a page uses the repository the reader returns at that
    // moment, not one fixed at construction.
    auto repo = repo_();
    co_return rowsOf(co_await repo->debts(page, std::move(query), std::move(token)));
}

// Ties the list's rows to the same debt cache that friendDebtsProvider fills.
std::shared_ptr<EntityCache<Debt>> DebtsListController::cache() const { return cacheIn(store_, &EntityStore::debts); }

std::optional<PagedSnapshot<Debt>> DebtsListController::snapshot() const {
    // The writer and the reader must stay a matching pair: a saved row is only useful if readJson
    // can rebuild it from what toJson wrote.
    return PagedSnapshot<Debt>{QStringLiteral("debts"), [](const Debt& d) { return d.toJson(); }, &readJson<Debt>};
}

QCoro::Task<AllActivityController::Response> AllActivityController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    auto repo = repo_();
    // The translation happens on the way out, so the query passed in still speaks of kinds.
    co_return rowsOf(co_await repo->allActivity(std::move(token), page, activityApiQuery(query)));
}

const fw::NotifierProvider<DebtsListController> debtsListProvider(
    "debtsListProvider",
    [](fw::Ref& ref) {
        return buildPagedList(ref,
                              std::make_shared<DebtsListController>(debtsReader(ref), ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<AllActivityController> allActivityProvider(
    "allActivityProvider",
    [](fw::Ref& ref) { return buildPagedList(ref, std::make_shared<AllActivityController>(debtsReader(ref))); },
    fw::Lifetime::WhileWatched);
