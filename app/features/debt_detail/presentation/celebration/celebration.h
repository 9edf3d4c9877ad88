#pragma once
// The cleared-debt celebration: a dialog over the whole window with the animated check, "All paid off" and the
// debt's sentence under a burst of confetti; "Share" goes on to the share card.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

class AppLocalizations;

// An open account is closed; a loan or installments are paid off. Title and name isolated.
QString celebrationBody(const Debt& debt, const AppLocalizations& catalog);
// Ends when the dialog closes; nothing opens for a context that is gone. "Share" closes the dialog first, then
// pushes the share card.
QCoro::Task<void> showCelebration(QObject* context, Debt debt);
QUrl celebrationDialogUrl();
