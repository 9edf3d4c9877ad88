#pragma once
// A transfer on both sides: the sentence of who will owe whom, the review screen of the person offered the debt
// (accept or reject), and the card of the requesting side on the debt's page.
#include "app/core/debts/domain/transfer_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// Open for an answer: pending, and its debt not yet the user's (no id).
bool transferAnswerable(const DebtTransfer& transfer);

// "/debt-transfers/:id": the provider's transfer, else the one the navigation brought.
class TransferReviewScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(bool answerable READ answerable NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString requesterName READ requesterName NOTIFY changed FINAL)
    Q_PROPERTY(QString requesterAvatar READ requesterAvatar NOTIFY changed FINAL)
    Q_PROPERTY(bool requesterBusiness READ requesterBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QString debtType READ debtType NOTIFY changed FINAL)
    Q_PROPERTY(QString debtTitle READ debtTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString reference READ reference NOTIFY changed FINAL)
    Q_PROPERTY(double amount READ amount NOTIFY changed FINAL)
    Q_PROPERTY(QString currency READ currency NOTIFY changed FINAL)
    // "theyOweMe", "iOweThem" or "settledUp": the amount's colour.
    Q_PROPERTY(QString direction READ direction NOTIFY changed FINAL)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
public:
    enum Appearance { Empty, Failed, Shown };
    Q_ENUM(Appearance)

    explicit TransferReviewScreenModel(QObject* parent = nullptr);

    std::optional<DebtTransfer> shown() const;
    Appearance appearance() const;
    QString errorTitle() const;
    QString errorMessage() const;
    bool errorOffline() const;
    bool answerable() const;
    bool busy() const { return busy_; }
    QString requesterName() const;
    QString requesterAvatar() const;
    bool requesterBusiness() const;
    QString body() const;
    QString debtType() const;
    QString debtTitle() const;
    QString reference() const;
    double amount() const;
    QString currency() const;
    QString direction() const;
    QString sentence() const;
    QString note() const;

    // The transfer's id and the record the navigation brought, if any.
    void setTransfer(const QString& id, std::optional<DebtTransfer> given = std::nullopt);
    Q_INVOKABLE void retry();
    // Fetches the transfer again; ends when it has arrived (or failed).
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE QCoro::QmlTask accept();
    Q_INVOKABLE QCoro::QmlTask reject();

signals:
    void changed();

protected:
    void onPageSet() override;
    void onContainerReady() override;

private:
    QCoro::Task<void> refreshTask();
    QCoro::Task<void> acceptTask();
    QCoro::Task<void> rejectTask();
    void follow();

    QString id_;
    std::optional<DebtTransfer> given_;
    bool following_ = false;
    bool busy_ = false;
};

// The requesting side's card while the debt's transfer waits: who must accept, the link for somebody not on
// Kivora, and the command that withdraws the move.
class TransferCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant debt READ debtValue WRITE setDebtValue NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed FINAL)
public:
    explicit TransferCardModel(QObject* parent = nullptr);

    void setDebt(std::optional<Debt> debt);
    QVariant debtValue() const;
    void setDebtValue(const QVariant& value);
    bool shown() const;
    QString title() const;
    QString body() const;
    bool canShare() const;
    std::optional<QString> shareText() const;

    Q_INVOKABLE QCoro::QmlTask cancelMove();
    Q_INVOKABLE QCoro::QmlTask shareLink();

signals:
    void changed();

private:
    QCoro::Task<void> cancelTask();
    QCoro::Task<void> shareTask();

    std::optional<Debt> debt_;
};
