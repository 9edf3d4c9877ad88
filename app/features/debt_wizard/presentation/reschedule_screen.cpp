/*
 * Runs the wizard in reschedule mode for one existing debt and sends the new schedule as a
 * request. Opening, state and the `leave` callback come from the base model, while sending and
 * closing have their own coroutines and their own `sending` flag, apart from the base's busy
 * state. As in the base, the coroutines check a QPointer after a wait before they touch the
 * screen.
 */
#include "app/features/debt_wizard/presentation/reschedule_screen.h"

#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QPointer>

RescheduleScreenModel::RescheduleScreenModel(QObject* parent) : CreateDebtScreenModel(parent) {}

void RescheduleScreenModel::setDebt(Debt debt) {
    // Both ways in, the page's record and a direct call, end here, and the wizard opens as soon as
    // there is a container.
    setArgs(WizardArgs{WizardMode::reschedule, std::nullopt, std::move(debt)});
}

void RescheduleScreenModel::onPageSet() {
    // The route opens this screen only with the debt; anything else leaves the wizard unopened.
    if (const Debt* d = record<Debt>()) setDebt(*d);
}

QString RescheduleScreenModel::screenTitle() const { return l10n().wizardTexts().moreReschedule(); }

QString RescheduleScreenModel::agreementNote() const {
    return args().debt ? l10n().entriesTexts().crNeedsAgreement(isolate(args().debt->otherParty.name)) : QString();
}

// ready() is asked first, because before opening state() is only a default one and its schedule
// says nothing about this debt.
bool RescheduleScreenModel::canSend() const { return ready() && !state().scheduleIssue(baghdadToday()); }

bool RescheduleScreenModel::hasSchedule() const { return state().schedule.has_value(); }

void RescheduleScreenModel::setSending(bool sending) {
    if (sending == sending_) return;
    sending_ = sending;
    emit changed();
}

QCoro::QmlTask RescheduleScreenModel::sendRequest() { return sendTask(); }

// Separate from the base's private function of the same name: neither is virtual, so sendRequest()
// runs this one and the inherited send() runs the other.
QCoro::Task<void> RescheduleScreenModel::sendTask() {
    fw::ProviderContainer* c = container();
    const auto controller = this->controller();
    if (sending_ || !canSend() || !c || !controller || !args().debt) co_return;
    QPointer<RescheduleScreenModel> self = this;
    const auto l10n = catalog();
    // Copied before the wait, for the toast after it.
    const QString name = args().debt->otherParty.name;
    // The controller stays while the request is in flight, also when the screen closes meanwhile.
    fw::Subscription hold = c->listen(wizardProvider(args()), [](const auto&, const auto&) {});
    setSending(true);
    std::optional<ApiException> refusal;
    try {
        co_await controller->requestReschedule();
    } catch (const ApiException& e) { refusal = e; } catch (...) {
        if (self) self->setSending(false);
        throw;
    }
    if (!self) co_return;
    if (!refusal) {
        Toast::success(self, l10n->wizardTexts().crSent(isolate(name)));
        self->setSending(false);
        if (self->leave) self->leave();
        co_return;
    }
    playHaptic(self, fw::HapticKind::heavy);
    if (classifyDebtError(*refusal) == DebtErrorKind::scheduleMismatch) {
        std::optional<Money> difference;
        try {
            difference = metaMoney(*refusal, QStringLiteral("difference"));
        } catch (const std::exception&) {}
        // The screen stays open with the server's difference handed to the wizard, so the rows can
        // be corrected and sent again.
        if (difference) controller->showServerDifference(*difference);
    } else {
        co_await presentDebtError(self, *refusal);
    }
    // presentDebtError() waits, so the screen has to be checked once more.
    if (self) self->setSending(false);
}

QCoro::QmlTask RescheduleScreenModel::close() { return closeTask(); }

// There are no steps to walk back through here, so this goes straight to leaving and asks only
// when something was changed.
QCoro::Task<void> RescheduleScreenModel::closeTask() {
    QPointer<RescheduleScreenModel> self = this;
    if (state().isDirty()) {
        const auto l10n = catalog();
        const bool discard =
            co_await confirmSheet(this, l10n->wizardTexts().discardChangesTitle(),
                                  l10n->wizardTexts().discardDebtBody(), l10n->wizardTexts().actionDiscard(), true);
        if (!self || !discard) co_return;
    }
    if (leave) leave();
}

bool RescheduleScreenModel::guardPop() {
    fw::detach(closeTask(), "[kivora.debts] reschedule close");
    // The pop is refused at once; closeTask() calls `leave` later if the user agrees.
    return false;
}
