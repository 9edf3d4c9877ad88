/*
 * Pays a scanned code as soon as its page opens and turns the answer into display texts. The
 * screen model needs both a page and a container, which may arrive in either order; attachTo then
 * finds or creates the page's PayByQrAttempt and starts it if nobody has. The attempt holds the
 * result or the error, and its changed signal is passed on by the model, whose getters rebuild
 * their texts from it on each read. Those texts come from two free functions that depend on no
 * screen.
 */
#include "app/features/debt_detail/presentation/payment_qr/pay_by_qr_screen.h"

#include "app/core/debts/application/celebrations.h"
#include "app/core/debts/application/debt_actions.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/money/amount_words.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "framework/async/detach.h"
#include "framework/ui/after_next_frame.h"
#include "framework/ui/page_context.h"

// An exception_ptr can't be inspected directly, so it is rethrown here to reach the ApiException
// and its code.
PayFailureView payFailureView(std::exception_ptr error, const AppLocalizations& l) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ApiException& e) {
        const QString code = e.code();
        if (code == QLatin1String("PAYMENT_QR_NOT_FOR_YOU"))
            return {true, Icon::text(Icon::AlertOutline), l.receiptsTexts().paymentQrNotForYou(),
                    l.receiptsTexts().paymentQrNothingRecorded(), false};
        if (code == QLatin1String("PAYMENT_QR_EXPIRED"))
            return {true, Icon::text(Icon::ClockOutline), l.receiptsTexts().paymentQrExpiredTitle(),
                    l.receiptsTexts().paymentQrAskNew(), false};
        if (code == QLatin1String("PAYMENT_QR_USED"))
            return {true, Icon::text(Icon::Check), l.receiptsTexts().paymentQrUsedTitle(),
                    l.receiptsTexts().paymentQrNothingRecorded(), false};
        if (code == QLatin1String("PAYMENT_QR_NOT_FOUND"))
            return {true, Icon::text(Icon::Qrcode), l.receiptsTexts().scanNotKivora(),
                    l.receiptsTexts().paymentQrNothingRecorded(), false};
    } catch (...) {}
    // Reached by a null error, an ApiException with another code and any other exception type;
    // known stays false for all of them.
    const ErrorStateText text = errorStateText(error, l);
    return {false, QString(), text.title, text.message, text.offline};
}

PaidByQrContent paidByQrContent(const PaidByQr& paid, const AppLocalizations& l, AppLanguage language) {
    PaidByQrContent c;
    const Entry& e = paid.entry;
    // The headline names the paid amount, or the entry's amount when none is given.
    c.headline = l.receiptsTexts().paidByQrTitle(spokenMoney(l, e.paidAmount.value_or(e.amount), language));
    if (e.discountAmount && e.discountAmount->amount > 0)
        c.discountLine = l.reportsTexts().discountLine(isolateLtr(e.discountAmount->display(language)));
    // The debt's status decides, not the remaining amount: a settled debt gets the paid-off line
    // and its balance is not read.
    c.settled = paid.debt.status == DebtStatus::settled;
    c.balanceLine = c.settled ? l.receiptsTexts().paidByQrPaidOff()
                              : l.frameTexts().paidByQrLeft(spokenMoney(l, paid.debt.balance.remaining, language));
    c.toName = e.toUser.name;
    c.toBusiness = e.toUser.isBusiness();
    c.to = l.frameTexts().paidByQrTo(e.toUser.name);
    c.debtTitle = isolate(paid.debt.title);
    return c;
}

PayByQrAttempt::PayByQrAttempt(QString token, QObject* page) : QObject(page), token_(std::move(token)) {}

// Matching on the token lets a second view of the page share the attempt, while another token on
// the same page gets its own. Only direct children are searched, so attempts of nested objects are
// left alone.
PayByQrAttempt* PayByQrAttempt::of(QObject* page, const QString& token) {
    if (!page) return nullptr;
    for (auto* a : page->findChildren<PayByQrAttempt*>(QString(), Qt::FindDirectChildrenOnly))
        if (a->token() == token) return a;
    return new PayByQrAttempt(token, page);
}

QCoro::Task<void> PayByQrAttempt::pay(fw::ProviderContainer* container) {
    // A failed attempt passes this check, since it leaves neither a result nor a running payment,
    // which is what makes a retry possible. A null container returns before started_ is set, so a
    // later attach can still begin the payment.
    if (running_ || result_ || !container) co_return;
    started_ = true;
    // Set before the first wait, so a call that arrives meanwhile is ignored instead of paying
    // twice.
    running_ = true;
    error_ = nullptr;
    emit changed();
    // The page owns this object and may delete it during the wait; no member may be touched until
    // the pointer has been checked.
    QPointer<PayByQrAttempt> alive = this;
    auto actions = container->read(debtActionsProvider);
    std::optional<PaidByQr> paid;
    std::exception_ptr failure;
    try {
        paid = co_await actions->payByQr(token_);
    } catch (...) { failure = std::current_exception(); }
    if (!alive) co_return;
    running_ = false;
    // Either the result or the error is set, as the old error was cleared at the start.
    if (paid) result_ = std::move(paid);
    else error_ = failure;
    emit changed();
}

