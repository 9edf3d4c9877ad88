/*
 * Keeps a payment code on show: it redraws the time left, asks the repository for the code's
 * status and reacts when the code stops waiting. The code and the container may arrive in either
 * order, and start() needs both before it raises the brightness and starts the two timers. Each
 * tick emits changed, so the view rereads the properties that depend on the clock. checkTask()
 * replaces code_ with the answer, and an answer that no longer waits stops both timers. A used
 * code also refreshes the debt and gives the brightness back.
 */
#include "app/features/debt_detail/presentation/payment_qr/payment_qr_screen.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/platform_services.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

#include <QDebug>
#include <QPointer>

namespace {

// Stands for the time inside the sentence while it is cut around it.
const QChar kTimeMark(0xE000);

}  // namespace

PaymentQrStatus shownPaymentQrStatus(const PaymentQrCode& code, fw::Instant now) {
    // The stored status stays waiting after the time runs out until an answer changes it, so
    // expiry is worked out here. Zero left already counts as expired; a used code stays used
    // whatever the time.
    if (code.status == PaymentQrStatus::waiting && code.remaining(now).count() <= 0) return PaymentQrStatus::expired;
    return code.status;
}

QString paymentQrTimeLeft(fw::Instant::Duration left) {
    // Fractions of a second are cut off and a negative time becomes 0: 3905.9 seconds give 65:05,
    // and -3 seconds give 00:00.
    const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
    const QString text =
        QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return isolateLtr(text);
}

BrightnessHold::BrightnessHold(std::shared_ptr<BrightnessControl> control) : control_(std::move(control)) {}

void BrightnessHold::raise() {
    if (!control_ || raised_) return;
    // Set before the task starts, so a restore() called right after this finds something to wait
    // for.
    raised_.emplace();
    auto control = control_;
    auto done = *raised_;
    // The task gets the control and the completer as parameters, which live in the coroutine's own
    // frame, so it can finish after this object is gone.
    fw::detach(
        [](std::shared_ptr<BrightnessControl> c, fw::Completer<bool> d) -> QCoro::Task<void> {
            try {
                co_await c->raise();
            } catch (...) {
                qDebug().noquote() << "[kivora.payments] brightness not raised:"
                                   << fw::describe(std::current_exception());
            }
            // Completed after a failed raise too, otherwise restore() would wait for ever.
            d.complete(true);
        }(control, done),
        "[kivora.payments] brightness");
}

void BrightnessHold::restore() {
    if (!control_) return;
    std::optional<fw::Completer<bool>> raising = raised_;
    fw::detach(
        [](std::shared_ptr<BrightnessControl> c, std::optional<fw::Completer<bool>> r) -> QCoro::Task<void> {
            // Empty when raise() never ran; the control is then restored without waiting.
            if (r) co_await r->wait();
            co_await c->restore();  // a failure is logged by detach
        }(control_, raising),
        "[kivora.payments] brightness");
}

PaymentQrScreenModel::PaymentQrScreenModel(QObject* parent) : L10nViewModel(parent) {
    countdown_.setInterval(1000);
    poll_.setInterval(2000);
    connect(&countdown_, &fw::AppTimer::timeout, this, &PaymentQrScreenModel::tick);
    connect(&poll_, &fw::AppTimer::timeout, this, &PaymentQrScreenModel::check);
    connect(this, &L10nViewModel::textsChanged, this, &PaymentQrScreenModel::changed);
}

PaymentQrScreenModel::~PaymentQrScreenModel() {
    stop();
    if (brightness_) brightness_->restore();
}

void PaymentQrScreenModel::onPageSet() {
    if (const PaymentQrCode* passed = record<PaymentQrCode>()) open(*passed);
}

void PaymentQrScreenModel::open(const PaymentQrCode& code) {
    // The record the page was opened with, once: later answers never change the drawn address.
    if (code_) return;
    code_ = code;
    url_ = code.url.value_or(QString());
    start();
    emit changed();
}

void PaymentQrScreenModel::onContainerReady() { start(); }

void PaymentQrScreenModel::start() {
    // Called from open() and onContainerReady(); whichever comes second gets past this test, and
    // started_ keeps a later call from raising and starting again.
    if (started_ || !code_ || !container()) return;
    started_ = true;
    brightness_ = std::make_unique<BrightnessHold>(read(brightnessControlProvider));
    brightness_->raise();
    countdown_.start();
    poll_.start();
}

void PaymentQrScreenModel::stop() {
    countdown_.stop();
    poll_.stop();
}

void PaymentQrScreenModel::tick() {
    emit changed();
    // Asks as soon as the time runs out instead of waiting for the next poll, and again at each
    // tick while code_ still reads waiting, for example offline.
    if (code_ && code_->status == PaymentQrStatus::waiting && code_->remaining(AppClock::now()).count() <= 0) check();
}

