#pragma once
class AppRegistry;
// The invitations' part of the app: the claimer lives for the whole run.
void registerInvitations(AppRegistry& registry);
