/*
 * Turns the session's state into the brand view or an error view. load() runs once at start and
 * again on every session change, and error_ is the only state kept; title, message and offline
 * flag are worked out from it when read, so a change of texts needs no more than the changed()
 * signal.
 */
#include "app/features/onboarding/presentation/splash_screen.h"

#include "app/core/session/session.h"
#include "app/core/widgets/error_state.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

SplashScreenState::SplashScreenState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &SplashScreenState::changed);
}

void SplashScreenState::onContainerReady() {
    watch(sessionProvider, [this] { load(); });
    load();
}

void SplashScreenState::load() {
    const SessionState state = read(sessionProvider);
    std::exception_ptr next;
    if (const auto* restoring = std::get_if<SessionRestoring>(&state); restoring && restoring->error)
        next = std::make_exception_ptr(*restoring->error);
    // Quiet only when there was no error and still is none. Going from an error to none must pass,
    // or the error view would stay up during a retry.
    if (!next && !error_) return;
    error_ = next;
    emit changed();
}

bool SplashScreenState::offline() const { return failed() && errorStateText(error_, l10n()).offline; }
QString SplashScreenState::errorTitle() const { return failed() ? errorStateText(error_, l10n()).title : QString(); }
QString SplashScreenState::errorMessage() const {
    return failed() ? shaped(errorStateText(error_, l10n()).message) : QString();
}

QCoro::QmlTask SplashScreenState::retry() { return fw::settle(runRetry(), "[kivora.splash] restore"); }

QCoro::Task<void> SplashScreenState::runRetry() {
    auto session = read(sessionProvider.notifier());
    co_await session->restore();
}
