#pragma once
// The client of the signed-in user's own account under "/me": one request each, failures passed on unchanged.
// Virtual so that tests stand a fake in.
#include "app/core/network/api_client.h"
#include "app/core/records/account_type.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/device_models.h"
#include "app/core/records/owner_proof.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/plan_models.h"
#include "app/core/records/qr_code_info.h"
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

    virtual QCoro::Task<PlanInfo> plan();
    // The sessions of "data" and the code channels of "meta": a missing or non-list "code_channels" gives none,
    // items that are not objects are skipped, an object without its texts fails as "INVALID_RESPONSE".
    virtual QCoro::Task<DeviceList> sessions();
    // "name" always sent: null goes back to the device's own name.
    virtual QCoro::Task<DeviceSession> renameSession(qint64 id, std::optional<QString> name);
    // "session_id" only for one device, "channel" and "via" only when given.
    virtual QCoro::Task<ApiResponse<DeviceCodeSent>> sendDeviceCode(DeviceRemoval removal,
                                                                    std::optional<QString> channel,
                                                                    std::optional<PhoneChannel> via);
    virtual QCoro::Task<ApiResponse<NoData>> revokeOtherSessions(QString code);
    virtual QCoro::Task<ApiResponse<NoData>> revokeSession(qint64 id, QString code);
    virtual QCoro::Task<QrCodeInfo> qr();
    virtual QCoro::Task<QrCodeInfo> resetQr();
    virtual QCoro::Task<void> markWelcomeSeen();
    // "current_password" left out only when none is passed.
    virtual QCoro::Task<ApiResponse<User>> changePassword(std::optional<QString> current, QString password,
                                                          QString confirmation);
    virtual QCoro::Task<User> uploadAvatar(QString path);
    virtual QCoro::Task<User> removeAvatar();
    // An empty object without a channel.
    virtual QCoro::Task<ApiResponse<OtpTiming>> sendDeleteCode(std::optional<PhoneChannel> via);
    // Whether a username is free (the edit form's check while typing).
    virtual QCoro::Task<UsernameAvailability> usernameAvailable(QString username);
    virtual QCoro::Task<ApiResponse<User>> requestDeletion(OwnerProof proof);
    virtual QCoro::Task<ApiResponse<User>> cancelDeletion();

protected:
    ProfileRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the REST client or the signed-in account changes.
extern const fw::Provider<std::shared_ptr<ProfileRepository>> profileRepositoryProvider;
