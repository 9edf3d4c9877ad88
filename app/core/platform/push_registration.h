#pragma once
// This device's push token registered with the server for the ready user: registered once per token and user,
// again after forgetLocal, kept for a retry when the server refuses. The session calls unregister (signing out)
// and forgetLocal (signing out everywhere, an expired session). The value is the token last registered.
#include "app/core/session/session.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

// What the registration uses of the push platform and the server.
struct PushRegistrationPorts {
    std::function<QCoro::Task<std::optional<QString>>()> token;
    std::function<QCoro::Task<void>()> deleteToken;
    // Calls back with every new token; the result ends the subscription.
    std::function<std::function<void()>(std::function<void(QString)>)> tokenRefreshes;
    std::function<QCoro::Task<void>(QString token, QString platform)> registerDevice;
    std::function<QCoro::Task<void>(QString token)> unregisterDevice;
};

class PushRegistration : public fw::Notifier<std::optional<QString>>,
                         public std::enable_shared_from_this<PushRegistration> {
public:
    static inline const QString kPlatformWord = QStringLiteral("android");

    explicit PushRegistration(PushRegistrationPorts ports);
    ~PushRegistration() override;

    // The signed-in user with a verified e-mail or phone and no username still to choose.
    static std::optional<qint64> readyUserId(const SessionState& state);
    // A new ready user (not none, not the same) syncs.
    void setUser(std::optional<qint64> userId);
    QCoro::Task<void> sync();
    // Asks the server to forget this device's token when one is known, then forgetLocal.
    QCoro::Task<void> unregister();
    // Forgets the ready user and the registered token and user; no server call.
    QCoro::Task<void> forgetLocal();

    std::optional<qint64> userId() const { return userId_; }

private:
    QCoro::Task<void> registerToken(QString token);

    PushRegistrationPorts ports_;
    std::function<void()> unsubscribe_;
    std::optional<qint64> userId_;
    std::optional<QString> registeredToken_;
    std::optional<qint64> registeredUserId_;
};

// Kept for the whole run; defined by the notifications feature, which owns the platform and the device calls.
extern const fw::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider;
