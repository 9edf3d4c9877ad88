/*
 * Keeps the pending invitation as one JSON text in secure storage, so that it survives a restart.
 * Each method copies the storage pointer first, which keeps the storage alive while the coroutine
 * waits, even if the store itself is gone by then.
 */
#include "app/features/invitations/application/invitation_code_store.h"

#include "app/core/storage/storage_providers.h"

#include <QDebug>

QCoro::Task<std::optional<PendingInvitationCode>> SecureInvitationCodeStore::read() {
    auto storage = storage_;
    // Without a storage the store behaves as an empty one: read gives none, and write and clear do
    // nothing.
    if (!storage) co_return std::nullopt;
    try {
        const auto text = co_await storage->read(kStorageKey);
        if (!text) co_return std::nullopt;
        co_return PendingInvitationCode::fromJsonText(*text);
    } catch (const fw::SecureStorageError& e) {
        // Logs just the kind of the error, and neither the key nor the stored text.
        qDebug().noquote() << "[kivora.invitations] pending invitation not read:"
                           << fw::SecureStorageError::kindName(e.kind());
    } catch (...) { qDebug().noquote() << "[kivora.invitations] pending invitation not read"; }
    co_return std::nullopt;
}

QCoro::Task<void> SecureInvitationCodeStore::write(PendingInvitationCode code) {
    auto storage = storage_;
    if (storage) co_await storage->write(kStorageKey, code.toJsonText());
}

QCoro::Task<void> SecureInvitationCodeStore::clear() {
    auto storage = storage_;
    if (!storage) co_return;
    try {
        co_await storage->remove(kStorageKey);
    } catch (...) {
        // A stale entry is read again at the next start and claimed or refused then.
        qDebug().noquote() << "[kivora.invitations] pending invitation not deleted";
    }
}

const fw::Provider<std::shared_ptr<InvitationCodeStore>> invitationCodeStoreProvider(
    "invitationCodeStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<InvitationCodeStore> {
        return std::make_shared<SecureInvitationCodeStore>(ref.read(secureStorageProvider));
    });
