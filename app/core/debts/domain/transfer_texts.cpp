/*
 * Words what a transfer would mean for the user, choosing the sentence by the direction of the
 * transferred debt's balance.
 */
#include "app/core/debts/domain/transfer_texts.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/utils/bidi.h"

QString transferSentence(const AppLocalizations& l10n, const DebtTransfer& transfer) {
    const QString requester = isolate(transfer.requestedBy.name);
    switch (transfer.debt.balance.direction) {
    case BalanceDirection::theyOweMe: return l10n.frameTexts().willOweYou(requester);
    case BalanceDirection::iOweThem: return l10n.frameTexts().youWillOwe(requester);
    // Leaves the switch rather than returning, so the last line serves this case and the function
    // returns a text on every path.
    case BalanceDirection::settledUp: break;
    }
    return l10n.homeTexts().allSquare();
}
