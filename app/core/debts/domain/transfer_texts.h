#pragma once
// The words of a debt's transfer that both the transfer's review and the debt page's waiting card say.
#include "app/core/records/debt_models.h"

#include <QString>

class AppLocalizations;

// Once the transfer is accepted: "{name} will owe you", "You will owe {name}" or "You're all square"; the name is
// the requester's, isolated.
QString transferSentence(const AppLocalizations& catalog, const DebtTransfer& transfer);
