#pragma once
// The receipts feature's sheets that other screens open. Stand-in: a placeholder sheet (title and reference) until
// the receipts feature brings the real receive-by-QR and statement sheets.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

// The receive-by-QR sheet of the debt (a dialog in the desktop layout); ends when it closes. Nothing opens for a
// context that is gone.
QCoro::Task<void> showReceiveByQrSheet(QObject* context, Debt debt);
// The statement sheet of the debt; the reference comes from the debt cache (the id when the debt is not cached).
QCoro::Task<void> showStatementSheet(QObject* context, QString debtId);

QUrl receiptPlaceholderSheetUrl();
