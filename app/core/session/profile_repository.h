#pragma once
// The client of the signed-in user's own account under "/me": one request each, failures passed on unchanged.
// Virtual so that tests stand a fake in.
#include "app/core/network/api_client.h"
#include "app/core/records/account_type.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/user.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class ProfileRepository {
public:
    explicit ProfileRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~ProfileRepository() = default;

    // PATCH "/me" with the fields as the body ({"username": ...}, {"locale": ...}).
    virtual QCoro::Task<User> update(nlohmann::ordered_json fields);
    virtual QCoro::Task<User> chooseAccountType(AccountType type);
    // "reason" only when given.
    virtual QCoro::Task<User> requestAccountTypeChange(AccountType wanted, std::optional<QString> reason);
    virtual QCoro::Task<User> cancelAccountTypeChange();
    virtual QCoro::Task<User> dismissAccountTypeQuestion();
    virtual QCoro::Task<User> answerShopModeOffer(bool accept);
    virtual QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email);
    // "via" only when a channel is given.
    virtual QCoro::Task<ApiResponse<OtpTiming>> requestPhoneChange(QString phone, std::optional<PhoneChannel> via);
    virtual QCoro::Task<User> confirmEmailChange(QString code);
    virtual QCoro::Task<User> confirmPhoneChange(QString code);

protected:
    ProfileRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt only when the REST client is.
extern const fw::Provider<std::shared_ptr<ProfileRepository>> profileRepositoryProvider;
