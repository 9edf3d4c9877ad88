#pragma once
// The invitation the welcome screen greets, read through the invitations' ports (WelcomeInvitationPorts).
#include "app/core/records/inviter_preview.h"
#include "framework/providers/providers.h"

#include <QString>
#include <optional>

// The code of the invitation waiting for the sign-in; none without one.
extern const fw::Provider<std::optional<QString>> welcomePendingCodeProvider;
// Who recorded the debt behind a code: loading, the preview or the server's refusal.
extern const fw::ProviderFamily<QString, fw::AsyncValue<InviterPreview>> welcomeInviterProvider;
