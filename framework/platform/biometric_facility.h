#pragma once
// The platform's biometric check: whether one can be made, the enrolled kinds, and a prompt. A prompt the user
// cancels answers false; a facility that cannot prompt throws BiometricError.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>

namespace fw {

enum class BiometricKind { face, fingerprint, iris, strong, weak };

struct BiometricOptions {
    bool biometricOnly = true;         // no fall-back to the device's own PIN or password
    bool stickyAuth = true;            // the prompt survives the app leaving and returning
    bool sensitiveTransaction = true;  // the request is marked as sensitive
    bool useErrorDialogs = false;      // the facility shows no error dialogs of its own
};

class BiometricError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BiometricFacility {
public:
    virtual ~BiometricFacility() = default;
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    virtual QCoro::Task<QList<BiometricKind>> enrolledBiometrics() = 0;
    virtual QCoro::Task<bool> authenticate(QString reason, BiometricOptions options) = 0;
};

// This build's facility (Linux, and Windows until one exists there): it cannot check, has nothing enrolled, and
// refuses to prompt.
class NoBiometricFacility : public BiometricFacility {
public:
    QCoro::Task<bool> canCheckBiometrics() override { co_return false; }
    QCoro::Task<QList<BiometricKind>> enrolledBiometrics() override { co_return QList<BiometricKind>{}; }
    QCoro::Task<bool> authenticate(QString, BiometricOptions) override {
        throw BiometricError("no biometric facility on this platform");
        co_return false;
    }
};

inline std::shared_ptr<BiometricFacility> systemBiometricFacility() { return std::make_shared<NoBiometricFacility>(); }

}  // namespace fw
