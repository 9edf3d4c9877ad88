#pragma once
// Where the pending invitation lives between runs: the secure-storage entry "pending_invitation".
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class InvitationCodeStore {
public:
    virtual ~InvitationCodeStore() = default;
    virtual QCoro::Task<std::optional<PendingInvitationCode>> read() = 0;
    virtual QCoro::Task<void> write(PendingInvitationCode code) = 0;
    virtual QCoro::Task<void> clear() = 0;
};

// read: every failure (the platform store, a text that is no entry) is none. write: a failure reaches the caller.
// clear: failures of the platform store are ignored.
class SecureInvitationCodeStore final : public InvitationCodeStore {
public:
    static inline const QString kStorageKey = QStringLiteral("pending_invitation");
    explicit SecureInvitationCodeStore(std::shared_ptr<fw::SecureStorage> storage) : storage_(std::move(storage)) {}

    QCoro::Task<std::optional<PendingInvitationCode>> read() override;
    QCoro::Task<void> write(PendingInvitationCode code) override;
    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<fw::SecureStorage> storage_;
};

// One store for the whole run.
extern const fw::Provider<std::shared_ptr<InvitationCodeStore>> invitationCodeStoreProvider;
