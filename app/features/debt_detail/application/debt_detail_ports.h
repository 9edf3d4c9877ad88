#pragma once
// What the debt menu asks of the invitations, the transfers and the receipts; the composition root binds them.
#include "app/core/records/debt_models.h"
#include "app/core/registry/port.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

struct DebtMenuPorts {
    // The invitation's rename of the invited person and the deletion of a debt nobody joined, each with its sheet
    // and its failure toast; end when done.
    Port<QCoro::Task<void>(QObject* context, Debt debt)> renameInvitee{"renameInvitee"};
    Port<QCoro::Task<void>(QObject* context, Debt debt)> deleteNotJoinedDebt{"deleteNotJoinedDebt"};
    // The transfers' moves of a debt: to another person, into the archive and back out; end when done.
    Port<QCoro::Task<void>(QObject* context, Debt debt)> transferDebt{"transferDebt"};
    Port<QCoro::Task<void>(QObject* context, Debt debt)> archiveDebt{"archiveDebt"};
    Port<QCoro::Task<void>(QObject* context, Debt debt)> unarchiveDebt{"unarchiveDebt"};
    // A debt's statement sheet (language, format and output); ends when it closes.
    Port<QCoro::Task<void>(QObject* context, QString debtId)> showStatementSheet{"showStatementSheet"};
};
