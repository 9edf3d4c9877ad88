/*
 * Adapts the platform's biometric facility to the lock and supplies a window guard that does
 * nothing. The LocalBiometrics methods turn an exception into a log line and false, so callers
 * handle only yes or no. The async providers at the end put the two capability questions to
 * whatever biometricsProvider holds.
 */
#include "app/features/security/data/device_security.h"

#include "framework/async/detach.h"

#include <QDebug>

LocalBiometrics::LocalBiometrics(std::shared_ptr<fw::BiometricFacility> facility) : facility_(std::move(facility)) {}

QCoro::Task<bool> LocalBiometrics::available() {
    auto facility = facility_;
    try {
        // The enrolment is asked for only when the facility can check at all; an empty list still
        // means no, as there is nothing to check against.
        if (!co_await facility->canCheckBiometrics()) co_return false;
        co_return !(co_await facility->enrolledBiometrics()).isEmpty();
    } catch (...) {
        qDebug().noquote() << "[kivora.app_lock] biometrics not read:" << fw::describe(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> LocalBiometrics::usesFace() {
    auto facility = facility_;
    try {
        const auto kinds = co_await facility->enrolledBiometrics();
        // Only a face {face} gives true; {face, fingerprint} gives false, and so does an empty
        // list.
        co_return kinds.contains(fw::BiometricKind::face) && !kinds.contains(fw::BiometricKind::fingerprint);
    } catch (...) {
        qDebug().noquote() << "[kivora.app_lock] enrolled biometrics not read:"
                           << fw::describe(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> LocalBiometrics::authenticate(QString reason) {
    auto facility = facility_;
    std::exception_ptr failure;
    try {
        co_return co_await facility->authenticate(reason, fw::BiometricOptions{});
    } catch (...) { failure = std::current_exception(); }
    // Only an exception leads here: a plain false from the facility has already returned above
    // without a log line.
    qWarning().noquote() << QStringLiteral("Biometric unlock failed: ") + fw::describe(failure);
    co_return false;
}

QCoro::Task<void> ChannelWindowGuard::setSecure(bool) { co_return; }

QCoro::Task<bool> ChannelWindowGuard::setRecentsHidden(bool) { co_return false; }

std::shared_ptr<Biometrics> biometrics(fw::Ref&) {
    return std::make_shared<LocalBiometrics>(fw::systemBiometricFacility());
}

std::shared_ptr<WindowGuard> windowGuard(fw::Ref&) { return std::make_shared<ChannelWindowGuard>(); }

const fw::Provider<std::shared_ptr<Biometrics>> biometricsProvider("biometricsProvider", biometrics);

const fw::Provider<std::shared_ptr<WindowGuard>> windowGuardProvider("windowGuardProvider", windowGuard);

namespace {
// Taken by value so that the coroutine frame owns a share of the object while it waits. The
// providers below call ref.watch before the coroutine starts, so no ref is used after a
// suspension.
QCoro::Task<bool> askAvailable(std::shared_ptr<Biometrics> b) { co_return co_await b->available(); }
QCoro::Task<bool> askUsesFace(std::shared_ptr<Biometrics> b) { co_return co_await b->usesFace(); }
}  // namespace

const fw::AsyncProvider<bool> biometricsAvailableProvider(
    "biometricsAvailableProvider", [](fw::Ref& ref) { return askAvailable(ref.watch(biometricsProvider)); },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<bool> biometricUsesFaceProvider(
    "biometricUsesFaceProvider", [](fw::Ref& ref) { return askUsesFace(ref.watch(biometricsProvider)); },
    fw::Lifetime::WhileWatched);
