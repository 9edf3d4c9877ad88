#pragma once
// The rules of a paged list on screen that QML only lays out: which footer ends the rows, when scrolling asks for
// the next page, and when a failed refresh is announced.
#include "app/core/lists/paged_controller.h"
#include "app/core/lists/paged_state.h"
#include "app/core/network/api_exception.h"

#include <functional>
#include <optional>

// What follows the last row, in this order of precedence.
enum class FooterKind {
    spinner,   // the next page is on its way
    retry,     // the last further page failed: "Try again"
    showMore,  // more pages exist and the list offers a button for them
    gap,       // an 8 px gap
};

FooterKind footerKind(bool loadingMore, bool loadMoreFailed, bool hasMore, bool showMoreButton);

template <typename T>
FooterKind footerKind(const PagedState<T>& state, bool showMoreButton) {
    return footerKind(state.loadingMore, state.loadMoreError.has_value(), state.hasMore, showMoreButton);
}

// Scrolling closer than this to the end asks for the next page.
inline constexpr double kLoadMoreDistance = 400;

// remaining = max(0, maxExtent − offset) < 400. An overscrolled offset counts as being at the end.
bool shouldLoadMore(double maxExtent, double offset);

// A refresh failure reaches the user once: a ready state with an error after a state without one (or none at all).
// The controller clears the error when the next refresh starts, so a list failing again toasts again.
struct RefreshErrorEdge {
    static bool crosses(bool hadPrevious, bool previousHadError, bool ready, bool hasError) {
        return ready && hasError && (!hadPrevious || !previousHadError);
    }

    template <typename T>
    static std::optional<ApiException> failureOf(const std::optional<PagedState<T>>& previous,
                                                 const PagedState<T>& next) {
        const bool crossed = crosses(previous.has_value(), previous && previous->error.has_value(),
                                     next.status == PagedStatus::ready, next.error.has_value());
        if (!crossed) return std::nullopt;
        return next.error;
    }
};

using FailureToast = std::function<void(const ApiException&)>;

// Announces every refresh failure of the controller from now on; the first state it sees is the current one
// (with no state before it). Lasts as long as the returned subscription.
template <typename T>
[[nodiscard]] EntityCacheSubscription listenForRefreshErrors(PagedController<T>& controller, FailureToast toast) {
    if (auto failure = RefreshErrorEdge::failureOf<T>(std::nullopt, controller.state())) toast(*failure);
    return controller.listen([toast](const PagedState<T>& previous, const PagedState<T>& next) {
        if (auto failure = RefreshErrorEdge::failureOf<T>(previous, next)) toast(*failure);
    });
}
