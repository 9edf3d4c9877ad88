/*
 * Opens the receive-by-QR and statement sheets for other screens and waits until they close. The
 * first goes through a function bound in the app registry, the second straight to a QML sheet.
 */
#include "app/features/receipts/application/receipt_sheets.h"

#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/registry/app_registry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/receipts/presentation/statement_sheet_state.h"

#include <QDebug>
#include <QPointer>

QCoro::Task<void> showReceiveByQrSheet(QObject* context, Debt debt) {
    fw::ProviderContainer* c = containerFor(context);
    if (!context || !c) co_return;
    const auto registry = c->read(appRegistryProvider);
    const auto& open = registry->port<ReceiveByQrPorts>().receiveByQr;
    // An unbound port is only logged, and the caller continues as if the sheet had closed.
    if (!open) {
        qWarning() << "[kivora.receipts] receive by QR: no sheet bound";
        co_return;
    }
    co_await open(context, std::move(debt));
}

QCoro::Task<void> showStatementSheet(QObject* context, QString debtId) {
    if (!context) co_return;
    // The sheet's result is dropped.
    co_await showAppSheet<QVariant>(context, statementSheetUrl(), {{QStringLiteral("debtId"), debtId}});
}
