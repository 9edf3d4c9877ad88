/*
 * Runs the send-again and delete actions of a waiting card and reports how they ended. The
 * invokable methods return at once: each detaches a coroutine that works through the shared
 * OutboxActions, and the one that asks goes on to the delete when the answer is yes. Ids and texts
 * reach the coroutines by value, because the caller's references may end before the work does.
 */
#include "app/core/outbox/application/outbox_list_state.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/network/error_texts.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QDebug>

#include <QPointer>

OutboxListState::OutboxListState(std::shared_ptr<OutboxActions> actions, std::shared_ptr<const AppLocalizations> l10n,
                                 std::shared_ptr<const ErrorTexts> errors, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), l10n_(std::move(l10n)), errors_(std::move(errors)) {}

void OutboxListState::sendAgain(const QString& itemId) {
    fw::detach(runSendAgain(itemId), "[kivora.outbox] send again");
}

void OutboxListState::deleteConfirmed(const QString& itemId) {
    fw::detach(runDelete(itemId), "[kivora.outbox] delete");
}

void OutboxListState::askDelete(const QString& itemId, const QString& title, const QString& message) {
    fw::detach(runAskDelete(itemId, title, message), "[kivora.outbox] delete question");
}

QCoro::Task<void> OutboxListState::runAskDelete(QString itemId, QString title, QString message) {
    QPointer<OutboxListState> self(this);
    const bool confirmed = co_await confirmSheet(this, title, message, l10n_->frameTexts().outboxDelete());
    // The object may be gone by the time the sheet is answered; then even a yes deletes nothing.
    if (self && confirmed) co_await self->runDelete(itemId);
}

QCoro::Task<void> OutboxListState::runSendAgain(QString itemId) {
    QPointer<OutboxListState> self(this);
    // These copies live in the coroutine's frame, so the attempt can finish and its message be
    // built without reading members of an object that may have been destroyed meanwhile.
    auto actions = actions_;
    auto l10n = l10n_;
    auto errors = errors_;
    std::optional<OutboxAttempt> attempt;
    try {
        attempt = co_await actions->tryAgain(itemId);
    } catch (...) {
        // A store failure: the card keeps its look, nothing to say on screen.
        qWarning().noquote() << "[kivora.outbox] retry not recorded:" << fw::describe(std::current_exception());
        co_return;
    }
    // tryAgain() may give no attempt at all, and then no toast is shown.
    if (!self || !attempt) co_return;
    if (std::holds_alternative<OutboxSent>(*attempt)) {
        Toast::success(self, l10n->frameTexts().outboxSentToast());
    } else if (auto* r = std::get_if<OutboxRetry>(&*attempt)) {
        Toast::error(self, r->error.displayMessage(*errors));
    } else if (auto* f = std::get_if<OutboxRefused>(&*attempt)) {
        Toast::error(self, f->error.displayMessage(*errors));
    }
}

QCoro::Task<void> OutboxListState::runDelete(QString itemId) {
    QPointer<OutboxListState> self(this);
    auto actions = actions_;
    // Stays false when discard() throws, so deleted is emitted either way and done tells the
    // listener whether the discard succeeded.
    bool done = false;
    try {
        done = co_await actions->discard(itemId);
    } catch (...) {
        qWarning().noquote() << "[kivora.outbox] discard failed:" << fw::describe(std::current_exception());
    }
    if (self) emit self->deleted(itemId, done);
}
