#pragma once
// Claiming an invitation code: through the invitations' repository, with the claimed debt stored and announced by
// the debt facade like any debt command.
#include "app/core/network/api_client.h"
#include "app/core/records/invite_claim.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>

QCoro::Task<ApiResponse<InviteClaim>> claimInvitation(fw::ProviderContainer& container, QString code,
                                                      InviteClaimMethod method);
