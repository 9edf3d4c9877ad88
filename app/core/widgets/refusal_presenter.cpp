/*
 * Keeps one process-wide presenter and awaits it for each refusal, or shows a failure toast while
 * none is set.
 */
#include "app/core/widgets/refusal_presenter.h"

#include "app/core/widgets/feedback.h"

#include <QPointer>

namespace {
RefusalPresenter& bound() {
    // Built on first use, so static initialization order does not matter.
    static RefusalPresenter presenter;
    return presenter;
}
}  // namespace

void setRefusalPresenter(RefusalPresenter presenter) { bound() = std::move(presenter); }

QCoro::Task<void> presentRefusal(QObject* context, ApiException error) {
    if (bound()) {
        co_await bound()(context, std::move(error));
        co_return;
    }
    Toast::failure(context, std::make_exception_ptr(error));
}
