#pragma once
// The one invite code the device keeps until the signed-in account can claim it. It survives restarts and
// signing out.
#include "app/features/invitations/application/invitation_code_store.h"
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class PendingInvitation : public fw::Notifier<std::optional<PendingInvitationCode>>,
                          public std::enable_shared_from_this<PendingInvitation> {
public:
    // Starts with none; load() reads the store.
    explicit PendingInvitation(std::shared_ptr<InvitationCodeStore> store);

    // Adopts the stored code unless something was remembered or cleared meanwhile.
    QCoro::Task<void> load();
    // The state at once (listeners hear of it before the write), then the store; a failed write reaches the
    // caller with the state already changed. code: already canonical.
    QCoro::Task<void> remember(QString code, InviteClaimMethod method);
    // None at once, then the stored entry deleted (its failures are the store's to ignore).
    QCoro::Task<void> clear();

private:
    std::shared_ptr<InvitationCodeStore> store_;
    bool touched_ = false;  // remembered or cleared before the stored code arrived
};

// One instance for the whole run; its first read waits for the window's first frame, so it never queues on the
// keyring ahead of the start's token read.
extern const fw::NotifierProvider<PendingInvitation> pendingInvitationProvider;
