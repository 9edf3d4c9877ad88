/*
 * Holds the part of a list handle that needs no row type. Calls from QML pass through here to the
 * virtual hooks, which PagedListHandleOf answers from its state and controller. In the other
 * direction, its follow() gives each new state to takeError before the rows change, and calls
 * announce last.
 */
#include "app/core/lists/paged_list_handle.h"

#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

PagedListHandle::PagedListHandle(QObject* parent) : QObject(parent) {}

QVariantMap PagedListHandle::errorTexts(const QObject* view) const {
    if (!shownError_) return {};
    const ErrorStateText texts = errorStateText(std::make_exception_ptr(*shownError_), *catalogFor(view ? view : this));
    return {{QStringLiteral("title"), texts.title}, {QStringLiteral("message"), texts.message}};
}

// Dropped while a page loads, a refresh runs or no more pages remain, so scrolled() may call it
// repeatedly.
void PagedListHandle::loadMore() {
    if (canLoadMore()) loadMoreNow();
}

QCoro::QmlTask PagedListHandle::refresh() { return refreshTask(); }

void PagedListHandle::retry() { fw::detach(retryTask(), "[kivora.lists] retry"); }

void PagedListHandle::scrolled(qreal maxExtent, qreal offset) {
    if (shouldLoadMore(maxExtent, offset)) loadMore();
}

PagedListHandle::Footer PagedListHandle::footer(bool showMoreButton) const {
    switch (footerNow(showMoreButton)) {
    case FooterKind::spinner: return Spinner;
    case FooterKind::retry: return Retry;
    case FooterKind::showMore: return ShowMore;
    case FooterKind::gap: break;
    }
    return Gap;
}

void PagedListHandle::announce(const ApiException& failure) {
    if (toast_) toast_(failure);
    else Toast::failure(this, std::make_exception_ptr(failure));
}

void PagedListHandle::takeError(PagedStatus status, bool refreshing, const std::optional<ApiException>& error) {
    // Any status but error keeps these defaults, which clears the error view.
    std::optional<ApiException> shown;
    bool retrying = false;
    if (status == PagedStatus::error) {
        // A refresh of a failed list clears the error while it runs: the view keeps explaining the last one.
        shown = error ? error : shownError_;
        retrying = refreshing && !error;
    }
    // Runs for every state, so changes elsewhere, such as a page loading, emit nothing.
    if (shown == shownError_ && retrying == retrying_) return;
    shownError_ = std::move(shown);
    retrying_ = retrying;
    emit errorChanged();
}
