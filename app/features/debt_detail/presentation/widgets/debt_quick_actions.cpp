/*
 * Builds the buttons of a debt's action bar and its quick actions, and runs the one that is
 * tapped. Permissions decide which actions exist; each is then identified by the text from nameOf,
 * which the trigger methods compare to choose what to start. The bar model stores its buttons and
 * rebuilds them when the debt or the language changes, while the quick actions model computes its
 * views on each read. The bar detaches its sheets and dialogs, whereas the quick actions return a
 * task to the caller.
 */
#include "app/features/debt_detail/presentation/widgets/debt_quick_actions.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/promise_card.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

#include <QPointer>

namespace {

// A task that finishes at once, so trigger can return something awaitable on paths with no work to
// wait for.
QCoro::Task<void> nothing() { co_return; }

// The glyph is used when the button stands alone in the bar; reject has none.
QString barGlyph(DebtAction action) {
    switch (action) {
    case DebtAction::accept: return Icon::text(Icon::Check);
    case DebtAction::reject: return {};
    case DebtAction::cancel: return Icon::text(Icon::Cancel);
    case DebtAction::edit: return Icon::text(Icon::PencilOutline);
    case DebtAction::addCharge: return Icon::text(Icon::PlusCircleOutline);
    case DebtAction::recordPayment: return Icon::text(Icon::Cash);
    }
    return {};
}

QString barLabel(const AppLocalizations& l10n, DebtAction action) {
    switch (action) {
    case DebtAction::accept: return l10n.receiptsTexts().actionAccept();
    case DebtAction::reject: return l10n.entriesTexts().actionReject();
    case DebtAction::cancel: return l10n.entriesTexts().cancelDebtAction();
    case DebtAction::edit: return l10n.detailTexts().moreEditDebt();
    case DebtAction::addCharge: return l10n.entriesTexts().addChargeAction();
    case DebtAction::recordPayment: return l10n.entriesTexts().recordPaymentAction();
    }
    return {};
}

}  // namespace

// These names are keys, not display text: DebtActionBarModel::trigger compares them literally, so
// a name changed here must change there too.
QString nameOf(DebtAction action) {
    switch (action) {
    case DebtAction::reject: return QStringLiteral("reject");
    case DebtAction::accept: return QStringLiteral("accept");
    case DebtAction::cancel: return QStringLiteral("cancel");
    case DebtAction::edit: return QStringLiteral("edit");
    case DebtAction::addCharge: return QStringLiteral("addCharge");
    case DebtAction::recordPayment: return QStringLiteral("recordPayment");
    }
    return {};
}

QString nameOf(QuickDebtAction action) {
    switch (action) {
    case QuickDebtAction::receiveByQr: return QStringLiteral("receiveByQr");
    case QuickDebtAction::remind: return QStringLiteral("remind");
    case QuickDebtAction::promise: return QStringLiteral("promise");
    }
    return {};
}

QList<BarButton> actionBarButtons(const AppLocalizations& l10n, const std::optional<DebtPermissions>& permissions) {
    const QList<DebtAction> actions = allowedDebtActions(permissions);
    QList<BarButton> buttons;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const DebtAction a = actions[i];
        const bool last = i == actions.size() - 1;
        // A lone button gets a glyph, several get text only. The last flag is set on the final
        // button unless it cancels: for reject then accept, accept has it; for a single cancel, no
        // button does.
        buttons.append({nameOf(a), barLabel(l10n, a), actions.size() == 1 ? barGlyph(a) : QString(),
                        last && a != DebtAction::cancel});
    }
    return buttons;
}

// The time and the running flag come in as arguments, so the result depends on no clock or model.
// A running action disables all the quick actions, but just the reminder shows as busy.
QList<QuickActionView> quickActionViews(const AppLocalizations& l10n, const Debt& debt, fw::Instant now, bool running,
                                        const std::function<QString(const QString&)>& shape) {
    QList<QuickActionView> views;
    for (QuickDebtAction a : quickDebtActions(debt.permissions, debt.promise)) {
        QuickActionView v;
        v.action = nameOf(a);
        switch (a) {
        case QuickDebtAction::receiveByQr:
            v.label = l10n.receiptsTexts().receiveByQrAction();
            v.glyph = Icon::text(Icon::Qrcode);
            v.enabled = !running;
            break;
        case QuickDebtAction::remind: {
            v.label = l10n.detailTexts().remindAction(isolate(debt.otherParty.name));
            v.glyph = Icon::text(Icon::BellRing);
            const auto wait = remindWaitUntil(debt.permissions, now);
            v.enabled = !running && !wait;
            v.busy = running;
            // While the wait lasts, the caption names the Baghdad day it ends. The ISO date is
            // isolated left to right so its parts keep their order inside right-to-left text.
            if (wait) v.caption = l10n.detailTexts().remindAgainOn(shape(isolateLtr(isoDate(baghdadDate(*wait)))));
            break;
        }
        case QuickDebtAction::promise:
            v.label = l10n.detailTexts().promiseAction();
            v.glyph = Icon::text(Icon::CalendarClock);
            v.enabled = !running;
            break;
        }
        views.append(v);
    }
    return views;
}

