#pragma once
// The flows on a debt's invitation: share it right after creating the debt, send it again, show it as a QR code,
// link the debt to a friend instead, undo a wrong join, rename the invited person, delete the debt nobody else
// has seen. Each asks what it needs, runs the debt command and ends a failure as one failure toast; a context
// that is gone after a wait ends the flow quietly.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>

// Offers the invitation's share text; nothing without one. The wizard does not wait for it.
QCoro::Task<void> shareRightAfterCreate(QObject* context, Debt debt);
// "Resend link": renews the link, then shares the new share text.
QCoro::Task<void> shareInvitation(QObject* context, Debt debt);
// "Show QR": renews first only when the link expired; without a link no sheet.
QCoro::Task<void> showInviteQrSheet(QObject* context, Debt debt);
// "Link to a friend": the friend picker in a tall sheet, then the link.
QCoro::Task<void> linkInvitationToFriend(QObject* context, Debt debt);
// "Not this person": a destructive confirmation, then the rejection.
QCoro::Task<void> rejectInvitationClaim(QObject* context, Debt debt);
// The name sheet prefilled with the current name, then the rename (also to the same name).
QCoro::Task<void> renameInvitee(QObject* context, Debt debt);
// A destructive confirmation, then the deletion; back from the page when it can.
QCoro::Task<void> deleteNotJoinedDebt(QObject* context, Debt debt);
