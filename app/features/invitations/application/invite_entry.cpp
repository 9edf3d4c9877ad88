/*
 * Finishes each call at once: the two sheets log a line and open nothing, and the probe answers
 * false.
 */
#include "app/features/invitations/application/invite_entry.h"

#include <QDebug>

QCoro::Task<void> showPasteInviteSheet() {
    qDebug().noquote() << "[kivora.invitations] paste-invite sheet: not in this build yet";
    co_return;
}

QCoro::Task<void> showInviteCodeSheet(bool claimNow) {
    qDebug().noquote() << "[kivora.invitations] invite-code sheet: not in this build yet, claimNow" << claimNow;
    co_return;
}

QCoro::Task<bool> InviteProbe::run() { co_return false; }
