/*
 * Lets QML open the receipt sheets by debt id, starting each as a detached task so the call
 * returns at once.
 */
#include "receipt_sheets_qml.h"

#include "app/core/data/debt_entity_store.h"
#include "app/core/widgets/feedback.h"
#include "app/features/receipts/application/receipt_sheets.h"

#include "framework/async/detach.h"

#include <QDebug>

void ReceiptSheets::showReceiveByQrSheet(const QString& debtId) {
    auto* container = containerFor(this);
    const auto store = container ? container->read(entityStoreProvider) : nullptr;
    // The QR sheet needs the debt itself, so a missing container, store or cached debt ends in a
    // warning; the statement sheet takes just the id.
    const auto debt = store ? store->debts[debtId] : nullptr;
    if (!debt) {
        qWarning() << "receive by QR: the debt is not cached";
        return;
    }
    fw::detach(::showReceiveByQrSheet(this, *debt), "[kivora.receipts] receive by QR");
}

void ReceiptSheets::showStatementSheet(const QString& debtId) {
    fw::detach(::showStatementSheet(this, debtId), "[kivora.receipts] statement");
}
