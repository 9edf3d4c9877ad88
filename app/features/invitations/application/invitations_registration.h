#pragma once
class AppRegistry;
// The invitations' part of the app: the claimer for the whole run, invite links, the claim screen and the share
// of a new debt's invitation.
void registerInvitations(AppRegistry& registry);
