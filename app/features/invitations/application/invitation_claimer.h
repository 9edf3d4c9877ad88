#pragma once
// The long-lived invitation claimer; it does nothing until the invitations feature fills it in.
#include "framework/providers/providers.h"

#include <memory>

class InvitationClaimer {};

extern const fw::Provider<std::shared_ptr<InvitationClaimer>> invitationClaimerProvider;
