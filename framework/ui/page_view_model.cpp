/*
 * Swaps the page a view model follows and relays that page's record changes as its own
 * pageChanged.
 */
#include "framework/ui/page_view_model.h"

namespace fw {

void PageViewModel::setPage(PageContext* page) {
    if (page_ == page) return;
    disconnect(recordChanged_);
    page_ = page;
    if (page) recordChanged_ = connect(page, &PageContext::recordChanged, this, &PageViewModel::pageChanged);
    onPageSet();
    emit pageChanged();
}

}  // namespace fw
