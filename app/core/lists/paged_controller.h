#pragma once
// The one controller behind every list that the server hands out page by page. A list says how to fetch one
// page (and optionally its entity cache, offline copy, initial query, loadability and page size); this class
// does the rest: first load with its offline fallback, further pages, refresh and retry, query changes with
// cancellation of superseded requests, and local edits of the rows patched from the entity cache.
//
// A generation number decides which answer may still be applied: every load of page 1 and every change to an
// unloadable query advances it; further pages do not.
#include "app/core/lists/entity_cache.h"
#include "app/core/lists/list_query.h"
#include "app/core/lists/paged_snapshot_store.h"
#include "app/core/lists/paged_state.h"
#include "app/core/network/api_response.h"
#include "app/core/utils/saturating.h"
#include "framework/async/cancel_token.h"
#include "framework/async/detach.h"
#include "framework/async/microtasks.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <typename T>
class PagedController : public fw::Notifier<PagedState<T>> {
public:
    using Ptr = std::shared_ptr<const T>;
    using State = PagedState<T>;
    using Rows = QList<Ptr>;
    using Response = ApiResponse<Rows>;
    using Removed = QList<std::pair<int, Ptr>>;
    using Listener = std::function<void(const State& previous, const State& next)>;

    PagedController() : fw::Notifier<State>(State::make(PagedStatus::loading, ListQuery())) {}
    PagedController(const PagedController&) = delete;
    PagedController& operator=(const PagedController&) = delete;
    virtual ~PagedController() { dispose(); }

    using fw::Notifier<PagedState<T>>::state;

    // Set-up for the signed-in account of the environment: subscribes to the cache and schedules the first
    // load of the initial query in a microtask (skipped when a load of page 1 or a query change came first).
    State build(PagedEnvironment environment = {}) {
        env_ = std::move(environment);
        if (auto c = cache()) {
            std::weak_ptr<Life> life = life_;
            cacheSubscription_ = c->changes([this, life](const QSet<QString>& ids) {
                if (auto l = life.lock(); l && l->alive) patch(ids);
            });
        }
        const ListQuery initial = initialQuery();
        if (!canLoad(initial)) {
            setState(State::make(PagedStatus::idle, initial));
            return state();
        }
        setState(State::make(PagedStatus::loading, initial));
        const int noted = generation_;
        std::weak_ptr<Life> life = life_;
        fw::postMicrotask([this, life, noted, initial] {
            auto l = life.lock();
            if (!l || !l->alive || generation_ != noted) return;
            fw::detach(loadFirst(initial, false), "[kivora.lists] load");
        });
        return state();
    }

    // Cancels the outstanding request and the cache subscription; later answers are never applied.
    void dispose() {
        life_->alive = false;
        if (token_) token_->cancel();
        cacheSubscription_.reset();
    }

    // Every published state, with the one before it.
    [[nodiscard]] EntityCacheSubscription listen(Listener listener) {
        auto entry = std::make_shared<Listener>(std::move(listener));
        listeners_.push_back(entry);
        std::weak_ptr<Life> life = life_;
        return EntityCacheSubscription([this, life, entry] {
            if (auto l = life.lock(); l && l->alive) std::erase(listeners_, entry);
        });
    }

    // Page 1 of the current query again, keeping the rows shown.
    QCoro::Task<void> refresh() { return loadFirst(state().query, true); }
    // Page 1 of the current query again, from an empty loading state.
    QCoro::Task<void> retry() { return loadFirst(state().query, false); }

    QCoro::Task<void> loadMore() {
        if (state().status != PagedStatus::ready || !state().hasMore || state().loadingMore || state().refreshing)
            co_return;
        auto life = life_;
        const int generation = generation_;
        const ListQuery query = state().query;
        const int page = state().page + 1;
        setState(state().copyWith({.loadingMore = true, .clearLoadMoreError = true}));
        const fw::CancelToken token = newToken();  // replaces the previous one without cancelling it

        std::optional<Response> response;
        std::optional<ApiException> failure;
        try {
            response = co_await fetchPage(page, query, token);
        } catch (const ApiException& e) { failure = e; }
        if (!life->alive || generation != generation_ || state().query != query) co_return;
        if (response) {
            const Rows rows = store(response->data);
            State next = state().copyWith(
                {.items = state().items + rows, .page = page, .hasMore = hasMore(*response), .loadingMore = false});
            if (response->pagination) next.total = response->pagination->total;
            setState(std::move(next));
        } else if (failure->isCancelled()) {
            // Cancelled from outside this list: the footer must not keep spinning and refusing further pages.
            setState(state().copyWith({.loadingMore = false}));
        } else {
            setState(state().copyWith({.loadingMore = false, .loadMoreError = *failure}));
        }
    }

