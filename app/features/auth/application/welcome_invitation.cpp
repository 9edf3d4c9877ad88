/*
 * Fetches WelcomeInvitationPorts from the registry and hands each question to it, along with the
 * asking provider's own ref. The registry is watched rather than read once, so a change of
 * registry leads to a new answer.
 */
#include "app/features/auth/application/welcome_invitation.h"

#include "app/core/registry/app_registry.h"
#include "app/features/auth/application/auth_ports.h"

const fw::Provider<std::optional<QString>> welcomePendingCodeProvider(
    "welcomePendingCodeProvider",
    [](fw::Ref& ref) {
        const auto registry = ref.watch(appRegistryProvider);
        return registry->port<WelcomeInvitationPorts>().pendingCode(ref);
    },
    fw::Lifetime::WhileWatched);

const fw::ProviderFamily<QString, fw::AsyncValue<InviterPreview>> welcomeInviterProvider(
    "welcomeInviterProvider",
    [](fw::Ref& ref, const QString& code) {
        const auto registry = ref.watch(appRegistryProvider);
        return registry->port<WelcomeInvitationPorts>().inviterPreview(ref, code);
    },
    fw::Lifetime::WhileWatched);
