#pragma once
// What the account steps ask of the profile service: the username, and a new email address or phone number
// confirmed with a code. The composition root binds it to the profile's repository (app/composition).
#include "app/core/network/api_client.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/user.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class AccountChanges {
public:
    virtual ~AccountChanges() = default;
    // The fields as the body ({"username": ...}).
    virtual QCoro::Task<User> update(nlohmann::ordered_json fields) = 0;
    virtual QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) = 0;
    // "via" only when a channel is given.
    virtual QCoro::Task<ApiResponse<OtpTiming>> requestPhoneChange(QString phone, std::optional<PhoneChannel> via) = 0;
    virtual QCoro::Task<User> confirmEmailChange(QString code) = 0;
    virtual QCoro::Task<User> confirmPhoneChange(QString code) = 0;
};

extern const fw::Provider<std::shared_ptr<AccountChanges>> accountChangesProvider;
