#pragma once
// What the sign-up asks of the growth feature; the composition root binds it.
#include "app/core/registry/port.h"
#include "app/core/session/pending_invite_store.h"
#include "framework/providers/providers.h"

struct PendingInvitePorts {
    // The pending inviter the sign-up calls send and clear.
    Port<PendingInviteStore(fw::Ref&)> pendingInviteStore{"pendingInviteStore"};
};
