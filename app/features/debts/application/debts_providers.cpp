/*
 * Fetches the debts feature's data through its repositories and sends the commands that change it.
 * A watched provider runs a task against a repository; some keep a snapshot per account, and
 * debts, entries, change requests and friends also pass through the shared EntityStore, so several
 * screens can show one copy. Paged lists work through controllers that fetch a page, wrap its rows
 * in shared pointers and name the cache and snapshot they use. Commands run through DebtActions:
 * guard() refreshes after certain refusals, and then() adds storing the answer and announcing the
 * change, in that order. Reads and commands meet in the EntityStore and the data refresher.
 */
#include "app/features/debts/application/debts_providers.h"

#include "app/core/data/account_scope.h"
#include "app/core/lists/paged_list_build.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debts/domain/debt_logic.h"
#include "app/features/outbox/application/outbox_providers.h"

using Json = nlohmann::ordered_json;

namespace {

// Its address serves as the decoder wherever a snapshot is declared, so the JSON written by the
// encoder beside it must be readable by T::fromJson.
template <typename T>
T readJson(const Json& json) {
    return T::fromJson(JsonReader(json));
}

// Turns an answer of plain values into one of shared, immutable rows, the form the paged lists and
// entity caches hold. The answer is taken by value and its items are moved out, so a row is not
// copied when the caller passes a temporary. Order, message, pagination and meta stay as they
// came.
template <typename T>
ApiResponse<QList<std::shared_ptr<const T>>> rowsOf(ApiResponse<QList<T>> answer) {
    ApiResponse<QList<std::shared_ptr<const T>>> out;
    out.data.reserve(answer.data.size());
    for (auto& item : answer.data) out.data.append(std::make_shared<const T>(std::move(item)));
    out.message = std::move(answer.message);
    out.pagination = answer.pagination;
    out.meta = std::move(answer.meta);
    return out;
}

// Points at one cache inside the store while sharing ownership of the whole store, through the
// aliasing constructor of shared_ptr. Holding the cache therefore keeps the store alive. A null
// store gives a null cache, which callers have to expect.
template <typename T>
std::shared_ptr<EntityCache<T>> cacheIn(const std::shared_ptr<EntityStore>& store, EntityCache<T> EntityStore::*member) {
    if (!store) return nullptr;
    return std::shared_ptr<EntityCache<T>>(store, &((*store).*member));
}

void keepForAccount(fw::Ref& ref) { ref.read(dataRefresherProvider)->keepForAccount(ref); }

}  // namespace

// ---- Read providers ---------------------------------------------------------------------------------------