void PaymentQrScreenModel::check() { fw::detach(checkTask(), "[kivora.payments] payment code status"); }

QCoro::Task<void> PaymentQrScreenModel::checkTask() {
    // checking_ drops a call made while a request runs, as both timers can ask at nearly the same
    // moment.
    if (checking_ || !code_ || code_->status != PaymentQrStatus::waiting || !container()) co_return;
    checking_ = true;
    QPointer<PaymentQrScreenModel> alive = this;
    auto repo = read(debtsRepositoryProvider);
    std::optional<PaymentQrCode> answer;
    try {
        answer = co_await repo->paymentQr(code_->id);
    } catch (...) {
        // Offline or refused: the next tick asks again.
        qDebug().noquote() << "[kivora.payments] payment code not checked:" << fw::describe(std::current_exception());
    }
    if (!alive) co_return;
    // Cleared before the test for an answer, so a failed request does not block the next one.
    checking_ = false;
    if (!answer) co_return;
    code_ = *answer;
    if (answer->status != PaymentQrStatus::waiting) stop();
    if (answer->status == PaymentQrStatus::used) {
        read(debtActionsProvider)->refreshAll(answer->debt.id);
        if (brightness_) brightness_->restore();
    }
    emit changed();
}

PaymentQrScreenModel::Status PaymentQrScreenModel::status() const {
    // A page that has no code yet, or was opened without its record, reads expired.
    if (!code_) return Expired;
    switch (shownPaymentQrStatus(*code_, AppClock::now())) {
    case PaymentQrStatus::waiting: return Waiting;
    case PaymentQrStatus::used: return Used;
    case PaymentQrStatus::expired: return Expired;
    }
    return Expired;
}

double PaymentQrScreenModel::amount() const { return code_ ? double(code_->amount.amount) : 0; }

QString PaymentQrScreenModel::currency() const { return code_ ? code_->amount.currency.code() : QString(); }

QString PaymentQrScreenModel::discountLine() const {
    if (!code_ || !code_->hasDiscount()) return {};
    const AppLanguage language = appLanguageFromCode(l10n().localeName());
    return shaped(l10n().reportsTexts().discountLine(isolateLtr(code_->discount().display(language))));
}

QString PaymentQrScreenModel::waiting() const {
    return code_ ? l10n().receiptsTexts().paymentQrWaiting(code_->payer.name) : QString();
}

QString PaymentQrScreenModel::payerName() const { return code_ ? code_->payer.name : QString(); }

bool PaymentQrScreenModel::payerBusiness() const { return code_ && code_->payer.isBusiness(); }

QString PaymentQrScreenModel::debtTitle() const { return code_ ? isolate(code_->debt.title) : QString(); }

QString PaymentQrScreenModel::timeLeft() const {
    if (!code_) return {};
    return shaped(l10n().receiptsTexts().paymentQrTimeLeft(paymentQrTimeLeft(code_->remaining(AppClock::now()))));
}

QString PaymentQrScreenModel::timeBefore() const {
    const QString whole = l10n().receiptsTexts().paymentQrTimeLeft(kTimeMark);
    // With the mark at index 10 the first 10 characters are kept, and timeAfter() starts at 11. A
    // sentence without the mark gives -1, raised to 0 here, so both parts are empty.
    return shaped(whole.left(std::max<qsizetype>(0, whole.indexOf(kTimeMark))));
}

QString PaymentQrScreenModel::timeAfter() const {
    const QString whole = l10n().receiptsTexts().paymentQrTimeLeft(kTimeMark);
    const qsizetype at = whole.indexOf(kTimeMark);
    return at < 0 ? QString() : shaped(whole.mid(at + 1));
}

QStringList PaymentQrScreenModel::timeCells() const {
    if (!code_) return {};
    // The bare time, shaped; the isolate marks stay out of the cells.
    QString time = paymentQrTimeLeft(code_->remaining(AppClock::now()));
    // Shaped before it is split, so each cell holds one finished character: 02:05 makes five
    // cells.
    time = shaped(time);
    QStringList cells;
    for (const QChar c : time)
        if (c != QChar(0x2066) && c != QChar(0x2069)) cells.append(QString(c));
    return cells;
}

bool PaymentQrScreenModel::hasReceipt() const {
    return code_ && status() == Used && code_->entryId && !code_->entryId->isEmpty();
}

void PaymentQrScreenModel::back() {
    if (!container()) return;
    auto router = read(routerProvider);
    // With nothing to pop, as when this page is the first route, the app goes home instead.
    if (router->router().canPop()) router->router().pop();
    else router->router().go(QStringLiteral("/home"));
}

void PaymentQrScreenModel::openReceipt() {
    if (!container() || !hasReceipt()) return;
    read(routerProvider)->router().push(Routes::receipt(*code_->entryId));
}
