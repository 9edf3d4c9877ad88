#include "app/core/debts/domain/transfer_texts.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/utils/bidi.h"

QString transferSentence(const AppLocalizations& l10n, const DebtTransfer& transfer) {
    const QString requester = isolate(transfer.requestedBy.name);
    switch (transfer.debt.balance.direction) {
        case BalanceDirection::theyOweMe: return l10n.willOweYou(requester);
        case BalanceDirection::iOweThem: return l10n.youWillOwe(requester);
        case BalanceDirection::settledUp: break;
    }
    return l10n.allSquare();
}
