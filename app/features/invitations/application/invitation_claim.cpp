/*
 * Runs the repository's claim through the debt actions, which receive the request as a callable
 * and give back its answer.
 */
#include "app/features/invitations/application/invitation_claim.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/features/invitations/data/invitations_repository.h"

QCoro::Task<ApiResponse<InviteClaim>> claimInvitation(fw::ProviderContainer& container, QString code,
                                                      InviteClaimMethod method) {
    auto actions = container.read(debtActionsProvider);
    auto invitations = container.read(invitationsRepositoryProvider);
    // The captures are by value, so the callable holds its own code and a share of the repository.
    co_return co_await actions->claim([invitations, code, method] { return invitations->claim(code, method); });
}
