#pragma once
// What the invitations ask of the debt actions, the debt wizard and the growth feature; the composition root binds
// them.
#include "app/core/network/api_response.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/invite_claim.h"
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// The debt commands of invitations (the debt actions: each stores the debt it gets back and announces it).
struct InvitationCommandPorts {
    Port<QCoro::Task<ApiResponse<InviteClaim>>(fw::ProviderContainer&, QString code, InviteClaimMethod)> claim{"claim"};
    Port<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt)> renew{"renew"};
    Port<QCoro::Task<ApiResponse<Debt>>(fw::ProviderContainer&, Debt debt, qint64 friendId)> link{"link"};
    Port<QCoro::Task<ApiResponse<Debt>>(fw::ProviderContainer&, Debt debt)> rejectClaim{"rejectClaim"};
    Port<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt, QString label)> rename{"rename"};
    Port<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt)> deleteNotJoined{"deleteNotJoined"};
};

struct FriendPickerPorts {
    // The wizard's friend picker in a tall sheet under the heading given: the friend's id, or none when closed
    // without a choice.
    Port<QCoro::Task<std::optional<qint64>>(QObject* context, QString heading)> pickFriend{"pickFriend"};
};

struct ReferrerPorts {
    // The inviter's username of an install referrer remembered (awaited) unless one is pending already.
    Port<QCoro::Task<void>(fw::ProviderContainer&, std::optional<QString> referrer)> rememberReferrerInviter{
        "rememberReferrerInviter"};
};
