/*
 * Hides the app's content while the app is away and runs the PIN pad that unlocks it. Both models
 * keep a copy of the appLockProvider state, refreshed through a watch, and QML rereads their
 * properties on one shared changed signal. Lifecycle events reach the gate, which covers the
 * content and tells the lock notifier about leaving and returning. The pad collects digits until
 * the PIN is full, then a detached coroutine asks the notifier. The answer only sets messages
 * here; the locked flag itself comes back through the watch.
 */
#include "app/features/security/presentation/lock_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/core/widgets/feedback.h"
#include "app/features/security/presentation/pin_pad_input.h"
#include "framework/async/alive_guard.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "framework/ui/after_next_frame.h"

#include <QTimer>

// ---- AppLockGateModel

void AppLockGateModel::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    emit changed();
}

void AppLockGateModel::setItem(QQuickItem* item) {
    if (item_ == item) return;
    item_ = item;
    emit changed();
}

void AppLockGateModel::onContainerReady() {
    // Reading the lock here starts its first load when the root app is built.
    state_ = watch(appLockProvider, [this] {
        state_ = read(appLockProvider);
        emit changed();
    });
    lifecycle_ = read(appLifecycleProvider);
    connect(lifecycle_.get(), &AppLifecycle::stateChanged, this, [this] {
        const auto now = lifecycle_->state();
        // Inactive only covers, while hidden also reports backgrounded() to the lock.
        if (now == LifecycleState::inactive) cover();
        else if (now == LifecycleState::hidden) away();
    });
    connect(lifecycle_.get(), &AppLifecycle::resumed, this, [this] { back(); });
    emit changed();
}

void AppLockGateModel::cover() {
    // Covering needs an enabled lock, but back() uncovers without asking, so a lock disabled in
    // the meantime cannot leave the cover up.
    if (read(appLockProvider).enabled) setCovered(true);
}

void AppLockGateModel::away() {
    cover();
    read(appLockProvider.notifier())->backgrounded();
}

void AppLockGateModel::back() {
    // The lock is told first and the uncover waits for a frame, so if resumed() locks the app at
    // once, the lock screen replaces the cover with no content shown in between.
    read(appLockProvider.notifier())->resumed();
    setCovered(false);
}

// Stores the request and applies it after the item's next frame, or on the next event loop turn
// while no item is set. The frame callback is not tied to this model, hence the guarded pointer.
void AppLockGateModel::setCovered(bool covered) {
    pending_ = covered;
    QPointer<AppLockGateModel> self(this);
    auto apply = [self] {
        if (self) self->applyPending();
    };
    if (item_) fw::afterNextFrame(item_, apply);
    else QTimer::singleShot(0, this, apply);
}

void AppLockGateModel::applyPending() {
    // Several requests before one frame: the last wins and the later steps find nothing.
    if (!pending_) return;
    const bool next = *std::exchange(pending_, std::nullopt);
    // A cover and an uncover before the same frame end as false on a covered_ that is still false,
    // so no signal goes out and nothing flickers.
    if (next == covered_) return;
    covered_ = next;
    emit changed();
}

// ---- LockScreenModel

void LockScreenModel::setItem(QQuickItem* item) {
    if (item_ == item) return;
    item_ = item;
    emit changed();
}

void LockScreenModel::onContainerReady() {
    // A tick carries no count: message() works out the time left on each read, so late ticks add
    // no drift. The tick that finds the wait over still emits, which removes the wait text and
    // enables the pad again.
    connect(&ticker_, &fw::AppTimer::timeout, this, [this] {
        emit changed();
        if (!waitLeft()) ticker_.stop();
    });
    ticker_.setInterval(1000);
    state_ = watch(appLockProvider, [this] {
        // Must be taken before state_ is replaced. The reset below belongs to the step from
        // unlocked to locked only; other updates leave the typed digits and the message alone.
        const bool wasLocked = state_.locked;
        state_ = read(appLockProvider);
        if (!wasLocked && state_.locked) {
            // Locked again: start over.
            digits_.clear();
            message_.clear();
            forgotShown_ = false;
            startWaitTicker();
            promptAfterNextFrame();
        }
        emit changed();
    });
    // As long as the provider has no value this counts as false, and the fingerprint glyph shows.
    usesFace_ = watch(biometricUsesFaceProvider,
                      [this] {
                          usesFace_ = read(biometricUsesFaceProvider).valueOrNull().value_or(false);
                          emit changed();
                      })
                    .valueOrNull()
                    .value_or(false);
    // The watch callback reacts only to a later change to locked, so a screen built over an
    // already locked app needs its ticker and prompt started here.
    startWaitTicker();
    promptAfterNextFrame();
    emit changed();
}

