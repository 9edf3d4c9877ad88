#pragma once
// Invite codes: the claim. Holds the REST client only and never catches.
#include "app/core/network/api_client.h"
#include "app/features/invitations/domain/invite_claim.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class InvitationsRepository {
public:
    explicit InvitationsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~InvitationsRepository() = default;

    // POST "/invitations/claim" with {"code", "method"}.
    virtual QCoro::Task<ApiResponse<InviteClaim>> claim(QString code, InviteClaimMethod method);

protected:
    InvitationsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<InvitationsRepository>> invitationsRepositoryProvider;