DebtActionBarModel::DebtActionBarModel(QObject* parent) : L10nViewModel(parent) {
    // The labels are stored in the buttons, so a language change has to rebuild them from the
    // current debt.
    connect(this, &L10nViewModel::textsChanged, this, [this] { setDebt(debt_); });
}

void DebtActionBarModel::setDebt(std::optional<Debt> loaded) {
    debt_ = std::move(loaded);
    buttons_ = debt_ ? actionBarButtons(l10n(), debt_->permissions) : QList<BarButton>();
    emit changed();
}

BarButton DebtActionBarModel::button(int index) const {
    // An index outside the list gives an empty button, which covers a view that still asks for one
    // after the list has shrunk.
    return index >= 0 && index < buttons_.size() ? buttons_[index] : BarButton();
}

void DebtActionBarModel::trigger(int index) {
    if (!debt_ || index < 0 || index >= buttons_.size()) return;
    const QString action = buttons_[index].action;
    // The action works on its own copy, so a setDebt that arrives while it runs does not change
    // the debt it was started for.
    const Debt debt = *debt_;
    if (action == QStringLiteral("accept") || action == QStringLiteral("reject")) {
        // The screen's bar presents the outcome: it lives as long as the page.
        fw::detach(answerDebt(this, action == QStringLiteral("accept"), debt), "[kivora.debts] answer debt");
    } else if (action == QStringLiteral("cancel")) {
        fw::detach(cancelDebt(this, debt), "[kivora.debts] cancel debt");
    } else if (action == QStringLiteral("edit")) {
        if (container()) read(routerProvider)->router().push(Routes::editDebt(debt.id), debt);
    } else if (action == QStringLiteral("addCharge") || action == QStringLiteral("recordPayment")) {
        const EntryKind kind = action == QStringLiteral("addCharge") ? EntryKind::charge : EntryKind::payment;
        fw::detach(
            [](QPointer<DebtActionBarModel> self, Debt d, EntryKind k) -> QCoro::Task<void> {
                // The lambda captures nothing and takes its values as parameters, which live in
                // the coroutine frame; captures would be gone with the temporary lambda after the
                // first suspension. The outcome of the sheet is not used here.
                if (self) co_await showRecordEntrySheet(self, d, k);
            }(this, debt, kind),
            "[kivora.debts] entry sheet");
    }
}

DebtQuickActionsModel::DebtQuickActionsModel(QObject* parent) : L10nViewModel(parent) {
    // No rebuild is needed: the views are computed when read, so announcing the change is enough.
    connect(this, &L10nViewModel::textsChanged, this, &DebtQuickActionsModel::changed);
}

void DebtQuickActionsModel::setDebt(std::optional<Debt> debt) {
    debt_ = std::move(debt);
    emit changed();
}

QList<QuickActionView> DebtQuickActionsModel::views() const {
    if (!debt_) return {};
    // The clock is read on each call, so a reminder whose wait has ended becomes enabled at the
    // next read.
    return quickActionViews(l10n(), *debt_, AppClock::now(), running_, [this](const QString& t) { return shaped(t); });
}

int DebtQuickActionsModel::count() const { return int(views().size()); }

QuickActionView DebtQuickActionsModel::action(int index) const {
    const auto v = views();
    return index >= 0 && index < v.size() ? v[index] : QuickActionView();
}

QCoro::QmlTask DebtQuickActionsModel::trigger(int index) {
    // The view is computed afresh at the tap, so a wait or a running reminder that began after the
    // last drawing still blocks it.
    const QuickActionView v = action(index);
    if (!debt_ || !v.enabled) return nothing();
    if (v.action == QStringLiteral("remind")) return remind(*debt_);
    // The receipts feature's sheet opens from the view.
    if (v.action == QStringLiteral("receiveByQr")) emit receiveByQrRequested(debt_->id);
    if (v.action == QStringLiteral("promise")) return showPromiseSheet(this, *debt_);
    return nothing();
}

// Takes the debt by value because setDebt may replace the model's own while the request is under
// way.
QCoro::Task<void> DebtQuickActionsModel::remind(Debt debt) {
    QPointer<DebtQuickActionsModel> alive = this;
    // Set before the first suspension, so a second tap finds the actions disabled and sends no
    // second reminder.
    running_ = true;
    emit changed();
    auto actions = read(debtActionsProvider);
    const QString name = isolate(debt.otherParty.name);
    try {
        co_await actions->remind(debt);
        if (alive) Toast::success(alive, alive->l10n().detailTexts().reminderSentToast(name));
    } catch (...) {
        if (alive) Toast::failure(alive, std::current_exception());
    }
    // The model may have been destroyed during the wait, so its members are touched only after
    // this check. Success and failure both get here, which enables the actions again either way.
    if (!alive) co_return;
    running_ = false;
    emit changed();
}
