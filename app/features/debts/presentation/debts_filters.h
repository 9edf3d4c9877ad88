#pragma once
// The debts list's query rules: what a link into "/debts" presets, how it is laid over the list's query, the
// filter groups and sorts of the filter bar, and the empty view's choice. Pure functions.
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/list_query.h"
#include "app/core/records/friend_models.h"
#include "app/core/theme/app_theme.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// What a link into the debts tab carries.
struct DebtsLink {
    std::optional<qint64> friendId;
    std::optional<QString> name;
    // One-value filters in the link's order: "currency", "role", "status", "overdue", "archived".
    ListQuery::Filters filters;

    // The route's decoded query parameters; "friend" counts only as an integer, the rest stays unchecked.
    static DebtsLink fromQuery(const QVariantMap& query);
    // The link filters: the given ones with "friend" (the id as decimal text) replacing any entry of that key.
    ListQuery::Filters linkFilters() const;
    bool operator==(const DebtsLink&) const = default;
};

// Same number of keys, and for every key of the old map the new map's values under it, joined by "," in their
// order, equal the old ones joined the same way.
bool sameFilters(const ListQuery::Filters& previous, const ListQuery::Filters& next);
// Amount bounds only stand with exactly one currency: otherwise they are dropped (all else stays).
ListQuery sanitizeDebtsQuery(const ListQuery& query);
// The link filters laid over the list's query (after dropping its filters on reset; search and sort stay).
// When that changes the currency set, the amount bounds go too; the result is sanitised.
ListQuery withLinkFilters(const ListQuery& current, const ListQuery::Filters& linkFilters, bool reset);
// Whether new inputs on the live screen lay their filters again (with a reset): not when the friend is the same
// and the link filters are the same.
bool linkChanged(const DebtsLink& previous, const DebtsLink& next);

// The sorts in the bar's order; "newest" is shown while the query has none.
QList<FilterOption> debtSortOptions(const AppLocalizations& l10n);
// The friend choices: the link's friend first (named by the link) when no loaded friend is that user, then every
// loaded friend in list order.
QList<FilterOption> friendFilterOptions(const DebtsLink& link, const QList<Friend>& friends);
// The ten groups of the filters sheet.
QList<FilterGroup> debtFilterGroups(const AppLocalizations& l10n, const ThemeData& theme, const DebtsLink& link,
                                    const QList<Friend>& friends);

// The empty view: "no match" whenever a filter holds a value or the search text is not empty.
bool debtsQueryNarrowed(const ListQuery& query);
// The empty view's "Clear all": no filters and no search; the sort stays.
ListQuery clearedDebtsQuery(const ListQuery& query);
