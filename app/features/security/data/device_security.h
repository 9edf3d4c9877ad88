#pragma once
// The two device facilities the lock uses: biometric unlock and the window guard (screen captures, recent apps).
// Neither reports an error to its callers.
#include "framework/platform/biometric_facility.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class Biometrics {
public:
    virtual ~Biometrics() = default;
    // A check can be made now: the facility can check and something is enrolled.
    virtual QCoro::Task<bool> available() = 0;
    // The enrolled kinds hold face and not fingerprint.
    virtual QCoro::Task<bool> usesFace() = 0;
    // The user passed the check; a cancel answers false, a failure logs one line and answers false.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

class LocalBiometrics : public Biometrics {
public:
    explicit LocalBiometrics(std::shared_ptr<fw::BiometricFacility> facility);
    QCoro::Task<bool> available() override;
    QCoro::Task<bool> usesFace() override;
    QCoro::Task<bool> authenticate(QString reason) override;

private:
    std::shared_ptr<fw::BiometricFacility> facility_;
};

class WindowGuard {
public:
    virtual ~WindowGuard() = default;
    virtual QCoro::Task<void> setSecure(bool secure) = 0;
    // True when the request took effect.
    virtual QCoro::Task<bool> setRecentsHidden(bool hidden) = 0;
};

// This platform's guard: both complete at once without an effect.
class ChannelWindowGuard : public WindowGuard {
public:
    QCoro::Task<void> setSecure(bool secure) override;
    QCoro::Task<bool> setRecentsHidden(bool hidden) override;
};

std::shared_ptr<Biometrics> biometrics(fw::Ref& ref);
std::shared_ptr<WindowGuard> windowGuard(fw::Ref& ref);

extern const fw::Provider<std::shared_ptr<Biometrics>> biometricsProvider;
extern const fw::Provider<std::shared_ptr<WindowGuard>> windowGuardProvider;
// Asked while watched; asked again when watched anew.
extern const fw::AsyncProvider<bool> biometricsAvailableProvider;
extern const fw::AsyncProvider<bool> biometricUsesFaceProvider;
