#pragma once
// The client of the account resources under "/auth" and of "/me": one request of the REST client per operation,
// no state of its own. Failures are the REST client's ApiException, passed on unchanged. Virtual so that tests
// stand a fake in.
#include "app/core/network/api_client.h"
#include "app/core/records/account_type.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/user.h"
#include "app/core/session/pending_invite_store.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class AuthRepository {
public:
    // deviceName is read at each request that creates a sign-in.
    AuthRepository(std::shared_ptr<ApiClient> api, std::function<QString()> deviceName, PendingInviteStore invite);
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<AuthResponse> login(QString login, QString password);
    virtual QCoro::Task<ApiResponse<OtpTiming>> sendSignInCode(QString login, std::optional<PhoneChannel> via);
    virtual QCoro::Task<AuthResponse> signInWithCode(QString code, QString login);
    // "invite" is sent when an inviter is pending, and cleared only after success.
    virtual QCoro::Task<ApiResponse<AuthResponse>> registerAccount(std::optional<QString> email, QString locale,
                                                                   QString name, QString password,
                                                                   QString passwordConfirmation,
                                                                   std::optional<QString> phone, QString username);
    virtual QCoro::Task<ApiResponse<OtpTiming>> forgotPassword(QString login, std::optional<PhoneChannel> via);
    virtual QCoro::Task<ApiResponse<NoData>> resetPassword(QString code, QString login, QString password,
                                                           QString passwordConfirmation);
    virtual QCoro::Task<ApiResponse<OtpTiming>> sendVerification(OtpChannel channel, std::optional<PhoneChannel> via);
    virtual QCoro::Task<User> verify(OtpChannel channel, QString code);
    virtual QCoro::Task<AuthResponse> google(QString idToken, QString locale);
    virtual QCoro::Task<AuthResponse> apple(QString authorizationCode, std::optional<QString> familyName,
                                            std::optional<QString> givenName, QString identityToken, QString locale);
    virtual QCoro::Task<UsernameAvailability> usernameAvailable(QString username);
    virtual QCoro::Task<User> me();
    virtual QCoro::Task<ApiResponse<NoData>> logout();
    virtual QCoro::Task<ApiResponse<NoData>> logoutAll(QString code);

protected:
    AuthRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
    std::function<QString()> deviceName_;
    PendingInviteStore invite_;
};

// Kept for the whole run; rebuilt only when the REST client is.
extern const fw::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;
