#include "app/features/invitations/application/invitations_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/invitations/application/invitation_claimer.h"

void registerInvitations(AppRegistry& registry) {
    registry.addService(LongLivedService::invitationClaimer, "invitation claimer", invitationClaimerProvider);
}
