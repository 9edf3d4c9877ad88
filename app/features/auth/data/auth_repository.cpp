/*
 * Turns each account action into one API request: build the JSON body, send it through api_,
 * decode the answer, and return either the payload alone or the whole ApiResponse. Optional fields
 * are left out of a body rather than sent as null. Failures travel to the caller as exceptions.
 * registerAccount, google and apple also share one order of steps for a pending invite: read it
 * before the request, send it if there is one, and clear it only after the request has succeeded.
 */
#include "app/features/auth/data/auth_repository.h"

#include "app/core/network/network_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/platform_services.h"
#include "app/features/auth/application/auth_ports.h"

#include <QDebug>
#include <QStringList>

using Json = nlohmann::ordered_json;

namespace {

// The JSON library stores text as std::string and expects UTF-8, so each QString passes through
// here on its way into a body.
std::string utf8(const QString& s) { return s.toStdString(); }

// The ApiException's one log line of the Apple sign-in; no token, code or name.
void logAppleFailure(const ApiException& e) {
    // Only the names of the refused fields are collected, because the messages could repeat what
    // the user typed. Errors on locale and invite show up as fields=locale,invite; an absent
    // status or message shows as a dash.
    QStringList fields;
    for (const auto& [name, messages] : e.errors()) fields.append(name);
    qDebug().noquote() << QStringLiteral("[kivora.apple] api response: failed status=") +
                              (e.statusCode() ? QString::number(*e.statusCode()) : QStringLiteral("-")) +
                              QStringLiteral(" code=") + e.code() + QStringLiteral(" message=") +
                              (e.message() ? *e.message() : QStringLiteral("-")) + QStringLiteral(" fields=") +
                              fields.join(QLatin1Char(','));
}

QString flagWord(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// deviceName must hold a function, since the requests call it untested and an empty std::function
// throws. The two functions in invite may be empty: they are tested before each use.
AuthRepository::AuthRepository(std::shared_ptr<ApiClient> api, std::function<QString()> deviceName,
                               PendingInviteStore invite)
    : api_(std::move(api)), deviceName_(std::move(deviceName)), invite_(std::move(invite)) {}

QCoro::Task<AuthResponse> AuthRepository::login(QString login, QString password) {
    Json body{{"login", utf8(login)}, {"password", utf8(password)}, {"device_name", utf8(deviceName_())}};
    auto r = co_await api_->post(QStringLiteral("/auth/login"), Decode::object(&AuthResponse::fromJson), {body});
    // data is a member of r, which co_return would copy, so it is moved out explicitly.
    co_return std::move(r.data);
}

QCoro::Task<ApiResponse<OtpTiming>> AuthRepository::sendSignInCode(QString login, std::optional<PhoneChannel> via) {
    Json body{{"login", utf8(login)}};
    // Without a channel the key is missing altogether, so the request expresses no preference.
    if (via) body["via"] = utf8(via->wire());
    co_return co_await api_->post(QStringLiteral("/auth/code/send"), Decode::object(&OtpTiming::fromJson), {body});
}

QCoro::Task<AuthResponse> AuthRepository::signInWithCode(QString code, QString login) {
    Json body{{"login", utf8(login)}, {"code", utf8(code)}, {"device_name", utf8(deviceName_())}};
    auto r = co_await api_->post(QStringLiteral("/auth/code/verify"), Decode::object(&AuthResponse::fromJson), {body});
    co_return std::move(r.data);
}

QCoro::Task<ApiResponse<AuthResponse>> AuthRepository::registerAccount(std::optional<QString> email, QString locale,
                                                                       QString name, QString password,
                                                                       QString passwordConfirmation,
                                                                       std::optional<QString> phone, QString username) {
    // One reading serves the whole request: the same value decides what is sent and whether the
    // store is cleared afterwards, even if the store changes during the wait. A store without a
    // read function counts as no invite.
    const std::optional<QString> inviter = invite_.read ? invite_.read() : std::nullopt;
    // ordered_json keeps insertion order, so the optional email and phone land between username
    // and password instead of at the end.
    Json body{{"name", utf8(name)}, {"username", utf8(username)}};
    if (email) body["email"] = utf8(*email);
    if (phone) body["phone"] = utf8(*phone);
    body["password"] = utf8(password);
    body["password_confirmation"] = utf8(passwordConfirmation);
    body["locale"] = utf8(locale);
    body["device_name"] = utf8(deviceName_());
    if (inviter) body["invite"] = utf8(*inviter);
    auto r = co_await api_->post(QStringLiteral("/auth/register"), Decode::object(&AuthResponse::fromJson), {body});
    // Reached only when the post did not throw, so a refused registration keeps the invite for the
    // next attempt.
    if (inviter && invite_.clear) co_await invite_.clear();
    co_return r;
}

QCoro::Task<ApiResponse<OtpTiming>> AuthRepository::forgotPassword(QString login, std::optional<PhoneChannel> via) {
    Json body{{"login", utf8(login)}};
    if (via) body["via"] = utf8(via->wire());
    co_return co_await api_->post(QStringLiteral("/auth/password/forgot"), Decode::object(&OtpTiming::fromJson),
                                  {body});
}

QCoro::Task<ApiResponse<NoData>> AuthRepository::resetPassword(QString code, QString login, QString password,
                                                               QString passwordConfirmation) {
    Json body{{"login", utf8(login)},
              {"code", utf8(code)},
              {"password", utf8(password)},
              {"password_confirmation", utf8(passwordConfirmation)}};
    // The answer has no decoded payload, so a reset yields neither a token nor a user and does not
    // sign anyone in by itself.
    co_return co_await api_->post(QStringLiteral("/auth/password/reset"), Decode::none(), {body});
}

QCoro::Task<ApiResponse<OtpTiming>> AuthRepository::sendVerification(OtpChannel channel,
                                                                     std::optional<PhoneChannel> via) {
    Json body{{"channel", utf8(channel.wire())}};
    if (via) body["via"] = utf8(via->wire());
    co_return co_await api_->post(QStringLiteral("/auth/verify/send"), Decode::object(&OtpTiming::fromJson), {body});
}

// The answer is a complete User, the type Session::updateUser accepts, so no second request for
// "/me" is needed to get one.
QCoro::Task<User> AuthRepository::verify(OtpChannel channel, QString code) {
    Json body{{"channel", utf8(channel.wire())}, {"code", utf8(code)}};
    auto r = co_await api_->post(QStringLiteral("/auth/verify"), Decode::object(&User::fromJson), {body});
    co_return std::move(r.data);
}

QCoro::Task<AuthResponse> AuthRepository::google(QString idToken, QString locale) {
    const std::optional<QString> inviter = invite_.read ? invite_.read() : std::nullopt;
    Json body{{"id_token", utf8(idToken)}, {"device_name", utf8(deviceName_())}, {"locale", utf8(locale)}};
    if (inviter) body["invite"] = utf8(*inviter);
    auto r = co_await api_->post(QStringLiteral("/auth/google"), Decode::object(&AuthResponse::fromJson), {body});
    // As in registerAccount, a failed request leaves before this line and the invite survives.
    if (inviter && invite_.clear) co_await invite_.clear();
    co_return std::move(r.data);
}

QCoro::Task<AuthResponse> AuthRepository::apple(QString authorizationCode, std::optional<QString> familyName,
                                                std::optional<QString> givenName, QString identityToken,
                                                QString locale) {
    const std::optional<QString> inviter = invite_.read ? invite_.read() : std::nullopt;
    Json body{{"identity_token", utf8(identityToken)}, {"authorization_code", utf8(authorizationCode)}};
    // The two names are independent: either may be sent without the other.
    if (givenName) body["given_name"] = utf8(*givenName);
    if (familyName) body["family_name"] = utf8(*familyName);
    body["device_name"] = utf8(deviceName_());
    body["locale"] = utf8(locale);
    if (inviter) body["invite"] = utf8(*inviter);
    // Logs whether an invite and a name were sent, not their values. One of the two names is
    // enough for has_name=true.
    qDebug().noquote() << QStringLiteral("[kivora.apple] api request: POST /auth/apple locale=") + locale +
                              QStringLiteral(" invite=") + flagWord(inviter.has_value()) +
                              QStringLiteral(" has_name=") + flagWord(givenName || familyName);
    // Declared outside the try so that the code after it can use the answer. The handler always
    // rethrows, so r holds a value whenever the lines below run.
    std::optional<ApiResponse<AuthResponse>> r;
    try {
        r = co_await api_->post(QStringLiteral("/auth/apple"), Decode::object(&AuthResponse::fromJson), {body});
    } catch (const ApiException& e) {
        logAppleFailure(e);
        // A bare throw passes on the same exception, so callers see what they would have seen
        // without the logging.
        throw;
    }
    qDebug().noquote() << QStringLiteral("[kivora.apple] api response: ok user_id=") +
                              QString::number(r->data.user.id) + QStringLiteral(" is_new_user=") +
                              flagWord(r->data.isNewUser) + QStringLiteral(" requires_username=") +
                              flagWord(r->data.requiresUsername);
    if (inviter && invite_.clear) co_await invite_.clear();
    co_return std::move(r->data);
}

QCoro::Task<UsernameAvailability> AuthRepository::usernameAvailable(QString username) {
    // This is a GET, so the name travels as a query item and stays a QString instead of going
    // through utf8 into a body.
    GetOptions options;
    options.query = {{QStringLiteral("username"), username}};
    auto r = co_await api_->get(QStringLiteral("/auth/username-available"),
                                Decode::object(&UsernameAvailability::fromJson), std::move(options));
    co_return std::move(r.data);
}

// Exceptions have to pass through unchanged: Session::restore drops the stored token on a 401 but
// keeps it for a retry on any other refusal.
QCoro::Task<User> AuthRepository::me() {
    auto r = co_await api_->get(QStringLiteral("/me"), Decode::object(&User::fromJson));
    co_return std::move(r.data);
}

// A refusal is thrown here as well; it is Session::signOut that chooses to ignore it.
QCoro::Task<ApiResponse<NoData>> AuthRepository::logout() {
    co_return co_await api_->post(QStringLiteral("/auth/logout"), Decode::none());
}

// The code is the user's confirmation. Session::signOutEverywhere lets a refusal through, so
// nothing on the device changes until this has succeeded.
QCoro::Task<ApiResponse<NoData>> AuthRepository::logoutAll(QString code) {
    Json body{{"code", utf8(code)}};
    co_return co_await api_->post(QStringLiteral("/auth/logout-all"), Decode::none(), {body});
}

const fw::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider("authRepositoryProvider", [](fw::Ref& ref) {
    // The device name and the pending inviter are read at each request, not at this build.
    auto deviceName = ref.reader(deviceNameProvider, deviceNameFrom([] { return QString(); }));
    // The growth feature's pending inviter; none without it.
    const auto port = ref.read(appRegistryProvider)->port<PendingInvitePorts>().pendingInviteStore;
    // Without a port the store is default-made, and the requests then find its functions empty and
    // send no invite.
    PendingInviteStore store = port ? port(ref) : PendingInviteStore{};
    // The client is watched, so a new client builds a new repository. A caller holding the old
    // shared_ptr can still finish its request on it.
    return std::make_shared<AuthRepository>(ref.watch(apiClientProvider), std::move(deviceName), std::move(store));
});
