#pragma once
// What the printed-looking receipt shows, block by block, as texts ready to draw; and the dashed divider's dashes.
#include "app/core/l10n/app_language.h"
#include "app/features/receipts/domain/receipt_models.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

struct ReceiptRow {
    Q_GADGET
    QML_VALUE_TYPE(receiptRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool bold MEMBER bold FINAL)
public:
    QString label, value;
    bool bold = false;
    bool operator==(const ReceiptRow&) const = default;
};

struct ReceiptPaperContent {
    Q_GADGET
    QML_VALUE_TYPE(receiptPaperContent)
    Q_PROPERTY(QString heading MEMBER heading FINAL)
    Q_PROPERTY(QString number MEMBER number FINAL)
    Q_PROPERTY(QString qrPayload MEMBER qrPayload FINAL)
    Q_PROPERTY(QString amendedPill MEMBER amendedPill FINAL)
    Q_PROPERTY(QString amountLabel MEMBER amountLabel FINAL)
    // Minor units, as MoneyText takes them.
    Q_PROPERTY(double amount READ amountMinor FINAL)
    Q_PROPERTY(QString currency READ currencyCode FINAL)
    Q_PROPERTY(QString discountLine MEMBER discountLine FINAL)
    Q_PROPERTY(int rowCount READ rowCount FINAL)
    Q_PROPERTY(QString allocationCaption MEMBER allocationCaption FINAL)
    Q_PROPERTY(int allocationCount READ allocationCount FINAL)
    Q_PROPERTY(QString footer MEMBER footer FINAL)
public:
    QString heading;  // block 1
    QString number;   // left to right, not shaped
    QString qrPayload;
    QString amendedPill;  // block 2; empty: none
    QString amountLabel;  // block 4
    Money amount;
    QString discountLine;       // empty: none
    QList<ReceiptRow> rows;     // block 6, the note (block 8) after them
    QString allocationCaption;  // block 7; empty without allocations
    QList<ReceiptRow> allocations;
    QString footer;

    double amountMinor() const { return double(amount.amount); }
    QString currencyCode() const;
    int rowCount() const { return int(rows.size()); }
    int allocationCount() const { return int(allocations.size()); }
    Q_INVOKABLE ReceiptRow row(int index) const {
        return index >= 0 && index < rows.size() ? rows[index] : ReceiptRow();
    }
    Q_INVOKABLE ReceiptRow allocation(int index) const {
        return index >= 0 && index < allocations.size() ? allocations[index] : ReceiptRow();
    }
    bool operator==(const ReceiptPaperContent&) const = default;
};

// The note, when present and not empty, is the last of `rows`.
ReceiptPaperContent receiptPaperContent(const Receipt& receipt, const AppLocalizations& catalog, AppLanguage language);

// floor(width / 8), none under 8.
int dashCount(qreal width);

class ReceiptRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE int dashCount(qreal width) const { return ::dashCount(width); }
};
