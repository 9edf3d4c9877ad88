#pragma once
// The four commands on one debt that move or put away: moving a debt whose other party deleted their account to
// a friend or to somebody not on Kivora, withdrawing that move, archiving and bringing back. Each ends silently
// once the calling screen is gone; a refusal never leaves them (it is explained where the screen stands).
#include "app/core/records/debt_models.h"
#include "app/core/theme/generated/icon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <optional>

// How the new person is named: a friend on Kivora (`friend` is a C++ keyword) or somebody not on it yet.
enum class TransferTo { friend_, invitee };
// "friend" or "invitee", as the choice sheet closes with; none for anything else.
std::optional<TransferTo> transferToFrom(const QString& word);

QCoro::Task<void> startDebtTransfer(QObject* context, Debt debt);
QCoro::Task<void> cancelDebtTransfer(QObject* context, Debt debt);
QCoro::Task<void> archiveDebt(QObject* context, Debt debt);
QCoro::Task<void> unarchiveDebt(QObject* context, Debt debt);

QUrl transferChoiceSheetUrl();

// The transfer icon and the cancel icon of the confirmations.
inline constexpr auto& kTransferIcon = iconUtf16<Icon::AccountSwitch>;
inline constexpr auto& kArchiveIcon = iconUtf16<Icon::Archive>;
inline constexpr auto& kCancelIcon = iconUtf16<Icon::ArrowUpBoldBoxOutline>;
