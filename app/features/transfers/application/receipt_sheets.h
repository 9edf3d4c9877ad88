#pragma once
// The receipts feature's sheets that other screens open. Stand-in: the receive-by-QR sheet is a placeholder (title
// and reference) until payment by QR arrives.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

// The receive-by-QR sheet of the debt (a dialog in the desktop layout); ends when it closes. Nothing opens for a
// context that is gone.
QCoro::Task<void> showReceiveByQrSheet(QObject* context, Debt debt);
// The statement sheet of the debt; ends when it is dismissed.
QCoro::Task<void> showStatementSheet(QObject* context, QString debtId);

QUrl receiptPlaceholderSheetUrl();
