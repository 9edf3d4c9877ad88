/*
 * Ties the device's push token to the ready user. setUser and token refreshes lead to
 * registerToken, which remembers the last pair that succeeded and skips repeats; unregister and
 * forgetLocal undo it. The coroutines hold shared_from_this(), so the object must be owned by a
 * shared_ptr.
 */
#include "app/core/platform/push_registration.h"

#include "framework/async/detach.h"

#include <QDebug>

PushRegistration::PushRegistration(PushRegistrationPorts ports) : Notifier(std::nullopt), ports_(std::move(ports)) {
    if (ports_.tokenRefreshes)
        unsubscribe_ = ports_.tokenRefreshes(
            [this](QString token) { fw::detach(registerToken(std::move(token)), "[kivora.push] token refresh"); });
}

PushRegistration::~PushRegistration() {
    if (unsubscribe_) unsubscribe_();
}

std::optional<qint64> PushRegistration::readyUserId(const SessionState& state) {
    const auto* in = std::get_if<SignedIn>(&state);
    if (!in) return std::nullopt;
    const User& u = in->user;
    // One verified contact is enough, but a user who still has to pick a username is not ready.
    if (!(u.emailVerified || u.phoneVerified) || u.requiresUsername) return std::nullopt;
    return u.id;
}

void PushRegistration::setUser(std::optional<qint64> userId) {
    // Going from 7 to 7 or from 7 to none starts no sync; none to 7 does.
    const bool changed = userId && userId != userId_;
    userId_ = userId;
    if (changed) fw::detach(sync(), "[kivora.push] sync");
}

QCoro::Task<void> PushRegistration::sync() {
    if (!userId_) co_return;
    auto self = shared_from_this();
    const std::optional<QString> token = co_await ports_.token();
    if (token) co_await registerToken(*token);
}

QCoro::Task<void> PushRegistration::registerToken(QString token) {
    if (!userId_) co_return;
    if (token == registeredToken_ && userId_ == registeredUserId_) co_return;
    auto self = shared_from_this();
    // Copied before the wait, during which userId_ may change or be emptied.
    const qint64 user = *userId_;
    try {
        co_await ports_.registerDevice(token, kPlatformWord);
        registeredToken_ = token;
        registeredUserId_ = user;
        setState(token);
    } catch (...) {
        // The remembered pair stays as it was, so a later attempt is not skipped.
        qDebug().noquote() << QStringLiteral("Device registration failed: ") + fw::describe(std::current_exception());
    }
}

QCoro::Task<void> PushRegistration::unregister() {
    auto self = shared_from_this();
    std::optional<QString> token = registeredToken_;
    if (!token) token = co_await ports_.token();
    if (token) {
        try {
            co_await ports_.unregisterDevice(*token);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Device unregistration failed: ") +
                                      fw::describe(std::current_exception());
        }
    }
    // Runs even when unregistering failed, and comes last because the port call needs the token.
    co_await forgetLocal();
}

QCoro::Task<void> PushRegistration::forgetLocal() {
    auto self = shared_from_this();
    // Cleared before the wait, so a token refresh arriving during the deletion finds no user and
    // registers nothing.
    userId_.reset();
    registeredToken_.reset();
    registeredUserId_.reset();
    setState(std::nullopt);
    co_await ports_.deleteToken();
}