    QCoro::Task<void> setQuery(ListQuery query) {
        if (query == state().query && state().status != PagedStatus::error) return noop();
        if (canLoad(query)) return loadFirst(std::move(query), state().status == PagedStatus::ready);
        ++generation_;
        if (token_) token_->cancel();
        setState(State::make(PagedStatus::idle, std::move(query)));
        return noop();
    }

    // Replaces the matching rows by their updates and hands the updated copies to the cache.
    void updateWhere(const std::function<bool(const T&)>& test, const std::function<T(const T&)>& update) {
        Rows items = state().items;
        Rows updated;
        for (Ptr& row : items) {
            if (!test(*row)) continue;
            row = std::make_shared<const T>(update(*row));
            updated.append(row);
        }
        setState(state().copyWith({.items = std::move(items)}));
        if (auto c = cache(); c && !updated.isEmpty()) c->putAll(updated);
    }

    // Drops the matching rows; gives them with their former positions, in ascending order.
    Removed removeWhere(const std::function<bool(const T&)>& test) {
        Removed removed;
        Rows kept;
        for (int i = 0; i < state().items.size(); ++i) {
            const Ptr& row = state().items.at(i);
            if (test(*row)) removed.append({i, row});
            else kept.append(row);
        }
        if (removed.isEmpty()) return removed;
        State next = state().copyWith({.items = std::move(kept)});
        if (next.total) next.total = addSaturating(*next.total, -qint64(removed.size()));
        setState(std::move(next));
        return removed;
    }

    // Puts back what removeWhere gave, each at its position clamped to the current length, in the given order.
    void restore(const Removed& pairs) {
        Rows items = state().items;
        for (const auto& [position, row] : pairs) items.insert(std::clamp<qsizetype>(position, 0, items.size()), row);
        State next = state().copyWith({.items = std::move(items)});
        if (next.total) next.total = addSaturating(*next.total, qint64(pairs.size()));
        setState(std::move(next));
    }

protected:
    // One page (1-based) of the query; the token goes to the REST client so that the request can be cancelled.
    virtual QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) = 0;
    // The entity cache whose copies patch this list and receive its pages.
    virtual std::shared_ptr<EntityCache<T>> cache() const { return nullptr; }
    // The offline copy of the first page of the initial query.
    virtual std::optional<PagedSnapshot<T>> snapshot() const { return std::nullopt; }
    virtual ListQuery initialQuery() const { return ListQuery(); }
    virtual bool canLoad(const ListQuery&) const { return true; }
    // A full page, to judge whether more exist when the answer has no page record; never sent.
    virtual int perPage() const { return 20; }

    const PagedEnvironment& environment() const { return env_; }

    // Publishes a state that differs from the current one, to the container and to every listener.
    void setState(State next) {
        if (next == state()) return;
        State previous = state();
        fw::Notifier<State>::setState(std::move(next));
        const auto listeners = listeners_;
        for (const auto& l : listeners) (*l)(previous, state());
    }

