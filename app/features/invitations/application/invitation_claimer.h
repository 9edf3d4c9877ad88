#pragma once
// The long-lived invitation claimer; it does nothing until the invitations feature fills it in.
#include "framework/providers/providers.h"

#include <memory>

class InvitationClaimer {};

inline const auto invitationClaimerProvider = fw::Provider<std::shared_ptr<InvitationClaimer>>(
    "invitationClaimerProvider", [](fw::Ref&) { return std::make_shared<InvitationClaimer>(); }, fw::Lifetime::Kept);
