#include "app/core/session/profile_repository.h"

#include "app/core/network/network_providers.h"

using Json = nlohmann::ordered_json;

namespace {
const auto userDecoder = [] { return Decode::object(&User::fromJson); };
}

QCoro::Task<User> ProfileRepository::update(Json fields) {
    auto r = co_await api_->patch(QStringLiteral("/me"), std::move(fields), userDecoder());
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::chooseAccountType(AccountType type) {
    Json body{{"account_type", type.wire().toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/account-type"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::requestAccountTypeChange(AccountType wanted, std::optional<QString> reason) {
    Json body{{"account_type", wanted.wire().toStdString()}};
    if (reason) body["reason"] = reason->toStdString();
    auto r = co_await api_->post(QStringLiteral("/me/account-type/requests"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::cancelAccountTypeChange() {
    auto r = co_await api_->del(QStringLiteral("/me/account-type/requests/current"), userDecoder());
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::dismissAccountTypeQuestion() {
    auto r = co_await api_->post(QStringLiteral("/me/account-type/dismiss"), userDecoder());
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::answerShopModeOffer(bool accept) {
    Json body{{"accept", accept}};
    auto r = co_await api_->post(QStringLiteral("/me/account-type/shop-mode-offer"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<ApiResponse<OtpTiming>> ProfileRepository::requestEmailChange(QString email) {
    Json body{{"email", email.toStdString()}};
    co_return co_await api_->post(QStringLiteral("/me/email/change"), Decode::object(&OtpTiming::fromJson), {body});
}

QCoro::Task<ApiResponse<OtpTiming>> ProfileRepository::requestPhoneChange(QString phone,
                                                                          std::optional<PhoneChannel> via) {
    Json body{{"phone", phone.toStdString()}};
    if (via) body["via"] = via->wire().toStdString();
    co_return co_await api_->post(QStringLiteral("/me/phone/change"), Decode::object(&OtpTiming::fromJson), {body});
}

QCoro::Task<User> ProfileRepository::confirmEmailChange(QString code) {
    Json body{{"code", code.toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/email/confirm"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::confirmPhoneChange(QString code) {
    Json body{{"code", code.toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/phone/confirm"), userDecoder(), {body});
    co_return std::move(r.data);
}

const fw::Provider<std::shared_ptr<ProfileRepository>> profileRepositoryProvider(
    "profileRepositoryProvider",
    [](fw::Ref& ref) { return std::make_shared<ProfileRepository>(ref.watch(apiClientProvider)); });