PayByQrScreenModel::PayByQrScreenModel(QObject* parent) : L10nViewModel(parent) {
    // The texts are built in the current language on each read, so a language change has to
    // announce the outcome properties again.
    connect(this, &L10nViewModel::textsChanged, this, &PayByQrScreenModel::changed);
}

void PayByQrScreenModel::onPageSet() {
    if (fw::PageContext* p = page()) attachTo(p, p->state().param(QStringLiteral("token")).value_or(QString()));
}

// Repeats the attach when the page came first: that call stored the owner and token but stopped
// for lack of a container.
void PayByQrScreenModel::onContainerReady() {
    if (owner_) attachTo(owner_, token_);
}

void PayByQrScreenModel::attachTo(QObject* owner, const QString& token) {
    owner_ = owner;
    token_ = token;
    // An existing attempt ends the call here, so the signal is connected once and opening doesn't
    // pay again.
    if (attempt_ || !owner || !container()) return;
    attempt_ = PayByQrAttempt::of(owner, token);
    connect(attempt_, &PayByQrAttempt::changed, this, &PayByQrScreenModel::changed);
    // Opening the page pays; a second view of the same page only shows the outcome.
    if (!attempt_->started()) pay();
    emit changed();
}

// Paying is also the answer before an attempt exists. A retry clears the error, which moves the
// page from Failed back to Paying.
PayByQrScreenModel::Appearance PayByQrScreenModel::appearance() const {
    if (attempt_ && attempt_->result()) return Paid;
    if (attempt_ && attempt_->error()) return Failed;
    return Paying;
}

// Default, empty content until there is a result.
PaidByQrContent PayByQrScreenModel::content() const {
    if (!attempt_ || !attempt_->result()) return {};
    PaidByQrContent c = paidByQrContent(*attempt_->result(), l10n(), appLanguageFromCode(l10n().localeName()));
    c.headline = shaped(c.headline);
    c.discountLine = shaped(c.discountLine);
    c.balanceLine = shaped(c.balanceLine);
    return c;
}

PayFailureView PayByQrScreenModel::failure() const {
    if (!attempt_ || !attempt_->error()) return {};
    PayFailureView v = payFailureView(attempt_->error(), l10n());
    v.message = shaped(v.message);
    return v;
}

// Also reached from "Try again"; a repeated tap is harmless to the payment because the attempt
// ignores calls while it runs or after it succeeded.
void PayByQrScreenModel::pay() {
    if (!attempt_) return;
    fw::detach(attempt_->pay(container()), "[kivora.payments] pay by QR");
}

void PayByQrScreenModel::close() {
    if (!container()) return;
    // A page opened straight from a link may have nothing beneath it, so it goes home instead.
    fw::Router& router = read(routerProvider)->router();
    if (router.canPop()) router.pop();
    else router.go(QStringLiteral("/home"));
}

void PayByQrScreenModel::openReceipt() {
    if (container() && attempt_ && attempt_->result())
        read(routerProvider)->router().push(Routes::receipt(attempt_->result()->entry.id));
}

void PayByQrScreenModel::openDebt() {
    if (container() && attempt_ && attempt_->result()) {
        const Debt& debt = attempt_->result()->debt;
        // Hands over the debt from the payment's answer together with its path.
        read(routerProvider)->router().push(Routes::debt(debt.id), debt);
    }
}

void PayByQrScreenModel::share() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/share/cleared"));
}

void PayByQrScreenModel::paidViewShown(QQuickItem* view) {
    // The model may be destroyed before the next frame, so the callback holds a guarded pointer.
    QPointer<PayByQrScreenModel> alive = this;
    fw::afterNextFrame(view, [alive] {
        if (alive) alive->markCelebrated();
    });
}

void PayByQrScreenModel::markCelebrated() {
    // The mark is kept on the attempt, not on this model, so a second view of the page doesn't
    // repeat it.
    if (!container() || !attempt_ || !attempt_->result() || attempt_->seenMarked()) return;
    const Debt& debt = attempt_->result()->debt;
    // A payment that leaves something owed returns before anything is marked.
    if (debt.status != DebtStatus::settled) return;
    attempt_->setSeenMarked();
    read(celebratedDebtsProvider.notifier())->markSeen(debt.id);
}
