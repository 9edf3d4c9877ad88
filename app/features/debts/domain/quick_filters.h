#pragma once
// The quick filter chips of the debts list and the list filters each stands for.
#include "app/core/lists/list_query.h"

#include <optional>

enum class QuickFilter { all, owedToMe, iOwe, overdue, settled, archived };

// The quick filter whose filters the query carries exactly (only the quick-filter keys "role", "status",
// "overdue" and "archived" count, and only with values), or none.
std::optional<QuickFilter> quickFilterOf(const ListQuery& query);
// The query with every quick-filter key replaced by the quick filter's own; other filters, search and sort stay.
ListQuery applyQuickFilter(const ListQuery& query, QuickFilter filter);
