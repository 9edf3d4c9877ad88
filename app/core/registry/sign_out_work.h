#pragma once
// A part of what a session leaves on the device, removed by the feature that owns it when the session ends. The
// features register theirs with AppRegistry::addSignOutStep; the account cleaner starts them beside its own.
#include <QCoro/QCoroTask>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <stdexcept>

// How the session ended. A voluntary sign-out takes the account's unsent writes with it; an expired session
// keeps them for when the same account signs in again.
enum class SessionEnd { signedOut, expired };

// account: the account whose session ended. A step that fails throws; the cleaner logs it and the others go on.
using SignOutWork = std::function<QCoro::Task<void>(SessionEnd end, std::optional<qint64> account)>;

// Thrown by a step that leaves its part on purpose: the cleaner writes the text as it is.
class SignOutKept : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
