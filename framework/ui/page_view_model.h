#pragma once
// A view model of a routed page: the page hands it its context (`page: pageContext` in the page's QML), and it
// reads the passed record as a typed value.
#include "framework/providers/view_model.h"
#include "framework/ui/page_context.h"

#include <QPointer>

namespace fw {

// The base named in full: the QML type tools read it as written.
class PageViewModel : public fw::ViewModel {
    Q_OBJECT
    Q_PROPERTY(fw::PageContext* page READ page WRITE setPage NOTIFY pageChanged FINAL)
public:
    using ViewModel::ViewModel;

    PageContext* page() const { return page_; }
    void setPage(PageContext* page);

    // The page's record when it has type T; none without a page or for a record of another type.
    template <typename T>
    const T* record() const {
        return page_ ? page_->record<T>() : nullptr;
    }

signals:
    // The page was set, or its record changed.
    void pageChanged();

protected:
    // A new page was set (none included); not called when the same page's record changes.
    virtual void onPageSet() {}

private:
    QPointer<PageContext> page_;
    QMetaObject::Connection recordChanged_;
};

}  // namespace fw
