#pragma once
// The creditor's sheet that asks for a one-time payment code: the amount (the remaining balance at first), an
// optional discount, the chips of the debt, and "Show QR", which closes the sheet and opens the code's page. The
// debt is the one the sheet was opened with; it is never reloaded while the sheet is open.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/amount_field.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ReceiveByQrSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showReceiveByQrSheet")
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(QString hintName READ hintName CONSTANT FINAL)
    Q_PROPERTY(bool hintBusiness READ hintBusiness CONSTANT FINAL)
    Q_PROPERTY(AmountFieldModel* amount READ amount CONSTANT FINAL)
    Q_PROPERTY(AmountFieldModel* discount READ discount CONSTANT FINAL)
    Q_PROPERTY(bool discountShown READ discountShown NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    // The chips' labels in order; "Close with discount" is apart (closeChipShown).
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed FINAL)
    Q_PROPERTY(bool closeChipShown READ closeChipShown NOTIFY changed FINAL)
public:
    explicit ReceiveByQrSheetModel(Debt debt, QObject* parent = nullptr);

    // What the sheet derives at each use.
    qint64 left() const;
    qint64 paidMinor() const;
    qint64 discountMinor() const;

    QString hint() const;
    QString hintName() const { return debt_.otherParty.name; }
    bool hintBusiness() const { return debt_.otherParty.isBusiness(); }
    AmountFieldModel* amount() const { return amount_; }
    AmountFieldModel* discount() const { return discount_; }
    bool discountShown() const { return discountShown_; }
    bool busy() const { return busy_; }
    QStringList chips() const;
    bool closeChipShown() const { return discountShown_ && left() - paidMinor() > 0; }
    std::optional<QString> serverMax() const { return serverMax_; }

    std::optional<QString> amountError() const;
    std::optional<QString> discountError() const;

    Q_INVOKABLE void use(int chip);
    Q_INVOKABLE void closeWithDiscount();
    Q_INVOKABLE void showDiscount();
    Q_INVOKABLE void removeDiscount();
    // Checks both shown fields and asks for the code; ignored while one is asked for.
    Q_INVOKABLE QCoro::QmlTask show();
    // The sheet went (closed by the user or by a code): a request still running then changes nothing.
    void markClosed() { closed_ = true; }

signals:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> showTask();
    void setServerMax(std::optional<QString> message);
    void rebuild();
    QString money(qint64 minor) const;

    Debt debt_;
    AmountFieldModel* amount_;
    AmountFieldModel* discount_;
    bool discountShown_ = false;
    bool busy_ = false;
    bool closed_ = false;
    std::optional<QString> serverMax_;
};

// Opens the sheet for the debt through the shared sheet opener; ends when it closes.
QCoro::Task<void> openReceiveByQrSheet(QObject* context, Debt debt);
QUrl receiveByQrSheetUrl();