std::optional<std::chrono::microseconds> LockScreenModel::waitLeft() const {
    if (!state_.waitUntil) return std::nullopt;
    const auto left = *state_.waitUntil - AppClock::now();
    // A wait of exactly zero still counts as waiting; a deadline in the past gives nothing, so the
    // wait ends by the clock without a state change.
    if (left < std::chrono::microseconds(0)) return std::nullopt;
    return left;
}

QString LockScreenModel::message() const {
    // A running wait takes precedence over the stored message.
    if (const auto left = waitLeft()) return l10n().accountsTexts().pinWait(shaped(waitClock(*left)));
    return message_;
}

QString LockScreenModel::biometricGlyph() const {
    return Icon::text(usesFace_ ? Icon::FaceRecognition : Icon::Fingerprint);
}

QString LockScreenModel::dotsLabel() const { return l10n().accountsTexts().pinDotsLabel(entered(), pinLength()); }

void LockScreenModel::startWaitTicker() {
    ticker_.stop();
    if (waitLeft()) ticker_.start();
}

// The conditions are tested inside the callback, so an app unlocked before the frame arrives gets
// no prompt.
void LockScreenModel::promptAfterNextFrame() {
    QPointer<LockScreenModel> self(this);
    auto prompt = [self] {
        // Only over a locked app: enabling the lock from the flow never prompts.
        if (self && self->state_.biometric && self->state_.locked) self->biometric();
    };
    if (item_) fw::afterNextFrame(item_, prompt);
    else QTimer::singleShot(0, this, prompt);
}

void LockScreenModel::digit(const QString& d) {
    if (busy_ || waiting() || !pin_pad::isDigitKey(d)) return;
    if (digits_.size() >= state_.pinLength) return;
    digits_ += d;
    message_.clear();
    emit changed();
    // There is no confirm key: with a pinLength of 5 the fifth digit submits.
    if (digits_.size() == state_.pinLength) fw::detach(submit(), "[kivora.app_lock] unlock");
}

void LockScreenModel::deleteDigit() {
    if (busy_ || digits_.isEmpty()) return;
    digits_.chop(1);
    emit changed();
}

QCoro::Task<void> LockScreenModel::submit() {
    auto guard = aliveGuard();
    auto lock = read(appLockProvider.notifier());
    busy_ = true;
    emit changed();
    const std::optional<PinCheck> check = co_await pin_pad::answerOf(lock->unlock(digits_));
    // The model may be gone once the check answers, so no member is touched before this test.
    if (!guard) co_return;
    busy_ = false;
    digits_.clear();
    message_.clear();
    // An empty answer matches none of the cases below: the digits are cleared and no message is
    // set. The failure count is read from the provider, so it does not depend on the watch
    // callback having run.
    if (check == PinCheck::wrong)
        message_ = l10n().accountsTexts().pinWrong(kFreeTries - read(appLockProvider).failures);
    emit changed();
    if (check == PinCheck::wrong || check == PinCheck::wait) playHaptic(this, fw::HapticKind::heavy);
    // The watch callback starts the ticker only on a new lock, so a wait caused by this try needs
    // it started here.
    if (check == PinCheck::wait) startWaitTicker();
}

void LockScreenModel::biometric() {
    if (busy_) return;
    fw::detach(unlockWithBiometrics(), "[kivora.app_lock] biometric unlock");
}

QCoro::Task<void> LockScreenModel::unlockWithBiometrics() {
    auto lock = read(appLockProvider.notifier());
    // A failed or cancelled check shows nothing.
    co_await lock->unlockWithBiometrics(l10n().accountsTexts().biometricReason());
}

void LockScreenModel::showForgot() {
    forgotShown_ = true;
    emit changed();
}

void LockScreenModel::hideForgot() {
    forgotShown_ = false;
    emit changed();
}

void LockScreenModel::signOut() { fw::detach(forgot(), "[kivora.app_lock] forgot PIN"); }

QCoro::Task<void> LockScreenModel::forgot() {
    auto lock = read(appLockProvider.notifier());
    // A failed sign-out leaves the screen as it is, the forgot view still open.
    co_await lock->forgotPin();
}
