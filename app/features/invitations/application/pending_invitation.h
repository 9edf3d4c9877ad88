#pragma once
// The one invite code the device keeps until the signed-in account can claim it, in the secure-storage entry
// "pending_invitation". It survives restarts and signing out.
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class PendingInvitation : public fw::Notifier<std::optional<PendingInvitationCode>>,
                          public std::enable_shared_from_this<PendingInvitation> {
public:
    static inline const QString kStorageKey = QStringLiteral("pending_invitation");

    // Starts with none; load() reads the stored code.
    explicit PendingInvitation(std::shared_ptr<fw::SecureStorage> storage);

    // Adopts the stored code unless something was remembered meanwhile; a failed read is logged and keeps none.
    QCoro::Task<void> load();
    // The state at once (listeners hear of it before the write), then the store. code: already canonical.
    QCoro::Task<void> remember(QString code, InviteClaimMethod method);
    // None at once, then the stored entry deleted.
    QCoro::Task<void> clear();

private:
    std::shared_ptr<fw::SecureStorage> storage_;
    bool touched_ = false;  // remembered or cleared before the stored code arrived
};

// One instance for the whole run; it reads the store when first used.
extern const fw::NotifierProvider<PendingInvitation> pendingInvitationProvider;
