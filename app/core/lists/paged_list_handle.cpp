#include "app/core/lists/paged_list_handle.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/l10n_context.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

namespace {

// Stand-in until the kit's failure toast lands: the error text on the root overlay.
void rootFailureToast(const QObject* context, const ApiException& failure) {
    auto* host = fw::rootSheetHost();
    if (!host) return;
    std::shared_ptr<const AppLocalizations> catalog;
    try {
        catalog = L10nContext::of(context).catalog();
    } catch (const std::logic_error&) {
        catalog = lookupAppLocalizations(u"en");
    }
    host->toast(failure.displayMessage(*catalog), fw::SheetHost::ToastKind::error);
}

const QObject* engineObject(const QObject* from) {
    for (const QObject* o = from; o; o = o->parent())
        if (qmlEngine(o)) return o;
    return from;
}

}  // namespace

PagedListHandle::PagedListHandle(QObject* parent) : QObject(parent) {}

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
    if (toast_)
        toast_(failure);
    else
        rootFailureToast(engineObject(this), failure);
}

void PagedListHandle::takeError(PagedStatus status, bool refreshing, const std::optional<ApiException>& error) {
    std::optional<ApiException> shown;
    bool retrying = false;
    if (status == PagedStatus::error) {
        // A refresh of a failed list clears the error while it runs: the view keeps explaining the last one.
        shown = error ? error : shownError_;
        retrying = refreshing && !error;
    }
    if (shown == shownError_ && retrying == retrying_) return;
    shownError_ = std::move(shown);
    retrying_ = retrying;
    emit errorChanged();
}
