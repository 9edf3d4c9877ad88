#pragma once
// The one place that changes a debt wizard's state: the initial state of each mode, every input of the wizard's
// screens, the server-made installment schedule, single-row edits, the steps, and sending the result (a new debt
// or an edit through the debt actions, a reschedule as a change request). Amounts are minor units of the state's
// currency; the client computes nothing of a schedule itself.
#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/records/user.h"
#include "app/features/debt_wizard/domain/wizard_state.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class WizardController : public fw::Notifier<WizardState>, public std::enable_shared_from_this<WizardController> {
public:
    WizardController(fw::ProviderContainer& container, WizardArgs args, std::optional<User> user);

    // The state a wizard opens with: the user's display currency and salary day (dinars and day 1 when nobody
    // is signed in).
    static WizardState initialState(const WizardArgs& args, const std::optional<User>& user);

    const WizardArgs& args() const { return args_; }

    // Setters: each sets touched; those that feed the schedule make its rows stale.
    WizardState setType(DebtType type);
    WizardState setFriend(PublicUser friend_);
    void setCurrency(Currency currency);
    WizardState setAmountText(QString text);
    WizardState setTitle(QString text);
    WizardState setNote(QString text);
    WizardState setDueDate(QDate date);
    WizardState setDownText(QString text);
    WizardState setCount(qint64 count);
    WizardState setFrequency(Frequency frequency);
    WizardState setFirstDueDate(QDate date);
    // With a day: monthly on that day from its next occurrence after `from`; without: the salary day cleared.
    WizardState setEverySalaryDay(std::optional<qint64> day, QDate from);
    WizardState setRoundTo(std::optional<qint64> step);

    // Asks the server for the rows of the current inputs (needs an amount and a first due date). An answer for
    // inputs that changed meanwhile is stored as stale. A failure reaches the caller and changes nothing.
    QCoro::Task<void> generateSchedule();
    void updateRow(qsizetype index, std::optional<qint64> amount = std::nullopt,
                   std::optional<QDate> dueDate = std::nullopt);
    WizardState showServerDifference(Money difference);

    void goTo(WizardStep step);
    bool next();
    bool back();

    // An edit sends attachmentIds; a creation the photos (through the outbox). The form's photo queue is marked
    // sent on SentNow and on Queued.
    QCoro::Task<Outboxed> submit(std::optional<QStringList> attachmentIds = std::nullopt,
                                 QList<OutboxPhotoInput> photos = {});
    // Needs rows.
    QCoro::Task<ChangeRequest> requestReschedule();
    qint64 userSalaryDay() const;

    // The edit of an installment debt reads its installments after the build; their rows replace the state's.
    static QCoro::Task<void> loadInstallments(std::weak_ptr<WizardController> self, fw::ProviderContainer* container,
                                              QString debtId);

    // The photo queue key of this wizard: "debt-new", or "debt-edit:<id>".
    QString photoQueueKey() const;

private:
    // A schedule input changed: rows become stale, and an answer already on its way is for older inputs.
    void staleInputs(WizardState& s);
    WizardState apply(WizardState next);

    fw::ProviderContainer* container_;
    WizardArgs args_;
    std::optional<User> user_;
    quint64 inputsGeneration_ = 0;
};

// One controller per open wizard screen; equal keys share one, dropped when no screen watches it.
extern const fw::NotifierFamily<WizardArgs, WizardController> wizardProvider;
