#pragma once
// The receipts feature's sheets for QML: `ReceiptSheets.showReceiveByQrSheet(debtId)` and
// `ReceiptSheets.showStatementSheet(debtId)`.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ReceiptSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The debt is read from the debt cache; nothing opens for a debt the app has not seen.
    Q_INVOKABLE void showReceiveByQrSheet(const QString& debtId);
    Q_INVOKABLE void showStatementSheet(const QString& debtId);
};
