#pragma once
// The paid-off dialog. Stand-in: a plain dialog with the title, the sentence and "Done" until the receipts
// feature brings the animated celebration and its share card.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

// Ends when the dialog closes; nothing opens for a context that is gone.
QCoro::Task<void> showCelebration(QObject* context, Debt debt);
// title, body, done: the dialog's texts for the debt.
QVariantMap celebrationTexts(const class AppLocalizations& l10n, const Debt& debt);
QUrl celebrationSheetUrl();
