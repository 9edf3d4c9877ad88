#pragma once
// What the sign-up asks of the growth feature and the welcome screen of the invitations; the composition root
// binds them.
#include "app/core/records/inviter_preview.h"
#include "app/core/registry/port.h"
#include "app/core/session/pending_invite_store.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

struct PendingInvitePorts {
    // The pending inviter the sign-up calls send and clear.
    Port<PendingInviteStore(fw::Ref&)> pendingInviteStore{"pendingInviteStore"};
};

struct WelcomeInvitationPorts {
    // The code of the invitation waiting for the sign-in, watched through the ref; none without one.
    Port<std::optional<QString>(fw::Ref&)> pendingCode{"pendingCode"};
    // Who recorded the debt behind a code, watched through the ref: loading, the preview or the server's refusal.
    Port<fw::AsyncValue<InviterPreview>(fw::Ref&, QString code)> inviterPreview{"inviterPreview"};
    // Forgets the waiting invitation, if its code is still this one.
    Port<void(fw::ProviderContainer&, QString code)> forgetInvitation{"forgetInvitation"};
    // Whether the invite probe found a copied invitation worth offering; ends when it knows.
    Port<QCoro::Task<bool>(fw::ProviderContainer&)> probeInvite{"probeInvite"};
    // The "Have an invite code?" sheet and the probe's offer to paste the copied invitation; end when closed.
    Port<QCoro::Task<void>(QObject* context)> showInviteCodeSheet{"showInviteCodeSheet"};
    Port<QCoro::Task<void>(QObject* context)> showPasteInviteSheet{"showPasteInviteSheet"};
};
