/*
 * Holds one invite code in memory, backed by a store. The provider builds the notifier empty and
 * puts off load() until a window frame has passed, so remember() or clear() can run before the
 * stored code arrives. Both set touched_ before anything else, and load() then drops what it read.
 */
#include "app/features/invitations/application/pending_invitation.h"

#include "framework/async/detach.h"
#include "framework/ui/after_next_frame.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

PendingInvitation::PendingInvitation(std::shared_ptr<InvitationCodeStore> store) : store_(std::move(store)) {}

QCoro::Task<void> PendingInvitation::load() {
    auto store = store_;
    if (!store) co_return;
    // Held weakly across the read; afterwards nothing of this object is used unless the lock
    // succeeds.
    std::weak_ptr<PendingInvitation> weak = weak_from_this();
    auto stored = co_await store->read();
    auto self = weak.lock();
    // touched_ covers a clear() during the read: the state is empty then, so testing the state
    // alone would bring the cleared code back.
    if (!self || self->touched_ || self->state() || !stored) co_return;
    self->setState(std::move(stored));
}

QCoro::Task<void> PendingInvitation::remember(QString code, InviteClaimMethod method) {
    touched_ = true;
    PendingInvitationCode next{std::move(code), method};
    setState(next);
    // The local copy keeps the store alive if this notifier goes during the write.
    auto store = store_;
    if (store) co_await store->write(std::move(next));
}

QCoro::Task<void> PendingInvitation::clear() {
    touched_ = true;
    setState(std::nullopt);
    auto store = store_;
    if (store) co_await store->clear();
}

namespace {
// After the main window's next frame; on the next turn when there is no window yet.
void afterFirstFrame(std::function<void()> work) {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->contentItem()) {
            fw::afterNextFrame(quick->contentItem(), std::move(work));
            return;
        }
    QTimer::singleShot(0, qApp, std::move(work));
}
}  // namespace

const fw::NotifierProvider<PendingInvitation> pendingInvitationProvider("pendingInvitationProvider", [](fw::Ref& ref) {
    auto pending = std::make_shared<PendingInvitation>(ref.read(invitationCodeStoreProvider));
    std::weak_ptr<PendingInvitation> weak = pending;
    afterFirstFrame([weak] {
        if (auto p = weak.lock()) fw::detach(p->load(), "[kivora.invitations] pending invitation");
    });
    return pending;
});
