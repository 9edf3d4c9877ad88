/*
 * Turns calls about the user's account into requests to the API client and decodes the answers. A
 * method builds its JSON body, awaits the client and returns the decoded record or the whole
 * ApiResponse, which also carries the answer's meta. E-mail, phone and device changes take two
 * calls: one asks for a code, a later one brings the code back. Nothing is cached here, so a
 * returned User has to be adopted by the caller, and errors travel to whoever awaits the task.
 */
#include "app/core/session/profile_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

using Json = nlohmann::ordered_json;

namespace {
// A function rather than a shared object, so each request is given a decoder of its own.
const auto userDecoder = [] { return Decode::object(&User::fromJson); };
}

// Parameters are taken by value here and below because a coroutine may outlive its caller's
// temporaries. The frame holds just a raw this, though, so callers keep their shared pointer until
// the task ends, as MyQr does.
QCoro::Task<User> ProfileRepository::update(Json fields) {
    auto r = co_await api_->patch(QStringLiteral("/me"), std::move(fields), userDecoder());
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::chooseAccountType(AccountType type) {
    // One pair inside the outer braces becomes a JSON object, here {"account_type": ...}, because
    // its first item is a string.
    Json body{{"account_type", type.wire().toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/account-type"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::requestAccountTypeChange(AccountType wanted, std::optional<QString> reason) {
    Json body{{"account_type", wanted.wire().toStdString()}};
    // Without a reason the key is left out, not sent as null.
    if (reason) body["reason"] = reason->toStdString();
    auto r = co_await api_->post(QStringLiteral("/me/account-type/requests"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::cancelAccountTypeChange() {
    // No id is needed: the path itself names the current request.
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

// Starts the change and returns the code's timing, not a user; the updated user comes from
// confirmEmailChange.
QCoro::Task<ApiResponse<OtpTiming>> ProfileRepository::requestEmailChange(QString email) {
    Json body{{"email", email.toStdString()}};
    co_return co_await api_->post(QStringLiteral("/me/email/change"), Decode::object(&OtpTiming::fromJson), {body});
}

QCoro::Task<ApiResponse<OtpTiming>> ProfileRepository::requestPhoneChange(QString phone,
                                                                          std::optional<PhoneChannel> via) {
    Json body{{"phone", phone.toStdString()}};
    // The channel is optional: without one the key is absent and the choice is left to the server.
    if (via) body["via"] = via->wire().toStdString();
    co_return co_await api_->post(QStringLiteral("/me/phone/change"), Decode::object(&OtpTiming::fromJson), {body});
}

// Sends the code alone; the new address went out with requestEmailChange and is not repeated.
QCoro::Task<User> ProfileRepository::confirmEmailChange(QString code) {
    Json body{{"code", code.toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/email/confirm"), userDecoder(), {body});
    co_return std::move(r.data);
}

// The phone's counterpart of confirmEmailChange, with its own path, so a code must go to the
// method that matches its request.
QCoro::Task<User> ProfileRepository::confirmPhoneChange(QString code) {
    Json body{{"code", code.toStdString()}};
    auto r = co_await api_->post(QStringLiteral("/me/phone/confirm"), userDecoder(), {body});
    co_return std::move(r.data);
}

QCoro::Task<PlanInfo> ProfileRepository::plan() {
    auto r = co_await api_->get(QStringLiteral("/me/plan"), Decode::object(&PlanInfo::fromJson));
    co_return std::move(r.data);
}

namespace {
// Reads the channels offered beside the device list. Missing meta, a missing key or a value that
// is not an array gives an empty list, and items that are not objects are skipped; an object that
// cannot be decoded throws DecodeError, which sessions() translates.
QList<CodeChannelOption> codeChannelsOf(const std::optional<Json>& meta) {
    QList<CodeChannelOption> out;
    if (!meta || !meta->is_object()) return out;
    auto it = meta->find("code_channels");
    if (it == meta->end() || !it->is_array()) return out;
    int i = 0;
    for (const auto& item : *it) {
        // The index advances for skipped items too, so the path in an error shows the position in
        // the answer: in ["x", {...}] the object is "$.meta.code_channels[1]".
        const QString path = QStringLiteral("$.meta.code_channels[%1]").arg(i++);
        if (item.is_object()) out.append(CodeChannelOption::fromJson(JsonReader(item, path)));
    }
    return out;
}
}  // namespace

// Joins two parts of one answer: the devices from its data, decoded by the call itself, and the
// code channels from its meta, decoded afterwards. That second step runs outside the client, hence
// the translation of its error here.
QCoro::Task<DeviceList> ProfileRepository::sessions() {
    auto r = co_await api_->get(QStringLiteral("/me/sessions"), Decode::list(&DeviceSession::fromJson));
    DeviceList list;
    list.sessions = std::move(r.data);
    try {
        list.codeChannels = codeChannelsOf(r.meta);
    } catch (const DecodeError&) {
        // Callers handle ApiException only: a channel without its texts is an answer we cannot read.
        throw ApiException::invalidResponse();
    }
    co_return list;
}

QCoro::Task<DeviceSession> ProfileRepository::renameSession(qint64 id, std::optional<QString> name) {
    // A missing name is sent as an explicit null, so the key is always present, unlike the
    // optional fields elsewhere. Both branches are wrapped in Json because the conditional needs
    // one common type.
    Json body{{"name", name ? Json(name->toStdString()) : Json(nullptr)}};
    auto r = co_await api_->patch(apiPath({QStringLiteral("me"), QStringLiteral("sessions"), QString::number(id)}),
                                  std::move(body), Decode::object(&DeviceSession::fromJson));
    co_return std::move(r.data);
}

// First step of removing devices: asks for a code for the given removal. The code then goes to
// revokeSession for one device or to revokeOtherSessions.
QCoro::Task<ApiResponse<DeviceCodeSent>> ProfileRepository::sendDeviceCode(DeviceRemoval removal,
                                                                           std::optional<QString> channel,
                                                                           std::optional<PhoneChannel> via) {
    Json body{{"action", actionWord(removal).toStdString()}};
    // get_if gives null for any other kind of removal, so session_id is present just when a single
    // device is meant.
    if (const auto* one = std::get_if<RemoveOneDevice>(&removal)) body["session_id"] = one->sessionId;
    if (channel) body["channel"] = channel->toStdString();
    if (via) body["via"] = via->wire().toStdString();
    co_return co_await api_->post(QStringLiteral("/me/sessions/code"), Decode::object(&DeviceCodeSent::fromJson),
                                  {body});
}

// Uses the path that sessions() reads, with no id; the code travels in the body of the DELETE.
QCoro::Task<ApiResponse<NoData>> ProfileRepository::revokeOtherSessions(QString code) {
    Json body{{"code", code.toStdString()}};
    co_return co_await api_->del(QStringLiteral("/me/sessions"), Decode::none(), {body});
}

QCoro::Task<ApiResponse<NoData>> ProfileRepository::revokeSession(qint64 id, QString code) {
    Json body{{"code", code.toStdString()}};
    co_return co_await api_->del(apiPath({QStringLiteral("me"), QStringLiteral("sessions"), QString::number(id)}),
                                 Decode::none(), {body});
}

QCoro::Task<QrCodeInfo> ProfileRepository::qr() {
    auto r = co_await api_->get(QStringLiteral("/me/qr"), Decode::object(&QrCodeInfo::fromJson));
    co_return std::move(r.data);
}

// The answer already holds the new code, so MyQr::reset can show it without loading again.
QCoro::Task<QrCodeInfo> ProfileRepository::resetQr() {
    auto r = co_await api_->post(QStringLiteral("/me/qr/reset"), Decode::object(&QrCodeInfo::fromJson));
    co_return std::move(r.data);
}

// The answer's content is dropped, but a failure still reaches the awaiting caller.
QCoro::Task<void> ProfileRepository::markWelcomeSeen() {
    co_await api_->post(QStringLiteral("/me/welcome/seen"), Decode::none());
}

QCoro::Task<ApiResponse<User>> ProfileRepository::changePassword(std::optional<QString> current, QString password,
                                                                 QString confirmation) {
    Json body = Json::object();
    // Left out when the caller has no current password to give. The new password and its
    // confirmation are sent side by side without being compared here.
    if (current) body["current_password"] = current->toStdString();
    body["password"] = password.toStdString();
    body["password_confirmation"] = confirmation.toStdString();
    co_return co_await api_->put(QStringLiteral("/me/password"), std::move(body), userDecoder());
}

// Takes the path of a local file and passes it on unread; the name "avatar.jpg" is given whatever
// the file is called.
QCoro::Task<User> ProfileRepository::uploadAvatar(QString path) {
    auto r = co_await api_->upload(QStringLiteral("/me/avatar"), userDecoder(), QStringLiteral("avatar"),
                                   std::move(path), QStringLiteral("avatar.jpg"));
    co_return std::move(r.data);
}

QCoro::Task<User> ProfileRepository::removeAvatar() {
    auto r = co_await api_->del(QStringLiteral("/me/avatar"), userDecoder());
    co_return std::move(r.data);
}

QCoro::Task<ApiResponse<OtpTiming>> ProfileRepository::sendDeleteCode(std::optional<PhoneChannel> via) {
    // Starts as an empty object: a default Json is null, and would stay null when no channel is
    // given.
    Json body = Json::object();
    if (via) body["via"] = via->wire().toStdString();
    co_return co_await api_->post(QStringLiteral("/me/delete/code"), Decode::object(&OtpTiming::fromJson), {body});
}

QCoro::Task<UsernameAvailability> ProfileRepository::usernameAvailable(QString username) {
    GetOptions options;
    // The name goes in as a query value rather than being joined to the path by hand.
    options.query = {{QStringLiteral("username"), username}};
    auto r = co_await api_->get(QStringLiteral("/auth/username-available"),
                                Decode::object(&UsernameAvailability::fromJson), std::move(options));
    co_return std::move(r.data);
}

// The proof decides the body through ownerProofBody. The answer is decoded as a user, as in
// cancelDeletion, which sends DELETE to the same path.
QCoro::Task<ApiResponse<User>> ProfileRepository::requestDeletion(OwnerProof proof) {
    co_return co_await api_->post(QStringLiteral("/me/deletion"), userDecoder(), {ownerProofBody(proof)});
}

QCoro::Task<ApiResponse<User>> ProfileRepository::cancelDeletion() {
    co_return co_await api_->del(QStringLiteral("/me/deletion"), userDecoder());
}

const fw::Provider<std::shared_ptr<ProfileRepository>> profileRepositoryProvider(
    "profileRepositoryProvider", [](fw::Ref& ref) {
        // A new account gets a new repository: callers holding the old one are left with it.
        ref.watch(accountIdProvider);
        // The client is watched as well, so a replaced client also leads to a new repository.
        return std::make_shared<ProfileRepository>(ref.watch(apiClientProvider));
    });