private:
    struct Life {
        bool alive = true;
    };

    static QCoro::Task<void> noop() { co_return; }

    fw::CancelToken newToken() {
        token_ = fw::CancelToken();
        return *token_;
    }

    QCoro::Task<void> loadFirst(ListQuery query, bool refreshing) {
        auto life = life_;
        const int generation = ++generation_;
        if (token_) token_->cancel();  // also stops a further page in flight
        const ListQuery previousQuery = state().query;
        if (refreshing)
            setState(state().copyWith({.loadingMore = false, .refreshing = true, .query = query, .clearError = true}));
        else setState(State::make(PagedStatus::loading, query));
        const fw::CancelToken token = newToken();

        std::optional<Response> response;
        std::optional<ApiException> failure;
        try {
            response = co_await fetchPage(1, query, token);
        } catch (const ApiException& e) { failure = e; }
        if (!life->alive || generation != generation_) co_return;

        if (response) {
            State next = State::make(PagedStatus::ready, query, store(response->data));
            next.page = 1;
            next.hasMore = hasMore(*response);
            if (response->pagination) next.total = response->pagination->total;
            const Rows rows = next.items;
            setState(std::move(next));
            if (query == initialQuery()) saveSnapshot(rows);
            co_return;
        }
        if (failure->isCancelled()) co_return;
        if (failure->isNetwork() && query == initialQuery() && state().items.isEmpty()) {
            std::optional<Rows> saved = co_await loadSnapshot();
            if (!life->alive || generation != generation_) co_return;
            if (saved) {
                State next = State::make(PagedStatus::ready, query, store(*saved));
                next.page = 1;
                next.error = *failure;
                setState(std::move(next));
                co_return;
            }
        }
        if (refreshing && !state().items.isEmpty()) {
            // The rows shown still belong to the query they were loaded for.
            setState(state().copyWith({.refreshing = false, .error = *failure, .query = previousQuery}));
            co_return;
        }
        State next = State::make(PagedStatus::error, query);
        next.error = *failure;
        setState(std::move(next));
    }

    bool hasMore(const Response& response) const {
        if (response.pagination) return response.pagination->currentPage < response.pagination->lastPage;
        return response.data.size() >= perPage();
    }

    Rows store(const Rows& rows) {
        auto c = cache();
        return c ? c->putAll(rows) : rows;
    }

    void patch(const QSet<QString>& ids) {
        auto c = cache();
        if (!c || state().items.isEmpty()) return;
        Rows items = state().items;
        bool replaced = false;
        for (Ptr& row : items) {
            const QString id = c->keyOf(*row);
            if (!ids.contains(id)) continue;
            Ptr copy = (*c)[id];
            if (copy && copy != row) {
                row = std::move(copy);
                replaced = true;
            }
        }
        if (replaced) setState(state().copyWith({.items = std::move(items)}));
    }

    QCoro::Task<std::optional<Rows>> loadSnapshot() {
        const auto snap = snapshot();
        const auto account = env_.accountId;
        const auto snapshots = env_.snapshots;
        if (!snap || !account || !snapshots) co_return std::nullopt;
        std::optional<nlohmann::ordered_json> value;
        try {
            value = co_await snapshots->load(*account, snap->key);
        } catch (...) {
            qDebug().noquote() << "[kivora.lists] offline copy not read:" << fw::describe(std::current_exception());
            co_return std::nullopt;  // an unreadable copy counts as absent
        }
        if (!value || !value->is_array()) co_return std::nullopt;
        Rows rows;
        try {
            for (const auto& element : *value) {
                if (!element.is_object()) co_return std::nullopt;
                rows.append(std::make_shared<const T>(snap->fromJson(element)));
            }
        } catch (...) {
            qDebug().noquote() << "[kivora.lists] offline copy unreadable:" << fw::describe(std::current_exception());
            co_return std::nullopt;
        }
        co_return rows;
    }

    // Written without waiting; a failure costs only the offline copy and is logged.
    void saveSnapshot(const Rows& rows) {
        const auto snap = snapshot();
        if (!snap || !env_.accountId || !env_.snapshots) return;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        try {
            for (const Ptr& row : rows) list.push_back(snap->toJson(*row));
        } catch (...) {
            qDebug().noquote() << "[kivora.lists] offline copy not written:" << fw::describe(std::current_exception());
            return;
        }
        // The task holds the store: the controller may go before the write ends.
        fw::detach(
            [](std::shared_ptr<PagedSnapshotStore> store, qint64 account, QString key,
               nlohmann::ordered_json value) -> QCoro::Task<void> {
                co_await store->save(account, std::move(key), std::move(value));
            }(env_.snapshots, *env_.accountId, snap->key, std::move(list)),
            "[kivora.lists] offline copy");
    }

    PagedEnvironment env_;
    int generation_ = 0;
    std::optional<fw::CancelToken> token_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    EntityCacheSubscription cacheSubscription_;
    std::vector<std::shared_ptr<Listener>> listeners_;
};

// The provider build of a list: sets the controller up for the environment the build read (watch the account id
// there, so that an account change builds the list again from its initial query), and cancels its request and
// cache subscription when the provider is disposed or rebuilt.
//
//   const fw::NotifierProvider<DebtsListController> debtsListProvider("debtsListProvider",   // in the .cpp
//       [](fw::Ref& ref) {
//           PagedEnvironment env{ref.watch(accountIdProvider), ref.read(pagedSnapshotsProvider)};
//           return buildPagedList(ref, std::make_shared<DebtsListController>(...), std::move(env));
//       }, fw::Lifetime::WhileWatched);
template <typename C>
std::shared_ptr<C> buildPagedList(fw::Ref& ref, std::shared_ptr<C> controller, PagedEnvironment environment) {
    controller->build(std::move(environment));
    std::weak_ptr<C> weak = controller;
    ref.onDispose([weak] {
        if (auto c = weak.lock()) c->dispose();
    });
    return controller;
}
