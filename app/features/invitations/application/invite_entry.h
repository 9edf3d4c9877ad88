#pragma once
// How an invited person brings a code in by hand: the paste and invite-code sheets, and the probe that offers
// the paste sheet at the first welcome.
#include <QCoro/QCoroTask>

// Stand-in until the paste sheet exists: one log line, done at once.
QCoro::Task<void> showPasteInviteSheet();
// Stand-in until the invite-code sheet exists: one log line, done at once. claimNow: claim as soon as typed.
QCoro::Task<void> showInviteCodeSheet(bool claimNow = false);

class InviteProbe {
public:
    // Whether to offer the paste sheet. This build has no install referrer to read, so never; the preference
    // "invite_probe_done" stays untouched.
    static QCoro::Task<bool> run();
};
