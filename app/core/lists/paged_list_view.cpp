/*
 * Picks the footer of a paged list and the moment to ask for the next page, from plain values and
 * without state.
 */
#include "app/core/lists/paged_list_view.h"

#include <algorithm>
#include <cmath>

FooterKind footerKind(bool loadingMore, bool loadMoreFailed, bool hasMore, bool showMoreButton) {
    if (loadingMore) return FooterKind::spinner;
    if (loadMoreFailed) return FooterKind::retry;
    if (hasMore && showMoreButton) return FooterKind::showMore;
    return FooterKind::gap;
}

bool shouldLoadMore(double maxExtent, double offset) {
    // Without this test std::max(0.0, NaN) would yield 0.0 and ask for a page.
    if (std::isnan(maxExtent) || std::isnan(offset)) return false;
    return std::max(0.0, maxExtent - offset) < kLoadMoreDistance;
}
