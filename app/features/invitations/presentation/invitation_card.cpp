/*
 * Derives the invitation card from a debt and starts the action behind each button.
 * invitationCardContent() picks one kind and fills only the fields that kind uses. The model
 * stores nothing but the debt: its getters compute the content anew on each call, so a new debt or
 * a language change needs only the changed signal. The button flags also guard the actions, which
 * all run through act().
 */
#include "app/features/invitations/presentation/invitation_card.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/features/invitations/application/invitation_actions.h"

InvitationCardContent invitationCardContent(const Debt& debt, const AppLocalizations& l10n) {
    using Kind = InvitationCardContent::Kind;
    InvitationCardContent out;
    if (!debt.invitation) return out;
    const DebtInvitation& inv = *debt.invitation;
    const DebtPermissions none;
    const DebtPermissions& can = debt.permissions ? *debt.permissions : none;
    const QString name = isolate(debt.otherParty.name);
    // Both conditions are needed: a pending invitation on a debt no longer awaiting the join falls
    // through and can show at most the previous name.
    if (inv.state == InvitationState::pending && debt.awaitingJoin) {
        out.kind = Kind::waiting;
        out.title = l10n.invitationsTexts().inviteCardTitle(name);
        out.body = l10n.invitationsTexts().inviteCardBody();
        if (inv.isExpired || !inv.expiresAt) {
            out.linkLine = l10n.invitationsTexts().inviteLinkExpired();
        } else {
            out.linkLine =
                l10n.invitationsTexts().inviteLinkWorksUntil(DateL10n::fullDate(baghdadDate(*inv.expiresAt)));
        }
        // Only the server's verdict warns; a link without a date reads as expired in the quiet colour.
        out.linkWarning = inv.isExpired;
        out.resend = out.showQr = can.canShareInvite;
        // Linking needs both permissions: with canLinkToFriend alone the card offers no button.
        out.linkToFriend = can.canShareInvite && can.canLinkToFriend;
        return out;
    }
    // Shared by the joined card and the last case; empty when there is no earlier label.
    const auto previously = [&] {
        return inv.previousLabel ? l10n.invitationsTexts().invitePreviously(isolate(*inv.previousLabel)) : QString();
    };
    // A claimed invitation that can no longer be rejected gets no joined card; it goes on to the
    // previous-name case below.
    if (inv.state == InvitationState::claimed && can.canRejectClaim) {
        out.kind = Kind::joined;
        out.title = l10n.invitationsTexts().inviteJoinedTitle(name);
        out.previously = previously();
        out.body = l10n.invitationsTexts().inviteJoinedBody();
        out.notThisPerson = true;
        return out;
    }
    if (inv.state == InvitationState::neverJoined) {
        out.kind = Kind::neverJoined;
        out.line = l10n.invitationsTexts().inviteNeverJoined();
        return out;
    }
    // Reached by what the cases above let through; without a label the kind stays none and the
    // card is hidden.
    if (inv.previousLabel) {
        out.kind = Kind::previously;
        out.previously = previously();
    }
    return out;
}

InvitationCardModel::InvitationCardModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &InvitationCardModel::changed);
}

QVariant InvitationCardModel::debtValue() const { return debt_ ? QVariant::fromValue(*debt_) : QVariant(); }

void InvitationCardModel::setDebtValue(const QVariant& value) {
    // A value that does not convert to a Debt, such as undefined from QML, clears the card.
    setDebt(value.canConvert<Debt>() ? std::optional(value.value<Debt>()) : std::nullopt);
}

void InvitationCardModel::setDebt(std::optional<Debt> debt) {
    debt_ = std::move(debt);
    // Sent even for an equal debt, as no comparison is made.
    emit changed();
}

InvitationCardContent InvitationCardModel::content() const {
    return debt_ ? invitationCardContent(*debt_, l10n()) : InvitationCardContent{};
}

// The flag is computed at the tap, from the debt held at that moment, and not taken from what the
// view last drew.
QCoro::QmlTask InvitationCardModel::resend() { return act(canResend(), &shareInvitation); }
QCoro::QmlTask InvitationCardModel::showQr() { return act(canShowQr(), &showInviteQrSheet); }
QCoro::QmlTask InvitationCardModel::linkToFriend() { return act(canLinkToFriend(), &linkInvitationToFriend); }
QCoro::QmlTask InvitationCardModel::rejectClaim() { return act(canRejectClaim(), &rejectInvitationClaim); }

QCoro::Task<void> InvitationCardModel::act(bool allowed, QCoro::Task<void> (*flow)(QObject*, Debt)) {
    if (!allowed || !debt_) co_return;
    // The flow takes its debt by value, so a setDebt() while it runs does not change what it works
    // on.
    co_await flow(this, *debt_);
}
