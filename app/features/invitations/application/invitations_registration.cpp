/*
 * Connects the invitations to the registry: the claimer as a long-lived service, two deep-link
 * hooks, the required ports and the claim screen. A link's code goes into the pending invitation,
 * whose changes the claimer listens to, so the hook itself claims nothing.
 */
#include "app/features/invitations/application/invitations_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/invitations/application/invitation_actions.h"
#include "app/features/invitations/application/invitation_claimer.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/domain/invite_links.h"
#include "framework/async/detach.h"

void registerInvitations(AppRegistry& registry) {
    registry.addService(LongLivedService::invitationClaimer, "invitation claimer", invitationClaimerProvider);
    DeepLinkHooks& links = registry.deepLinks();
    links.inviteCodeFromUri = [](const QUrl& uri) { return inviteCodeFromUri(uri); };
    links.rememberInvitation = [](fw::ProviderContainer& c, const QString& code) {
        // The hook returns without waiting, so the remembering runs detached, under a label of its
        // own.
        fw::detach(c.read(pendingInvitationProvider.notifier())->remember(code, InviteClaimMethod::link),
                   "[kivora.invitations] remember the invitation");
    };
    registry.needs<InvitationCommandPorts>();
    registry.needs<ReferrerPorts>();
    registry.needs<FriendPickerPorts>();
    registry.addScreen(Screen::claimInvitation,
                       QStringLiteral("qrc:/qt/qml/Kivora/Invitations/ClaimInvitationScreen.qml"));
}
