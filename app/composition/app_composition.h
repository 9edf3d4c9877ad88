#pragma once
// The composition root: the one list of the app's features, each handing the core what it brings through its
// register function.
#include "app/core/startup/boot.h"
#include "framework/providers/providers.h"

#include <memory>
#include <vector>

class AppRegistry;
struct AppBoot;
struct WelcomeInvitationPorts;

// The core's own registrations (the tray, the badge counts' reloads).
void registerCore(AppRegistry& registry);

// Every feature registered, in the list's order.
std::shared_ptr<const AppRegistry> composeAppRegistry();

// The welcome screen's invitation, bound to the invitations (tests of the screen bind it alone).
WelcomeInvitationPorts welcomeInvitationPorts();

// What the boot opens, with the features' parts of it (the outbox's background-work hook).
BootDeps composedBootDeps();

// The root scope's overrides: the boot's values, what the features take from the boot, and the registry.
std::vector<fw::Override> rootScopeOverrides(const AppBoot& boot, std::shared_ptr<const AppRegistry> registry);
