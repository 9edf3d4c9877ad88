/*
 * Walks the user through setting up, changing or disabling the PIN, as a state machine held in
 * step_. Setup starts at Choose; change and disable start at Current, where the old PIN is
 * checked. Choose leads to Confirm, and a setup then passes through Biometric if biometrics are
 * available. Keys gather in digits_ and a new PIN moves on to chosen_. The calls that alter the
 * lock run through store(), which either shows a failure toast or finishes the page.
 */
#include "app/features/security/presentation/pin_flow_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/widgets/feedback.h"
#include "app/features/security/presentation/pin_pad_input.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"

void PinFlowModel::onPageSet() {
    // A page whose record holds no PinFlowMode leaves the mode and the progress as they are.
    if (const auto* mode = record<PinFlowMode>()) reset(*mode);
    emit changed();
}

QString PinFlowModel::modeName() const {
    switch (mode_) {
    case PinFlowMode::setup: return QStringLiteral("setup");
    case PinFlowMode::change: return QStringLiteral("change");
    case PinFlowMode::disable: return QStringLiteral("disable");
    }
    return QStringLiteral("setup");
}

// An unknown name selects setup. Setting the mode already in use still restarts the flow, because
// setMode() resets it.
void PinFlowModel::setModeName(const QString& name) {
    if (name == QLatin1String("change")) setMode(PinFlowMode::change);
    else if (name == QLatin1String("disable")) setMode(PinFlowMode::disable);
    else setMode(PinFlowMode::setup);
}

void PinFlowModel::setMode(PinFlowMode mode) {
    reset(mode);
    emit changed();
}

void PinFlowModel::reset(PinFlowMode mode) {
    mode_ = mode;
    step_ = mode == PinFlowMode::setup ? Choose : Current;
    digits_.clear();
    chosen_.clear();
    error_.clear();
    busy_ = false;
}

// The digit count at which a step is full. Confirm takes the length just chosen, so a 5-digit PIN
// is complete after five keys, while Choose accepts up to 6. Without a container the lock cannot
// be read, and Current falls back to 4.
int PinFlowModel::target() const {
    switch (step_) {
    case Current: return container() ? read(appLockProvider).pinLength : 4;
    case Confirm: return int(chosen_.size());
    case Choose:
    case Biometric: break;
    }
    return 6;
}

// Choose has no fixed length, so its dots grow with the input: 2 digits show 4 dots, 5 digits show
// 5.
int PinFlowModel::dotsTotal() const { return step_ == Choose ? std::max(4, entered()) : target(); }

QString PinFlowModel::title() const {
    switch (step_) {
    case Current: return l10n().accountsTexts().pinCurrentTitle();
    case Confirm: return l10n().accountsTexts().pinConfirmTitle();
    case Choose: return l10n().accountsTexts().pinChooseTitle();
    case Biometric: break;
    }
    return l10n().accountsTexts().biometricOfferTitle();
}

QString PinFlowModel::dotsLabel() const { return l10n().accountsTexts().pinDotsLabel(entered(), dotsTotal()); }

QString PinFlowModel::hint() const { return step_ == Choose ? l10n().accountsTexts().pinChooseHint() : QString(); }

void PinFlowModel::digit(const QString& d) {
    if (busy_ || step_ == Biometric || !pin_pad::isDigitKey(d)) return;
    if (digits_.size() >= target()) return;
    digits_ += d;
    error_.clear();
    emit changed();
    // Steps of known length go on by themselves. Choose waits for next(), since 4 digits may be
    // the start of a 6-digit PIN.
    if ((step_ == Current || step_ == Confirm) && digits_.size() == target()) next();
}

void PinFlowModel::deleteDigit() {
    if (busy_ || digits_.isEmpty()) return;
    digits_.chop(1);
    emit changed();
}

void PinFlowModel::next() {
    switch (step_) {
    case Current: fw::detach(checkCurrent(), "[kivora.app_lock] current PIN"); return;
    case Choose:
        if (digits_.size() <= 3) return;
        // Keeps the first entry for the comparison and empties digits_ for the second in one step.
        chosen_ = std::exchange(digits_, QString());
        step_ = Confirm;
        emit changed();
        return;
    case Confirm: fw::detach(confirm(), "[kivora.app_lock] confirm PIN"); return;
    case Biometric: return;
    }
}

