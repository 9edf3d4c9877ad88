#pragma once
// Invite codes: the claim and the inviter preview. Holds the REST client only and never catches.
#include "app/core/network/api_client.h"
#include "app/core/records/invite_claim.h"
#include "app/core/records/inviter_preview.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>

class InvitationsRepository {
public:
    explicit InvitationsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~InvitationsRepository() = default;

    // POST "/invitations/claim" with {"code", "method"}.
    virtual QCoro::Task<ApiResponse<InviteClaim>> claim(QString code, InviteClaimMethod method);
    // GET "/invitations/{code}", the code one encoded segment; "", "." and ".." throw std::invalid_argument before
    // any request. An unknown code fails with "INVITE_NOT_FOUND".
    virtual QCoro::Task<InviterPreview> lookup(QString code);

protected:
    InvitationsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<InvitationsRepository>> invitationsRepositoryProvider;

// The inviter behind a code; a member goes when nothing watches it.
extern const fw::AsyncFamily<QString, InviterPreview> inviterPreviewProvider;
