#pragma once
// What the receipts and the shared-debts rows ask of the debt detail's QR sheet; the composition root binds it.
#include "app/core/records/debt_models.h"
#include "app/core/registry/port.h"

#include <QCoro/QCoroTask>
#include <QObject>

struct ReceiveByQrPorts {
    // The receive-by-QR sheet of the debt; ends when it closes.
    Port<QCoro::Task<void>(QObject* context, Debt debt)> receiveByQr{"receiveByQr"};
};
