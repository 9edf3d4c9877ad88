#pragma once
// The invite code a device keeps until its account can claim it, and the canonical form of every code.
#include "app/core/records/invite_claim.h"
#include "app/core/records/invite_code.h"

#include <QString>
#include <optional>

// The method whose wire name is the text; any other text, and none, give link.
InviteClaimMethod inviteClaimMethodFromWire(const std::optional<QString>& word);

struct PendingInvitationCode {
    QString code;  // canonical
    InviteClaimMethod method = InviteClaimMethod::link;

    // {"code": ..., "method": ...}
    QString toJsonText() const;
    // None for anything but an object whose "code" normalises; the code is normalised again on every read.
    static std::optional<PendingInvitationCode> fromJsonText(const QString& text);
};
