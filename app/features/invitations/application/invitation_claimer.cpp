#include "app/features/invitations/application/invitation_claimer.h"

const fw::Provider<std::shared_ptr<InvitationClaimer>> invitationClaimerProvider(
    "invitationClaimerProvider", [](fw::Ref&) { return std::make_shared<InvitationClaimer>(); }, fw::Lifetime::Kept);