QCoro::Task<void> PinFlowModel::checkCurrent() {
    auto guard = aliveGuard();
    auto lock = read(appLockProvider.notifier());
    busy_ = true;
    emit changed();
    const std::optional<PinCheck> check = co_await pin_pad::answerOf(lock->verify(digits_));
    if (!guard) co_return;
    busy_ = false;
    // An empty answer also ends up here: it clears the digits but gives no haptic and no text.
    if (check != PinCheck::ok) {
        if (check) playHaptic(this, fw::HapticKind::heavy);
        digits_.clear();
        const AppLockState s = read(appLockProvider);
        // The time left is a snapshot: nothing here counts it down, and the next accepted key
        // clears it.
        if (check == PinCheck::wait && s.waitUntil)
            error_ = l10n().accountsTexts().pinWait(shaped(waitClock(*s.waitUntil - AppClock::now())));
        else if (check == PinCheck::wrong) error_ = l10n().accountsTexts().pinWrong(kFreeTries - s.failures);
        emit changed();
        co_return;
    }
    if (mode_ == PinFlowMode::disable) {
        co_await store([lock]() { return lock->disable(); }, l10n().accountsTexts().appLockOffToast());
        co_return;
    }
    // Only a change gets this far, since setup never enters Current and disable has returned
    // above.
    step_ = Choose;
    digits_.clear();
    emit changed();
}

QCoro::Task<void> PinFlowModel::confirm() {
    auto guard = aliveGuard();
    // A mismatch drops both entries and goes back to Choose, because the typing error may be in
    // the first one.
    if (digits_ != chosen_) {
        playHaptic(this, fw::HapticKind::heavy);
        error_ = l10n().accountsTexts().pinMismatch();
        digits_.clear();
        chosen_.clear();
        step_ = Choose;
        emit changed();
        co_return;
    }
    auto lock = read(appLockProvider.notifier());
    if (mode_ == PinFlowMode::change) {
        // The work holds its own copy, so it does not depend on chosen_ or on this model staying
        // alive.
        const QString pin = chosen_;
        co_await store([lock, pin]() { return lock->changePin(pin); }, l10n().accountsTexts().pinChangedToast());
        co_return;
    }
    auto biometrics = read(biometricsProvider);
    busy_ = true;
    emit changed();
    const bool available = co_await biometrics->available();
    if (!guard) co_return;
    // Has to be released before the offer shows, because useBiometrics() refuses while busy_ is
    // set.
    busy_ = false;
    if (available) {
        step_ = Biometric;
        digits_.clear();
        emit changed();
        co_return;
    }
    co_await enable(false);
}

void PinFlowModel::useBiometrics(bool on) {
    // The busy test also stops a second tap from enabling twice, as store() sets busy_ before its
    // work runs.
    if (busy_ || step_ != Biometric) return;
    fw::detach(enable(on), "[kivora.app_lock] enable");
}

QCoro::Task<void> PinFlowModel::enable(bool biometric) {
    auto lock = read(appLockProvider.notifier());
    const QString pin = chosen_;
    co_await store([lock, pin, biometric]() { return lock->enable(pin, biometric); },
                   l10n().accountsTexts().appLockOnToast());
}

QCoro::Task<void> PinFlowModel::store(std::function<QCoro::Task<void>()> work, QString done) {
    auto guard = aliveGuard();
    busy_ = true;
    emit changed();
    // The exception is kept for later so that success and failure share the same liveness test and
    // the same busy_ reset.
    std::exception_ptr failure;
    try {
        co_await work();
    } catch (...) { failure = std::current_exception(); }
    // Leaving the page does not undo finished work: the change stays stored, only the toast is
    // missing.
    if (!guard) co_return;
    busy_ = false;
    emit changed();
    if (failure) {
        Toast::failure(this, failure);
        co_return;
    }
    finish(done);
}

void PinFlowModel::finish(const QString& message) {
    Toast::success(this, message);
    // A flow shown without a page context has no result to hand over and reports its end through
    // finished() alone.
    if (fw::PageContext* context = page()) context->finishWith(true);
    emit finished();
}
