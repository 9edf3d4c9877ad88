/*
 * Starts the debt flows from QML by id. One helper finds the debt in the entity store's cache and
 * launches the flow detached, so a call returns to QML without waiting for the outcome.
 */
#include "app/features/transfers/presentation/debt_moves_qml.h"

#include "app/core/data/debt_entity_store.h"
#include "app/core/widgets/feedback.h"
#include "app/features/transfers/presentation/transfer_actions.h"
#include "framework/async/detach.h"

#include <QDebug>

namespace {

template <typename Flow>
void runFor(QObject* self, const QString& debtId, Flow flow, const char* what) {
    // Container, store and debt may each be null; the checks fall through to a single warning.
    auto* container = containerFor(self);
    const auto store = container ? container->read(entityStoreProvider) : nullptr;
    const auto debt = store ? store->debts[debtId] : nullptr;
    if (!debt) {
        qWarning() << "[kivora.transfers] the debt is not cached";
        return;
    }
    // The flows take the debt by value, so a later change of the cache entry does not reach a flow
    // already running.
    fw::detach(flow(self, *debt), what);
}

}  // namespace

void DebtMoves::startTransfer(const QString& debtId) {
    runFor(this, debtId, &startDebtTransfer, "[kivora.transfers] move");
}
void DebtMoves::cancelTransfer(const QString& debtId) {
    runFor(this, debtId, &cancelDebtTransfer, "[kivora.transfers] cancel the move");
}
void DebtMoves::archive(const QString& debtId) { runFor(this, debtId, &archiveDebt, "[kivora.transfers] archive"); }
void DebtMoves::unarchive(const QString& debtId) {
    runFor(this, debtId, &unarchiveDebt, "[kivora.transfers] bring back");
}
