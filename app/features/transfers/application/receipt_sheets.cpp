/*
 * Opens the receipt sheets over the caller's screen by handing each QML file its initial
 * properties, and discards the value a sheet closes with.
 */
#include "app/features/transfers/application/receipt_sheets.h"

#include "app/core/data/debt_entity_store.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/transfers/receipts/presentation/statement_sheet_state.h"

const QmlFile kReceiptPlaceholderSheet("Transfers", "ReceiptPlaceholderSheet.qml");

QUrl receiptPlaceholderSheetUrl() {
    return kReceiptPlaceholderSheet;
}

namespace {
// The reference is taken by value, so the coroutine owns it for as long as the sheet is open.
QCoro::Task<void> openPlaceholder(QObject* context, bool statement, QString reference) {
    co_await showAppSheet<QVariant>(context, receiptPlaceholderSheetUrl(),
                                    {{QStringLiteral("statement"), statement}, {QStringLiteral("reference"), reference}});
}
}  // namespace

QCoro::Task<void> showReceiveByQrSheet(QObject* context, Debt debt) {
    co_await openPlaceholder(context, false, debt.reference);
}

QCoro::Task<void> showStatementSheet(QObject* context, QString debtId) {
    // A null context ends the call before a sheet is requested.
    if (!context) co_return;
    co_await showAppSheet<QVariant>(context, statementSheetUrl(), {{QStringLiteral("debtId"), debtId}});
}
