#pragma once
// The invite code a device keeps until its account can claim it, and the canonical form of every code.
#include "app/core/records/invite_claim.h"

#include <QString>
#include <optional>

// The canonical "KV-XXXXXX" of a bare code, a code with or without its prefix, or a link that ends in one
// (digits of any script, white space, "-" and "_" tolerated); none for anything else.
std::optional<QString> normalizeInviteCode(const std::optional<QString>& text);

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
