#pragma once
// A new schedule for what is left of an installment debt at "/debts/:id/reschedule": the wizard's schedule step
// in its reschedule mode, sent as a change request that the other party accepts or rejects.
//   RescheduleScreen { }   (the route hands the debt through `page`)
#include "app/features/debt_wizard/presentation/create_debt_screen.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

class RescheduleScreenModel : public CreateDebtScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString agreementNote READ agreementNote NOTIFY changed FINAL)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed FINAL)
    Q_PROPERTY(bool sending READ sending NOTIFY changed FINAL)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY changed FINAL)
public:
    explicit RescheduleScreenModel(QObject* parent = nullptr);

    // Without a page (tests, fixtures).
    void setDebt(Debt debt);

    QString screenTitle() const;
    QString agreementNote() const;
    // No schedule problem with the Baghdad today.
    bool canSend() const;
    bool sending() const { return sending_; }
    bool hasSchedule() const;

    Q_INVOKABLE QCoro::QmlTask sendRequest();
    // Leaves, asking first when something was changed.
    Q_INVOKABLE QCoro::QmlTask close();
    // The page's guard: every pop that is not the screen's own runs close() and keeps the page.
    Q_INVOKABLE bool guardPop();

protected:
    void onPageSet() override;

private:
    QCoro::Task<void> sendTask();
    QCoro::Task<void> closeTask();
    void setSending(bool sending);

    bool sending_ = false;
};