const fw::AsyncProvider<Dashboard> dashboardProvider(
    "dashboardProvider",
    [](fw::Ref& ref) -> QCoro::Task<Dashboard> {
        keepForAccount(ref);
        auto repo = ref.watch(debtsRepositoryProvider);
        // The account is taken before the first suspension, so the snapshot belongs to the account
        // that started this load, even if another one signs in while the request runs.
        const auto account = ref.read(accountIdProvider);
        auto snapshots = ref.read(snapshotStoreProvider);
        // The key, the fetch, the decoder and the encoder go in together. The fetch captures the
        // repository's shared pointer by value, which keeps it alive until the request is done.
        co_return co_await withSnapshot<Dashboard>(
            account, snapshots, QStringLiteral("dashboard"), [repo] { return repo->dashboard(); },
            &readJson<Dashboard>, [](const Dashboard& d) { return d.toJson(); });
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<DashboardAnalytics> dashboardAnalyticsProvider(
    "dashboardAnalyticsProvider",
    [](fw::Ref& ref) -> QCoro::Task<DashboardAnalytics> {
        keepForAccount(ref);
        auto repo = ref.watch(debtsRepositoryProvider);
        // No snapshot is involved here or in the pending actions below, so there is no stored copy
        // to show when the request fails.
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

// Derived from the pending actions and fetches nothing itself. It gives 0 whenever there is no
// value to read, so a reader cannot tell "not loaded" from "nothing to do" by this number.
const fw::Provider<int> pendingActionCountProvider("pendingActionCountProvider", [](fw::Ref& ref) {
    const auto pending = ref.watch(pendingActionsProvider);
    const auto value = pending.valueOrNull();
    return value ? int(value->actionableCount()) : 0;
});

const FriendSummaryFamily friendSummaryProvider(
    "friendSummaryProvider",
    [](fw::Ref& ref, const qint64& userId) -> QCoro::Task<FriendSummary> {
        // Keyed by user id, so each friend has a separate member with its own load.
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->friendSummary(userId);
    },
    fw::Lifetime::WhileWatched);

// A short list of the debts shared with one friend, kept in step with the entity cache. The rows
// go into the cache, and the provider then listens for changes to exactly those ids and reloads
// itself when one occurs.
const FriendDebtsFamily friendDebtsProvider(
    "friendDebtsProvider",
    [](fw::Ref& ref, const qint64& userId) -> QCoro::Task<ApiResponse<QList<Debt>>> {
        auto store = ref.watch(entityStoreProvider);
        auto repo = ref.watch(debtsRepositoryProvider);
        // The parameter is a reference, and a coroutine stores references as they are. The copy
        // lives in the coroutine frame and stays valid after the wait below.
        const qint64 user = userId;
        const fw::CancelToken token = ref.cancelToken();
        // A raw pointer, because ref is not used after the wait. The change callback touches it
        // only after checking the alive flag.
        fw::ProviderContainer* container = &ref.container();
        // Both are shared with the dispose callback, which can run while this coroutine still
        // waits for the server. The flag tells the resumed code that its provider is gone, and the
        // subscription holder starts empty and is filled later.
        auto alive = std::make_shared<bool>(true);
        auto subscription = std::make_shared<EntityCacheSubscription>();
        ref.onDispose([alive, subscription] {
            *alive = false;
            // Dropping the subscription ends the listening. If the fetch has not returned yet, the
            // holder is still empty and the flag alone does the work.
            subscription->reset();
        });
        // Filters on one friend: user 42 gives friend=[42], with no search text and no sort.
        const ListQuery query(QString(), std::nullopt, {{QStringLiteral("friend"), {QString::number(user)}}});
        auto answer = co_await repo->debts(1, query, token, 5);

        QList<std::shared_ptr<const Debt>> incoming;
        // The ids of this answer decide which cache changes matter. A debt that later starts to
        // belong to this friend is not among them, so the cache subscription does not report it.
        QSet<QString> ids;
        for (const auto& d : answer.data) {
            incoming.append(std::make_shared<const Debt>(d));
            ids.insert(d.id);
        }
        // Put first, then subscribe: the list's own put must not load it again.
        const auto kept = store->debts.putAll(incoming);
        // If the provider was disposed during the fetch, its dispose callback has already run and
        // nothing would ever reset a new subscription, so none is made.
        if (*alive) {
            *subscription = store->debts.changes([container, alive, ids, user](const QSet<QString>& changed) {
                // With ids {a, b}, a change to {b, z} reloads this friend's list, while a change
                // to {z} leaves it alone.
                if (*alive && changed.intersects(ids)) container->invalidate(friendDebtsProvider(user));
            });
        }
        // The rows come from what putAll() gave back, not from the raw answer, so the list agrees
        // with the cache. Message and pagination are carried over by hand; another envelope field
        // would have to be added here to reach the caller.
        ApiResponse<QList<Debt>> out;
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

const ReceiptFamily receiptProvider(
    "receiptProvider",
    [](fw::Ref& ref, const QString& entryId) -> QCoro::Task<Receipt> {
        auto repo = ref.watch(receiptsRepositoryProvider);
        co_return co_await repo->receipt(entryId);
    },
    fw::Lifetime::WhileWatched);

const DebtTransferFamily debtTransferProvider(
    "debtTransferProvider",
    [](fw::Ref& ref, const QString& transferId) -> QCoro::Task<DebtTransfer> {
        auto repo = ref.watch(debtsRepositoryProvider);
        co_return co_await repo->transfer(transferId);
    },
    fw::Lifetime::WhileWatched);

// The confirmed payments of one debt. It asks for page 1 alone and drops the envelope, so readers
// get the rows without pagination.
const ConfirmedPaymentsFamily confirmedPaymentsProvider(
    "confirmedPaymentsProvider",
    [](fw::Ref& ref, const QString& debtId) -> QCoro::Task<QList<Entry>> {
        auto repo = ref.watch(debtsRepositoryProvider);
        const fw::CancelToken token = ref.cancelToken();
        const ListQuery query(QString(), std::nullopt,
                              {{QStringLiteral("kind"), {QStringLiteral("payment")}},
                               {QStringLiteral("status"), {QStringLiteral("confirmed")}}});
        co_return (co_await repo->entries(debtId, 1, query, token, 50)).data;
    },
    fw::Lifetime::WhileWatched);

// Loads one debt through three places: the server, the account's snapshot under a key such as
// "debt:42", and the entity cache, which fetchInto() is given to work with.
QCoro::Task<Debt> DebtDetail::build(fw::Ref& ref) {
    auto cache = cacheIn(ref.watch(entityStoreProvider), &EntityStore::debts);
    auto repo = ref.watch(debtsRepositoryProvider);
    const auto account = ref.read(accountIdProvider);
    auto snapshots = ref.read(snapshotStoreProvider);
    // The fetch lambda holds the cache weakly, so a running request does not keep the whole store
    // alive. An absent cache gives an empty weak pointer, and lock() then yields null.
    std::weak_ptr<EntityCache<Debt>> weak = cache;
    // The id is copied into the lambda, so the fetch does not need this object again. The last
    // function offers the debt already in the cache, as a copy, or nothing when the cache is gone
    // or does not hold that id.
    co_return co_await fetchInto(ref, cache, [repo, account, snapshots, weak, id = id()] {
        return withSnapshot<Debt>(
            account, snapshots, QStringLiteral("debt:") + id, [repo, id] { return repo->debt(id); }, &readJson<Debt>,
            [](const Debt& d) { return d.toJson(); },
            [weak, id]() -> std::optional<Debt> {
                if (auto c = weak.lock())
                    if (auto cached = (*c)[id]) return *cached;
                return std::nullopt;
            });
    });
}

// Same path as DebtDetail::build() but without a snapshot or a cached fallback: the fetch is the
// plain server call.
QCoro::Task<ChangeRequest> ChangeRequestDetail::build(fw::Ref& ref) {
    auto cache = cacheIn(ref.watch(entityStoreProvider), &EntityStore::changeRequests);
    auto repo = ref.watch(changeRequestsRepositoryProvider);
    co_return co_await fetchInto(ref, cache, [repo, id = id()] { return repo->get(id); });
}

const DebtDetailFamily debtDetailProvider(
    "debtDetailProvider", [](fw::Ref&, const QString& id) { return std::make_shared<DebtDetail>(id); },
    fw::Lifetime::WhileWatched);

const ChangeRequestDetailFamily changeRequestDetailProvider(
    "changeRequestDetailProvider", [](fw::Ref&, const QString& id) { return std::make_shared<ChangeRequestDetail>(id); },
    fw::Lifetime::WhileWatched);

// ---- History filter ---------------------------------------------------------------------------------------

QString nameOf(ActivityKind kind) {
    // These words are the values of the history's "kind" filter, and activityApiQuery() matches on
    // them, so a changed word stops matching queries that carry the old one. There is no default
    // case, which lets a compiler warn when a new kind is not handled; a value outside the enum
    // gives an empty string.
    switch (kind) {
        case ActivityKind::created: return QStringLiteral("created");
        case ActivityKind::payments: return QStringLiteral("payments");
        case ActivityKind::approvals: return QStringLiteral("approvals");
        case ActivityKind::changes: return QStringLiteral("changes");
        case ActivityKind::photos: return QStringLiteral("photos");
    }
    return {};
}

// The server actions that each kind covers. The groups overlap on purpose of meaning:
// "debt_accepted" counts as both created and approvals, and "change_accepted" as both approvals
// and changes. Joining groups therefore needs the duplicate check in actionsFor().
QStringList actionsOf(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::created:
            return {"debt_created", "debt_accepted", "debt_rejected", "debt_cancelled"};
        case ActivityKind::payments:
            return {"entry_created",           "entry_confirmed",           "entry_rejected",
                    "entry_withdrawn",         "installment_paid",          "installment_short_carried",
                    "installment_missed",      "installment_overdue",       "debt_settled"};
        case ActivityKind::approvals:
            return {"debt_accepted",  "debt_rejected",   "entry_confirmed",
                    "entry_rejected", "change_accepted", "change_rejected"};
        case ActivityKind::changes:
            return {"change_requested", "change_accepted",  "change_rejected",   "change_cancelled",
                    "change_superseded", "change_failed",   "debt_edited",       "entry_edited",
                    "entry_deleted",    "debt_deleted",     "debt_rescheduled",  "debt_closed",
                    "debt_reopened",    "due_date_extended"};
        case ActivityKind::photos:
            return {"attachments_added", "attachments_removed"};
    }
    return {};
}

// Joins the groups of several kinds, keeping the first place of an action that appears twice.
// Created has 4 actions and approvals 6, two of them shared, so both together give 8. No kinds
// give an empty list.
QStringList actionsFor(const QList<ActivityKind>& kinds) {
    QStringList out;
    for (ActivityKind kind : kinds)
        for (const QString& action : actionsOf(kind))
            if (!out.contains(action)) out.append(action);
    return out;
}

// Translates the screen's "kind" filter into the "action" filter that is sent to the server. For
// example kind=[photos] becomes action=[attachments_added, attachments_removed]. Search, sort and
// the other filters pass through unchanged.
ListQuery activityApiQuery(const ListQuery& query) {
    const QStringList chosen = query.filter(QStringLiteral("kind")).value_or(QStringList());
    // A missing filter and an empty one both mean no restriction, and the query goes out as it is.
    if (chosen.isEmpty()) return query;
    QList<ActivityKind> kinds;
    // Walks the fixed list of kinds instead of the chosen words, so the same choice gives the same
    // query whatever order it was made in. Words that name no kind drop out here.
    for (ActivityKind kind : kActivityKinds)
        if (chosen.contains(nameOf(kind))) kinds.append(kind);
    ListQuery::Filters filters;
    // "kind" is left out because its translation replaces it; the remaining filters keep their
    // order and the action filter goes last.
    for (const auto& [key, values] : query.filters())
        if (key != u"kind") filters.emplace_back(key, values);
    filters.emplace_back(QStringLiteral("action"), actionsFor(kinds));
    return ListQuery(query.search(), query.sort(), std::move(filters));
}

// ---- Paged lists ------------------------------------------------------------------------------------------

QCoro::Task<DebtsListController::Response> DebtsListController::fetchPage(int page, ListQuery query,
                                                                          fw::CancelToken token) {
    // The repository is asked for at each page, not held by the controller. The local pointer
    // keeps it alive until the answer arrives.
    auto repo = repo_();
    co_return rowsOf(co_await repo->debts(page, std::move(query), std::move(token)));
}

std::shared_ptr<EntityCache<Debt>> DebtsListController::cache() const { return cacheIn(store_, &EntityStore::debts); }

// Names the snapshot and gives the pair that writes and reads its rows. The two functions have to
// stay in step, or a stored list can no longer be read.
std::optional<PagedSnapshot<Debt>> DebtsListController::snapshot() const {
    return PagedSnapshot<Debt>{QStringLiteral("debts"), [](const Debt& d) { return d.toJson(); }, &readJson<Debt>};
}

QCoro::Task<DebtEntriesController::Response> DebtEntriesController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    auto repo = repo_();
    // The id is copied into the coroutine frame, so the running request does not depend on the
    // controller's own field.
    const QString id = debtId_;
    co_return rowsOf(co_await repo->entries(id, page, std::move(query), std::move(token)));
}

std::shared_ptr<EntityCache<Entry>> DebtEntriesController::cache() const {
    return cacheIn(store_, &EntityStore::entries);
}

// The debt's id is part of the key, such as "entries:42", so the stored entries of one debt do not
// overwrite those of another.
std::optional<PagedSnapshot<Entry>> DebtEntriesController::snapshot() const {
    return PagedSnapshot<Entry>{QStringLiteral("entries:") + debtId_, [](const Entry& e) { return e.toJson(); },
                                &readJson<Entry>};
}

QCoro::Task<DebtPhotosController::Response> DebtPhotosController::fetchPage(int page, ListQuery query,
                                                                            fw::CancelToken token) {
    auto repo = repo_();
    const QString id = debtId_;
    // Argument order differs between repository methods: here the token comes before the page and
    // the query, while entries() takes it last.
    co_return rowsOf(co_await repo->attachments(id, std::move(token), page, std::move(query)));
}

QCoro::Task<ActivityController::Response> ActivityController::fetchPage(int page, ListQuery query,
                                                                        fw::CancelToken token) {
    auto repo = repo_();
    const QString id = debtId_;
    // The kinds become actions only in the copy that is sent. The controller's own query keeps the
    // words that the filter choice is made of.
    co_return rowsOf(co_await repo->activity(id, std::move(token), page, activityApiQuery(query)));
}

QCoro::Task<AllActivityController::Response> AllActivityController::fetchPage(int page, ListQuery query,
                                                                              fw::CancelToken token) {
    auto repo = repo_();
    co_return rowsOf(co_await repo->allActivity(std::move(token), page, activityApiQuery(query)));
}

QCoro::Task<ChangeRequestsController::Response> ChangeRequestsController::fetchPage(int page, ListQuery query,
                                                                                    fw::CancelToken token) {
    auto repo = repo_();
    // The direction is fixed per controller and goes beside the query, not as one of its filters.
    const QString direction = direction_;
    co_return rowsOf(co_await repo->list(std::move(token), direction, page, std::move(query)));
}

std::shared_ptr<EntityCache<ChangeRequest>> ChangeRequestsController::cache() const {
    return cacheIn(store_, &EntityStore::changeRequests);
}

QCoro::Task<WizardFriendsController::Response> WizardFriendsController::fetchPage(int page, ListQuery query,
                                                                                  fw::CancelToken token) {
    auto repo = repo_();
    co_return rowsOf(co_await repo->friends(std::move(token), page, std::move(query)));
}

std::shared_ptr<EntityCache<Friend>> WizardFriendsController::cache() const {
    return cacheIn(store_, &EntityStore::friends);
}

// Friends are written with toApiJson(), so that is the form readJson<Friend> has to accept when
// the snapshot is loaded.
std::optional<PagedSnapshot<Friend>> WizardFriendsController::snapshot() const {
    return PagedSnapshot<Friend>{QStringLiteral("wizard_friends"), [](const Friend& f) { return f.toApiJson(); },
                                 &readJson<Friend>};
}

namespace {

// Gives the controllers a function that yields the repository instead of the repository itself;
// they call it at the start of each page fetch.
DebtsRepositoryReader debtsReader(fw::Ref& ref) {
    return ref.reader(debtsRepositoryProvider, std::shared_ptr<DebtsRepository>());
}

}  // namespace

const fw::NotifierProvider<DebtsListController> debtsListProvider(
    "debtsListProvider",
    [](fw::Ref& ref) {
        // The store is watched while the repository comes through a reader, so the controller is
        // built around one store but looks up its repository when it fetches.
        return buildPagedList(ref, std::make_shared<DebtsListController>(debtsReader(ref), ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);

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
        // No entity store is passed for photos, nor for the two activity lists below: their rows
        // are not shared through an entity cache.
        return buildPagedList(ref, std::make_shared<DebtPhotosController>(debtId, debtsReader(ref)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierFamily<QString, ActivityController> activityProvider(
    "activityProvider",
    [](fw::Ref& ref, const QString& debtId) {
        return buildPagedList(ref, std::make_shared<ActivityController>(debtId, debtsReader(ref)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<AllActivityController> allActivityProvider(
    "allActivityProvider",
    [](fw::Ref& ref) { return buildPagedList(ref, std::make_shared<AllActivityController>(debtsReader(ref))); },
    fw::Lifetime::WhileWatched);

// The key is the direction, so each direction has its own controller with its own pages and query.
// They still share one change request cache.
const fw::NotifierFamily<QString, ChangeRequestsController> changeRequestsProvider(
    "changeRequestsProvider",
    [](fw::Ref& ref, const QString& direction) {
        return buildPagedList(ref, std::make_shared<ChangeRequestsController>(
                                       direction,
                                       ref.reader(changeRequestsRepositoryProvider,
                                                  std::shared_ptr<ChangeRequestsRepository>()),
                                       ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);

const fw::NotifierProvider<WizardFriendsController> wizardFriendsProvider(
    "wizardFriendsProvider",
    [](fw::Ref& ref) {
        return buildPagedList(
            ref, std::make_shared<WizardFriendsController>(
                     ref.reader(friendsRepositoryProvider, std::shared_ptr<FriendsRepository>()),
                     ref.watch(entityStoreProvider)));
    },
    fw::Lifetime::WhileWatched);

// ---- Commands ---------------------------------------------------------------------------------------------

std::shared_ptr<DebtsRepository> DebtActions::repo() const { return container_->read(debtsRepositoryProvider); }
// Looked up in the container at each call, like the repository and the store beside it, so
// DebtActions holds no service of its own.
std::shared_ptr<ChangeRequestsRepository> DebtActions::changes() const {
    return container_->read(changeRequestsRepositoryProvider);
}
std::shared_ptr<EntityStore> DebtActions::entities() const { return container_->read(entityStoreProvider); }

// Announces a change and leaves it to the refresher to decide what reloads. Either id may be
// missing: a claim or a QR payment, for example, does not know its debt beforehand.
void DebtActions::refreshAll(std::optional<QString> debtId, std::optional<QString> changeId) {
    container_->read(dataRefresherProvider)->on(DebtChanged{std::move(debtId), std::move(changeId)});
}

// Reloads what shows a debt's images: its detail, its entries and its photos. Each is looked up
// first and skipped unless the container already has it, so pages that are not open cause no
// requests. The two list refreshes are detached, so this returns before they finish and their
// failures do not reach the caller.
void DebtActions::refreshImages(const QString& debtId) {
    if (const auto* detail = debtDetailProvider.find(debtId); detail && container_->exists(*detail))
        container_->invalidate(*detail);
    if (const auto* entries = debtEntriesProvider.find(debtId); entries && container_->exists(*entries))
        fw::detach(container_->read(entries->notifier())->refresh(), "[kivora.debts] entries refresh");
    if (const auto* photos = debtPhotosProvider.find(debtId); photos && container_->exists(*photos))
        fw::detach(container_->read(photos->notifier())->refresh(), "[kivora.debts] photos refresh");
}

// Refreshes after refusals which suggest that the data on screen has fallen behind the server,
// such as a debt that changed or is gone. Other errors say nothing about the data, so they cause
// no reload.
void DebtActions::refreshOnRefusal(const ApiException& error, const std::optional<QString>& debtId,
                                   const std::optional<QString>& changeId) {
    switch (classifyDebtError(error)) {
        case DebtErrorKind::changed:
        case DebtErrorKind::readOnly:
        case DebtErrorKind::notFound:
        case DebtErrorKind::amountTooHigh:
        case DebtErrorKind::changeFailed:
            refreshAll(debtId, changeId);
            break;
        default:
            break;
    }
}

// Runs a command and passes its failure on after refreshOnRefusal() has seen it. Only an
// ApiException is handled; any other exception leaves straight away without a refresh. The
// parameters are values because they must survive the wait in the coroutine frame.
template <typename R>
QCoro::Task<R> DebtActions::guard(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId) {
    std::optional<ApiException> refused;
    std::exception_ptr failure;
    try {
        co_return co_await action();
    } catch (const ApiException& e) {
        refused = e;
        // Kept beside the copy because rethrowing the original preserves its exact type, which the
        // copy as a plain ApiException could lose.
        failure = std::current_exception();
    }
    // Reached only after a refusal, since success has already returned inside the try block;
    // refused therefore holds a value here.
    refreshOnRefusal(*refused, debtId, changeId);
    std::rethrow_exception(failure);
}

// The usual path of a command. When guard() throws, the two steps after it are skipped, so a
// refused command stores nothing.
template <typename R>
QCoro::Task<R> DebtActions::then(std::optional<QString> debtId, Action<R> action, std::optional<QString> changeId) {
    R result = co_await guard<R>(debtId, std::move(action), changeId);
    // Stored before the refresh is announced, so whatever reloads finds the server's new version
    // already in the cache.
    store(result);
    refreshAll(debtId, changeId);
    co_return result;
}

void DebtActions::store(const Debt& debt) { entities()->debts.put(std::make_shared<const Debt>(debt)); }
void DebtActions::store(const Entry& entry) { entities()->entries.put(std::make_shared<const Entry>(entry)); }
void DebtActions::store(const ChangeRequest& request) {
    entities()->changeRequests.put(std::make_shared<const ChangeRequest>(request));
}
// A QR payment changes two things at once, so both the new entry and the updated debt are kept.
void DebtActions::store(const PaidByQr& paid) {
    store(paid.entry);
    store(paid.debt);
}
// A claim is a variant, and only its ClaimedDebt form carries a debt. The other outcomes leave the
// cache untouched.
void DebtActions::store(const InviteClaim& claim) {
    if (const auto* debt = std::get_if<ClaimedDebt>(&claim)) store(debt->debt);
}

// Hands a new debt to the outbox together with what is needed to show it there. It uses guard()
// and not then(), because the result is an Outboxed and not a debt that could be stored.
QCoro::Task<Outboxed> DebtActions::create(NewDebt debt, QString otherPartyName, QList<OutboxPhotoInput> photos) {
    Json body = debt.toJson();
    // Photos travel to the outbox as their own argument, so the body goes without attachment ids.
    body.erase("attachment_ids");
    OutboxDisplay display;
    display.name = otherPartyName;
    display.currency = debt.currency;
    display.title = debt.title.trimmed();
    // An installment debt shows its total, any other type its amount.
    display.amount = debt.type == DebtType::installment ? debt.total : debt.amount;
    display.discount = 0;
    display.debtType = debt.type;
    auto outbox = container_->read(outboxActionsProvider);
    // A debt that invites someone by label may not wait in the queue. The test is whether a label
    // is set at all, so an empty one counts too.
    const bool queueable = !debt.inviteeLabel.has_value();
    co_return co_await guard<Outboxed>(std::nullopt, [outbox, display, body, photos, queueable] {
        return outbox->write(display, OutboxKind::createDebt, body, photos, std::nullopt, queueable);
    });
}

// Sends a new entry the same way as create(), but the debt is known: its id goes to guard() for a
// refresh after a refusal and to the outbox with the write, which may be queued here in every
// case.
QCoro::Task<Outboxed> DebtActions::record(Debt debt, NewEntry entry, QList<OutboxPhotoInput> photos) {
    Json body = entry.toJson();
    body.erase("attachment_ids");
    OutboxDisplay display;
    display.name = debt.otherParty.name;
    display.currency = debt.currency;
    display.title = debt.title;
    display.amount = entry.amount.amount;
    // A missing discount is shown as 0.
    display.discount = entry.discount ? entry.discount->amount : 0;
    display.entryKind = entry.kind;
    if (entry.direction) display.chargeDirection = QString::fromLatin1(wireWordOf(*entry.direction));
    // The chosen day becomes midnight at UTC+3, Baghdad's offset. For example 10 May is the
    // instant 21:00 UTC on 9 May, so formatting it in UTC would show the day before. Without a
    // valid date the display time is left unset.
    if (entry.occurredAt.isValid())
        display.occurredAt = fw::Instant::parseIso(isoDate(entry.occurredAt) + QStringLiteral("T00:00:00+03:00"));
    auto outbox = container_->read(outboxActionsProvider);
    const QString debtId = debt.id;
    co_return co_await guard<Outboxed>(debtId, [outbox, display, body, photos, debtId] {
        return outbox->write(display, OutboxKind::recordEntry, body, photos, debtId, true);
    });
}

QCoro::Task<Debt> DebtActions::editDebt(Debt debt, NewDebt newDebt) {
    auto r = repo();
    // The lambda captures the repository and both debts by value, as the commands below do,
    // because the call outlives this statement's temporaries. The caller gets the debt without its
    // envelope.
    co_return (co_await then<ApiResponse<Debt>>(debt.id, [r, debt, newDebt] { return r->editDebt(debt, newDebt); })).data;
}

QCoro::Task<Entry> DebtActions::editEntry(Entry entry, NewEntry newEntry, QString debtId) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry, newEntry] { return r->editEntry(entry, newEntry); }))
        .data;
}

// Returns the whole envelope, unlike the other entry commands here, so the caller can also read
// the server's message.
QCoro::Task<ApiResponse<Entry>> DebtActions::confirm(Entry entry, QString debtId) {
    auto r = repo();
    co_return co_await then<ApiResponse<Entry>>(debtId, [r, entry] { return r->confirmEntry(entry); });
}

QCoro::Task<Entry> DebtActions::rejectEntry(Entry entry, QString debtId, QString reason) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry, reason] { return r->rejectEntry(entry, reason); }))
        .data;
}

QCoro::Task<Entry> DebtActions::withdraw(Entry entry, QString debtId) {
    auto r = repo();
    co_return (co_await then<ApiResponse<Entry>>(debtId, [r, entry] { return r->withdrawEntry(entry); })).data;
}

// The change request has no id until the server answers, so the refresh is told about the debt
// alone.
QCoro::Task<ChangeRequest> DebtActions::requestChange(QString debtId, Json changeBody) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(debtId, [c, debtId, changeBody] {
                  return c->create(debtId, changeBody);
              })).data;
}

namespace {
// A request may come without its debt; the refresh then carries only the change's id.
std::optional<QString> debtOf(const ChangeRequest& request) {
    return request.debt ? std::optional<QString>(request.debt->id) : std::nullopt;
}
}  // namespace

QCoro::Task<ChangeRequest> DebtActions::acceptChange(ChangeRequest request) {
    auto c = changes();
    // The request's id goes along as the change id, so the refresh covers the request as well as
    // its debt, after success and after a refusal that calls for one.
    co_return (co_await then<ApiResponse<ChangeRequest>>(debtOf(request), [c, request] { return c->accept(request); },
                                                         request.id))
        .data;
}

QCoro::Task<ChangeRequest> DebtActions::rejectChange(ChangeRequest request, QString reason) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(
                   debtOf(request), [c, request, reason] { return c->reject(request, reason); }, request.id))
        .data;
}

QCoro::Task<ChangeRequest> DebtActions::cancelChange(ChangeRequest request) {
    auto c = changes();
    co_return (co_await then<ApiResponse<ChangeRequest>>(debtOf(request), [c, request] { return c->cancel(request); },
                                                         request.id))
        .data;
}

// Commands on a debt that send the debt and give its data back.
#define KV_DEBT_COMMAND(call)                                                                                \
    auto r = repo();                                                                                         \
    co_return (co_await then<ApiResponse<Debt>>(debt.id, [=] { return call; })).data;

// The macro is the entire body: it declares r and ends in co_return, so no statement can follow
// it, and it relies on a parameter named debt. Its lambda copies what the call names, here r, debt
// and autoAccept.
QCoro::Task<Debt> DebtActions::accept(Debt debt, std::optional<bool> autoAccept) {
    KV_DEBT_COMMAND(r->accept(debt, autoAccept))
}
QCoro::Task<Debt> DebtActions::reject(Debt debt) { KV_DEBT_COMMAND(r->reject(debt)) }
QCoro::Task<Debt> DebtActions::cancel(Debt debt) { KV_DEBT_COMMAND(r->cancel(debt)) }
// Only the id is sent, yet the answer is a full debt that replaces the cached one like the others.
QCoro::Task<Debt> DebtActions::archive(Debt debt) { KV_DEBT_COMMAND(r->archive(debt.id)) }
QCoro::Task<Debt> DebtActions::unarchive(Debt debt) { KV_DEBT_COMMAND(r->unarchive(debt.id)) }
QCoro::Task<Debt> DebtActions::setAutoAccept(Debt debt, bool enabled) {
    KV_DEBT_COMMAND(r->setAutoAccept(debt.id, enabled))
}
QCoro::Task<Debt> DebtActions::deleteNotJoined(Debt debt) { KV_DEBT_COMMAND(r->deleteNotJoined(debt)) }
QCoro::Task<Debt> DebtActions::renameInvitation(Debt debt, QString label) {
    KV_DEBT_COMMAND(r->renameInvitation(debt, label))
}
QCoro::Task<Debt> DebtActions::renewInvitation(Debt debt) { KV_DEBT_COMMAND(r->renewInvitation(debt)) }
// Friend and invitee name are both optional and go on as given; which of them is set is the
// caller's choice.
QCoro::Task<Debt> DebtActions::requestTransfer(Debt debt, std::optional<qint64> friendId,
                                               std::optional<QString> inviteeName) {
    KV_DEBT_COMMAND(r->requestTransfer(debt.id, friendId, inviteeName))
}
QCoro::Task<Debt> DebtActions::cancelTransfer(Debt debt) { KV_DEBT_COMMAND(r->cancelTransfer(debt.id)) }
#undef KV_DEBT_COMMAND

// The same, giving the whole envelope (its message is the caller's toast).
#define KV_DEBT_ENVELOPE(call)                                                                               \
    auto r = repo();                                                                                         \
    co_return co_await then<ApiResponse<Debt>>(debt.id, [=] { return call; });

QCoro::Task<ApiResponse<Debt>> DebtActions::remind(Debt debt) { KV_DEBT_ENVELOPE(r->remind(debt)) }
QCoro::Task<ApiResponse<Debt>> DebtActions::linkInvitation(Debt debt, qint64 friendId) {
    KV_DEBT_ENVELOPE(r->linkInvitation(debt, friendId))
}
QCoro::Task<ApiResponse<Debt>> DebtActions::rejectInvitationClaim(Debt debt) {
    KV_DEBT_ENVELOPE(r->rejectInvitationClaim(debt))
}
// The amount may be missing, and the promise is then sent with its date and note alone.
QCoro::Task<ApiResponse<Debt>> DebtActions::setPromise(Debt debt, std::optional<Money> amount, QDate date,
                                                       QString note) {
    KV_DEBT_ENVELOPE(r->setPromise(debt.id, amount, date, note))
}
QCoro::Task<ApiResponse<Debt>> DebtActions::withdrawPromise(Debt debt) { KV_DEBT_ENVELOPE(r->withdrawPromise(debt.id)) }
#undef KV_DEBT_ENVELOPE

// Which debt a code belongs to is known only from the answer, so both the refusal and the success
// refresh go out without a debt id.
QCoro::Task<ApiResponse<InviteClaim>> DebtActions::claimInvitation(QString code, InviteClaimMethod method) {
    auto invitations = container_->read(invitationsRepositoryProvider);
    co_return co_await then<ApiResponse<InviteClaim>>(std::nullopt,
                                                      [invitations, code, method] { return invitations->claim(code, method); });
}

QCoro::Task<ApiResponse<Debt>> DebtActions::acceptTransfer(DebtTransfer transfer) {
    auto r = repo();
    // The id is copied out because it is needed again after the wait, to find the provider of this
    // transfer.
    const QString id = transfer.id;
    auto answer = co_await then<ApiResponse<Debt>>(std::nullopt, [r, id] { return r->acceptTransfer(id); });
    // Only after the server took it: a refusal leaves the transfer as it was.
    if (const auto* member = debtTransferProvider.find(id)) container_->invalidate(*member);
    co_return answer;
}

QCoro::Task<DebtTransfer> DebtActions::rejectTransfer(DebtTransfer transfer) {
    auto r = repo();
    const QString id = transfer.id;
    auto answer = co_await then<ApiResponse<DebtTransfer>>(std::nullopt, [r, id] { return r->rejectTransfer(id); });
    // A refusal has already thrown inside then(), so this runs after success only. No provider for
    // this transfer means there is nothing to reload.
    if (const auto* member = debtTransferProvider.find(id)) container_->invalidate(*member);
    co_return answer.data;
}

QCoro::Task<PaymentQrCode> DebtActions::createPaymentQr(Debt debt, Money amount, std::optional<Money> discount) {
    auto r = repo();
    const QString id = debt.id;
    // The repository gives the code itself here, without an envelope, so the result is returned as
    // it is.
    co_return co_await then<PaymentQrCode>(id, [r, id, amount, discount] { return r->createPaymentQr(id, amount, discount); });
}

QCoro::Task<PaidByQr> DebtActions::payByQr(QString token) {
    auto r = repo();
    // The token stands in for the debt, whose id is not known here. Through then() the paid entry
    // and its debt both reach the cache.
    co_return co_await then<PaidByQr>(std::nullopt, [r, token] { return r->payByQr(token); });
}

// Built from the container instead of from repositories, which the commands look up when they run.
// The object therefore must not be used after its container is gone.
const fw::Provider<std::shared_ptr<DebtActions>> debtActionsProvider(
    "debtActionsProvider", [](fw::Ref& ref) { return std::make_shared<DebtActions>(ref.container()); });
