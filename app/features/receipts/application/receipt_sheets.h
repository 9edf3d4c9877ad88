#pragma once
// The receipts feature's sheets that other screens open.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// The receive-by-QR sheet of the debt (a dialog in the desktop layout), through the debt screens' port; ends when
// it closes. Nothing opens for a context that is gone.
QCoro::Task<void> showReceiveByQrSheet(QObject* context, Debt debt);
// The statement sheet of the debt; ends when it is dismissed.
QCoro::Task<void> showStatementSheet(QObject* context, QString debtId);
