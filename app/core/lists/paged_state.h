#pragma once
// The state of one server-backed list, and the description of its offline copy.
#include "app/core/lists/list_query.h"
#include "app/core/network/api_exception.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

enum class PagedStatus {
    loading,  // page 1 of the current query is on its way and nothing is shown yet
    ready,    // rows are shown (possibly none)
    error,    // page 1 failed and there is nothing to show
    idle,     // the current query cannot be loaded; nothing was requested
};

template <typename T>
struct PagedState {
    using Ptr = std::shared_ptr<const T>;

    PagedStatus status = PagedStatus::loading;
    QList<Ptr> items;
    int page = 0;  // last page received, 1-based; 0 before any page
    bool hasMore = false;
    bool loadingMore = false;
    bool refreshing = false;
    std::optional<ApiException> error;          // failure of the last first-page load
    std::optional<ApiException> loadMoreError;  // failure of the last further-page load
    std::optional<qint64> total;                // from the answer's page record
    ListQuery query;

    // A state of a status: every other field at its initial value.
    static PagedState make(PagedStatus status, ListQuery query, QList<Ptr> items = {}) {
        PagedState s;
        s.status = status;
        s.items = std::move(items);
        s.query = std::move(query);
        return s;
    }

    // Each given field replaces the current one; the clear flags win over a given error. The status never
    // changes this way.
    struct Changes {
        std::optional<QList<Ptr>> items;
        std::optional<int> page;
        std::optional<bool> hasMore;
        std::optional<bool> loadingMore;
        std::optional<bool> refreshing;
        std::optional<ApiException> error;
        std::optional<ApiException> loadMoreError;
        std::optional<qint64> total;
        std::optional<ListQuery> query;
        bool clearError = false;
        bool clearLoadMoreError = false;
    };
    PagedState copyWith(Changes c) const {
        PagedState s = *this;
        if (c.items) s.items = std::move(*c.items);
        if (c.page) s.page = *c.page;
        if (c.hasMore) s.hasMore = *c.hasMore;
        if (c.loadingMore) s.loadingMore = *c.loadingMore;
        if (c.refreshing) s.refreshing = *c.refreshing;
        if (c.error) s.error = std::move(c.error);
        if (c.loadMoreError) s.loadMoreError = std::move(c.loadMoreError);
        if (c.total) s.total = c.total;
        if (c.query) s.query = std::move(*c.query);
        if (c.clearError) s.error.reset();
        if (c.clearLoadMoreError) s.loadMoreError.reset();
        return s;
    }

    // Rows compare by identity: a patched row is a different state.
    bool operator==(const PagedState&) const = default;
};

// A list's offline copy of the first page of its initial query: the key in the snapshot store (per account)
// and the row readers. fromJson may throw; a copy with an unreadable row counts as absent.
template <typename T>
struct PagedSnapshot {
    QString key;
    std::function<nlohmann::ordered_json(const T&)> toJson;
    std::function<T(const nlohmann::ordered_json&)> fromJson;
};
