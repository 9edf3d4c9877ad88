#include "app/features/invitations/application/pending_invitation.h"

#include "app/core/storage/storage_providers.h"
#include "framework/async/detach.h"

#include <QDebug>

PendingInvitation::PendingInvitation(std::shared_ptr<fw::SecureStorage> storage) : storage_(std::move(storage)) {}

QCoro::Task<void> PendingInvitation::load() {
    if (!storage_) co_return;
    std::weak_ptr<PendingInvitation> weak = weak_from_this();
    auto storage = storage_;
    std::optional<QString> text;
    try {
        text = co_await storage->read(kStorageKey);
    } catch (const fw::SecureStorageError& e) {
        qDebug().noquote() << "[kivora.invitations] pending invitation read failed:"
                           << fw::SecureStorageError::kindName(e.kind());
        co_return;
    }
    auto self = weak.lock();
    if (!self || self->touched_ || self->state() || !text) co_return;
    if (auto stored = PendingInvitationCode::fromJsonText(*text)) self->setState(std::move(stored));
}

QCoro::Task<void> PendingInvitation::remember(QString code, InviteClaimMethod method) {
    touched_ = true;
    PendingInvitationCode next{std::move(code), method};
    setState(next);
    auto storage = storage_;
    if (storage) co_await storage->write(kStorageKey, next.toJsonText());
}

QCoro::Task<void> PendingInvitation::clear() {
    touched_ = true;
    setState(std::nullopt);
    auto storage = storage_;
    if (storage) co_await storage->remove(kStorageKey);
}

const fw::NotifierProvider<PendingInvitation> pendingInvitationProvider(
    "pendingInvitationProvider", [](fw::Ref& ref) {
        auto pending = std::make_shared<PendingInvitation>(ref.read(secureStorageProvider));
        fw::detach(pending->load(), "[kivora.invitations] pending invitation");
        return pending;
    });
