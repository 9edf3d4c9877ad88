#pragma once
// The demo ledger's arithmetic: a debt's balance follows its counted entries, a payment may not pass what is
// left, the schedule allocates payments to installments and carries what is left unpaid, and the history tells
// what happened to a debt.
#include "app/core/records/debt_models.h"
#include "tests/support/fake_api/demo_world.h"

#include <nlohmann/json.hpp>

namespace fake_api {

// The balance of the stored debt from its confirmed entries, as its stored side sees it.
void recomputeBalance(StoredDebt& debt);
// The seq-ordered installments of an installment debt with what each got of the confirmed payments (oldest
// first), the carried amounts and the statuses as of today.
// An accepted new schedule replaces the planned rows; the payments before it are in what it spreads.
QList<Installment> ledgerInstallments(const Debt& debt, const QList<Entry>& entries, QDate today,
                                      const QList<ScheduleItem>& rescheduled = {});
// The same over the world's schedules of the debt: an accepted new schedule, else the plan it was made with.
QList<Installment> ledgerInstallments(const DemoWorld& world, const Debt& debt, const QList<Entry>& entries,
                                      QDate today);
// What the debt's record tells of its installments: how many are paid, whether one was missed, the next one due.
InstallmentsSummary installmentsSummaryOf(const QList<Installment>& rows);
// The debt's events, newest first, as the viewer sees them (actors, devices, entry and change ids).
nlohmann::ordered_json ledgerActivity(const DemoWorld& world, const StoredDebt& debt, qint64 viewer);
// The many-month demo of one open account: entries of every state, newest first.
void seedLedgerDemo(DemoWorld& world, StoredDebt& debt);

}  // namespace fake_api
