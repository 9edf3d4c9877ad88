/*
 * Runs the authentication and profile repositories over a real client and a fake transport, then
 * inspects the requests that were recorded. A table of endpoints fixes the method, path and body
 * keys of each operation, and separate tests cover body values, the pending inviter, malformed
 * answers and the Apple sign-in log. A test first registers the answer for a method and path, then
 * runs the call, then reads the last request. Each test or table row builds its own Api, so
 * requests, the inviter and the clear count do not carry over.
 */
#include "app/core/network/http_client.h"
#include "app/core/session/profile_repository.h"
#include "app/features/auth/data/auth_repository.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// An id and a name are enough for a user to parse. The 5 and the "tok-5" below come back in the
// assertions on the login result and on the log lines.
Json userJson() { return Json{{"id", 5}, {"name", "Shilan Aziz"}}; }
Json authJson() { return Json{{"token", "tok-5"}, {"user", userJson()}}; }
Json timingJson() { return Json{{"expires_in_seconds", 600}, {"resend_after_seconds", 60}}; }

// The members are initialised in declaration order, and each builds on the ones above it:
// transport, client, then the repositories. The lambdas hold this object's address, so an Api has
// to stay where it was built and must not be copied or moved.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    QString deviceName = QStringLiteral("windows");
    std::optional<QString> inviter;
    int clears = 0;
    // The repository gets callbacks instead of values, so a test can change the device name or the
    // inviter between two requests. The clear lambda calls a static coroutine and passes the
    // pointer as a parameter, which keeps it in the coroutine's own frame rather than in the
    // lambda's capture.
    std::shared_ptr<AuthRepository> auth = std::make_shared<AuthRepository>(
        client, [this] { return deviceName; },
        PendingInviteStore{[this] { return inviter; }, [this]() { return clear(this); }});
    std::shared_ptr<ProfileRepository> profile = std::make_shared<ProfileRepository>(client);

    // Counts the call and also empties the inviter, as a real store would, so the next request
    // finds nothing pending.
    static QCoro::Task<void> clear(Api* self) {
        ++self->clears;
        self->inviter.reset();
        co_return;
    }
    // Registers a successful answer with the data inside the API's envelope. Refusals go to the
    // transport directly, with their status and raw body.
    void answer(const QByteArray& method, const QString& path, const Json& data) {
        transport->answer(method, path, 200, fake_api::envelope(data));
    }
    // Needs at least one recorded request, because back() on an empty list is undefined.
    const HttpRequest& last() const { return transport->requests().back(); }
    // The body is parsed into an ordered JSON type, so the keys come out in the order they were
    // sent. With a plain json type they would be sorted and the order checks would mean nothing. A
    // request without a body gives an empty list.
    std::vector<std::string> bodyKeys() const {
        std::vector<std::string> keys;
        if (!last().body) return keys;
        const Json body = Json::parse(last().body->toStdString());
        for (const auto& [k, v] : body.items()) keys.push_back(k);
        return keys;
    }
    // Gives a null value when the request had no body.
    Json body() const { return last().body ? Json::parse(last().body->toStdString()) : Json(); }
};

using Keys = std::vector<std::string>;

// One row of the table: the call to make and the request it must produce. The label is printed
// with a failure, since the rows share the same assertions.
struct Endpoint {
    const char* what;
    QByteArray method;
    QString path;
    Json data;  // what the fake answers
    std::function<QCoro::Task<void>(Api&)> call;
    std::optional<Keys> keys;  // none: no body at all
};

// Awaits a task and discards its result, so calls with different result types fit one function
// type in the tables. The task is taken by value and lives in this coroutine's frame until it
// finishes. An exception from it still reaches the caller.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

// Has static storage, so the lambdas below can use it without capturing it.
const std::optional<QString> none;

}  // namespace

TEST(AuthEndpoints, EveryOperationIsOneRequestWithItsKeysInOrder) {
    const QString email = QStringLiteral("shilan@example.com");
    const std::vector<Endpoint> endpoints = {
        {"login", "POST", "/auth/login", authJson(),
         [](Api& a) { return drop(a.auth->login("shilan@example.com", "Kivora2025")); },
         Keys{"login", "password", "device_name"}},
        {"code without channel", "POST", "/auth/code/send", timingJson(),
         [](Api& a) { return drop(a.auth->sendSignInCode("+9647501234567", std::nullopt)); }, Keys{"login"}},
        {"code by sms", "POST", "/auth/code/send", timingJson(),
         [](Api& a) { return drop(a.auth->sendSignInCode("+9647501234567", PhoneChannel::sms)); },
         Keys{"login", "via"}},
        {"code verify", "POST", "/auth/code/verify", authJson(),
         [](Api& a) { return drop(a.auth->signInWithCode("123456", "+9647501234567")); },
         Keys{"login", "code", "device_name"}},
        {"register with email only", "POST", "/auth/register", authJson(),
         [email](Api& a) {
             // The arguments follow another order than the keys: the e-mail is first, the phone
             // sixth and the username last. The missing phone leaves its key out of the body
             // instead of sending null.
             return drop(a.auth->registerAccount(email, "ckb", "Shilan Aziz", "pw", "pw", std::nullopt, "shilan.aziz"));
         },
         Keys{"name", "username", "email", "password", "password_confirmation", "locale", "device_name"}},
        {"register with phone only", "POST", "/auth/register", authJson(),
         [](Api& a) {
             // The reverse case: with no e-mail, "phone" takes the place "email" had among the
             // keys.
             return drop(a.auth->registerAccount(std::nullopt, "ar", "Shilan", "pw", "pw", "+9647501234567", "shilan"));
         },
         Keys{"name", "username", "phone", "password", "password_confirmation", "locale", "device_name"}},
        {"forgot", "POST", "/auth/password/forgot", timingJson(),
         [](Api& a) { return drop(a.auth->forgotPassword("+9647501234567", PhoneChannel::whatsapp)); },
         Keys{"login", "via"}},
        {"reset", "POST", "/auth/password/reset", Json(nullptr),
         [](Api& a) { return drop(a.auth->resetPassword("123456", "shilan@example.com", "new", "new")); },
         Keys{"login", "code", "password", "password_confirmation"}},
        {"verification send", "POST", "/auth/verify/send", timingJson(),
         [](Api& a) { return drop(a.auth->sendVerification(OtpChannel::email, std::nullopt)); }, Keys{"channel"}},
        {"verification send by sms", "POST", "/auth/verify/send", timingJson(),
         [](Api& a) { return drop(a.auth->sendVerification(OtpChannel::sms, PhoneChannel::sms)); },
         Keys{"channel", "via"}},
        {"verify", "POST", "/auth/verify", userJson(),
         [](Api& a) { return drop(a.auth->verify(OtpChannel::sms, "123456")); }, Keys{"channel", "code"}},
        {"google", "POST", "/auth/google", authJson(), [](Api& a) { return drop(a.auth->google("idt", "en")); },
         Keys{"id_token", "device_name", "locale"}},
        {"apple with names", "POST", "/auth/apple", authJson(),
         [](Api& a) { return drop(a.auth->apple("ac", QString("Aziz"), QString("Shilan"), "it", "ckb")); },
         Keys{"identity_token", "authorization_code", "given_name", "family_name", "device_name", "locale"}},
        {"apple without names", "POST", "/auth/apple", authJson(),
         [](Api& a) { return drop(a.auth->apple("ac", none, none, "it", "ckb")); },
         Keys{"identity_token", "authorization_code", "device_name", "locale"}},
        {"username check", "GET", "/auth/username-available", Json{{"username", "shilan"}, {"available", true}},
         [](Api& a) { return drop(a.auth->usernameAvailable("shilan")); }, std::nullopt},
        {"me", "GET", "/me", userJson(), [](Api& a) { return drop(a.auth->me()); }, std::nullopt},
        {"logout", "POST", "/auth/logout", Json(nullptr), [](Api& a) { return drop(a.auth->logout()); }, std::nullopt},
        {"logout all", "POST", "/auth/logout-all", Json(nullptr),
         [](Api& a) { return drop(a.auth->logoutAll("123456")); }, Keys{"code"}},
        // The account's own calls.
        {"update", "PATCH", "/me", userJson(),
         [](Api& a) {
             // Only the fields handed in are sent, so one changed field gives a body with one key.
             return drop(a.profile->update(Json{{"locale", "ar"}}));
         },
         Keys{"locale"}},
        {"choose type", "POST", "/me/account-type", userJson(),
         [](Api& a) { return drop(a.profile->chooseAccountType(AccountType::business)); }, Keys{"account_type"}},
        {"request change", "POST", "/me/account-type/requests", userJson(),
         [](Api& a) { return drop(a.profile->requestAccountTypeChange(AccountType::personal, std::nullopt)); },
         Keys{"account_type"}},
        {"request change with reason", "POST", "/me/account-type/requests", userJson(),
         [](Api& a) { return drop(a.profile->requestAccountTypeChange(AccountType::business, QString("A shop"))); },
         Keys{"account_type", "reason"}},
        {"cancel change", "DELETE", "/me/account-type/requests/current", userJson(),
         [](Api& a) { return drop(a.profile->cancelAccountTypeChange()); }, std::nullopt},
        {"dismiss", "POST", "/me/account-type/dismiss", userJson(),
         [](Api& a) { return drop(a.profile->dismissAccountTypeQuestion()); }, std::nullopt},
        {"shop offer", "POST", "/me/account-type/shop-mode-offer", userJson(),
         [](Api& a) { return drop(a.profile->answerShopModeOffer(false)); }, Keys{"accept"}},
        {"email change", "POST", "/me/email/change", timingJson(),
         [](Api& a) { return drop(a.profile->requestEmailChange("new@example.com")); }, Keys{"email"}},
        {"phone change", "POST", "/me/phone/change", timingJson(),
         [](Api& a) { return drop(a.profile->requestPhoneChange("+9647701234567", std::nullopt)); }, Keys{"phone"}},
        {"phone change by sms", "POST", "/me/phone/change", timingJson(),
         [](Api& a) { return drop(a.profile->requestPhoneChange("+9647701234567", PhoneChannel::sms)); },
         Keys{"phone", "via"}},
        {"email confirm", "POST", "/me/email/confirm", userJson(),
         [](Api& a) { return drop(a.profile->confirmEmailChange("123456")); }, Keys{"code"}},
        {"phone confirm", "POST", "/me/phone/confirm", userJson(),
         [](Api& a) { return drop(a.profile->confirmPhoneChange("123456")); }, Keys{"code"}},
    };
    // A fresh Api for each row makes the request count exact and ties last() to this row's call.
    for (const auto& e : endpoints) {
        Api api;
        api.answer(e.method, e.path, e.data);
        runTask(e.call(api));
        // An assertion that ends the test, since the checks after it read the last request and
        // need one to exist. It also catches a call that sends a second request.
        ASSERT_EQ(api.transport->requests().size(), 1) << e.what;
        EXPECT_EQ(api.last().method, e.method) << e.what;
        // The recorded path is relative to the base URL, so it does not contain "/api/v1".
        EXPECT_EQ(api.last().path, e.path) << e.what;
        // Comparing vectors checks the order as well as the names. A row without keys must send no
        // body at all, and an empty object would fail it.
        if (e.keys) EXPECT_EQ(api.bodyKeys(), *e.keys) << e.what;
        else EXPECT_FALSE(api.last().body.has_value()) << e.what;
    }
}

TEST(AuthEndpoints, ValuesOfTheBodies) {
    Api api;
    api.answer("POST", "/auth/code/send", timingJson());
    api.answer("POST", "/auth/login", authJson());
    api.answer("POST", "/auth/verify", userJson());
    api.answer("GET", "/auth/username-available", Json{{"username", "shilan"}, {"available", true}});
    api.answer("POST", "/me/account-type/shop-mode-offer", userJson());

    runTask(api.auth->sendSignInCode("+9647501234567", PhoneChannel::sms));
    // Compares the whole object, so an unexpected extra key fails as well as a wrong value.
    EXPECT_EQ(api.body(), (Json{{"login", "+9647501234567"}, {"via", "sms"}}));
    api.deviceName = QStringLiteral("studio-pc");  // read at the request, not at construction
    AuthResponse r = runTask(api.auth->login("shilan@example.com", "Kivora2025"));
    EXPECT_EQ(api.body()["device_name"], "studio-pc");
    EXPECT_EQ(r.token, "tok-5");
    EXPECT_EQ(r.user.id, 5);
    runTask(api.auth->verify(OtpChannel::sms, "123456"));
    EXPECT_EQ(api.body(), (Json{{"channel", "sms"}, {"code", "123456"}}));
    // The plus sign shows that the query holds the name as typed. Escaping it is left to a later
    // step, as a bare plus in a URL's query is often read as a space.
    runTask(api.auth->usernameAvailable("shilan+1"));
    EXPECT_EQ(api.last().query, (QueryParams{{QStringLiteral("username"), QStringLiteral("shilan+1")}}));
    runTask(api.profile->answerShopModeOffer(true));
    EXPECT_EQ(api.body(), (Json{{"accept", true}}));
}

TEST(AuthEndpoints, PendingInviterIsSentAndClearedOnlyAfterSuccess) {
    struct Case {
        const char* what;
        QString path;
        std::function<QCoro::Task<void>(Api&)> call;
    };
    const std::vector<Case> cases = {
        {"register", "/auth/register",
         [](Api& a) {
             return drop(a.auth->registerAccount("s@example.com", "ckb", "S", "p", "p", std::nullopt, "s"));
         }},
        {"google", "/auth/google", [](Api& a) { return drop(a.auth->google("idt", "ckb")); }},
        {"apple", "/auth/apple", [](Api& a) { return drop(a.auth->apple("ac", none, none, "it", "ckb")); }},
    };
    // Each call runs three times on one Api: refused, accepted, then with nothing pending. The
    // clear count goes 0, 1, 1, and the invite key is sent, sent, absent.
    for (const auto& c : cases) {
        Api api;
        api.inviter = QStringLiteral("karwan.m");
        api.transport->answer(
            "POST", c.path, 422,
            R"({"success":false,"code":"VALIDATION_ERROR","message":"The username has already been taken.",
                                  "errors":{"username":["The username has already been taken."]}})");
        try {
            runTask(c.call(api));
            ADD_FAILURE() << c.what << ": refusal passed";
        } catch (const ApiException& e) {
            // The refusal has to arrive as an ApiException that keeps the status and the message
            // for the field.
            EXPECT_EQ(e.statusCode(), 422) << c.what;
            EXPECT_EQ(e.fieldError("username"), QStringLiteral("The username has already been taken.")) << c.what;
        }
        EXPECT_EQ(api.body()["invite"], "karwan.m") << c.what;
        EXPECT_EQ(api.clears, 0) << c.what;
        // The inviter outlives a refusal, so a corrected second attempt still carries it.
        EXPECT_EQ(api.inviter, QStringLiteral("karwan.m")) << c.what;

        api.answer("POST", c.path, authJson());
        runTask(c.call(api));
        EXPECT_EQ(api.body()["invite"], "karwan.m") << c.what;
        EXPECT_EQ(api.clears, 1) << c.what;
        // Emptied by the clear callback after the accepted request, which sets up the third run.
        EXPECT_FALSE(api.inviter) << c.what;

        // Nothing pending: no key and no clear.
        api.answer("POST", c.path, authJson());
        runTask(c.call(api));
        EXPECT_FALSE(api.body().contains("invite")) << c.what;
        EXPECT_EQ(api.clears, 1) << c.what;
    }
}

TEST(AuthEndpoints, AnswersOfAnotherShapeAreInvalidResponses) {
    struct Case {
        const char* what;
        QByteArray method;
        QString path;
        Json data;
        std::function<QCoro::Task<void>(Api&)> call;
    };
    // These answers have status 200 and a proper envelope, and only the data is wrong. One number
    // among the suggestions rejects the whole answer, and an unknown currency is refused rather
    // than replaced by a default.
    const std::vector<Case> cases = {
        {"auth without user", "POST", "/auth/login", Json{{"token", "t"}},
         [](Api& a) { return drop(a.auth->login("l", "p")); }},
        {"data not an object", "GET", "/me", Json::array(), [](Api& a) { return drop(a.auth->me()); }},
        {"no data", "GET", "/me", Json(nullptr), [](Api& a) { return drop(a.auth->me()); }},
        {"number in suggestions", "GET", "/auth/username-available",
         Json{{"username", "s"}, {"available", false}, {"suggestions", Json::array({"s1", 2})}},
         [](Api& a) { return drop(a.auth->usernameAvailable("s")); }},
        {"third currency", "POST", "/me/account-type", Json{{"id", 1}, {"name", "N"}, {"display_currency", "EUR"}},
         [](Api& a) { return drop(a.profile->chooseAccountType(AccountType::personal)); }},
    };
    for (const auto& c : cases) {
        Api api;
        api.answer(c.method, c.path, c.data);
        // Only ApiException is caught, so a raw JSON parsing error that got through would fail the
        // test.
        try {
            runTask(c.call(api));
            ADD_FAILURE() << c.what;
        } catch (const ApiException& e) { EXPECT_EQ(e.code(), "INVALID_RESPONSE") << c.what; }
    }
}

namespace {
// Qt's message handler is a plain function and carries no state, so the list to fill is reached
// through this pointer. It is null when nothing is capturing.
QStringList* captured = nullptr;
// Keeps the text of a message whatever its type, and does not pass it on to the previous handler.
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (captured) captured->append(text);
}
// Collects Qt's log messages for as long as it lives. The global pointer refers to its own list,
// so it must not be copied or moved, and only one should exist at a time: the end of an inner one
// would stop an outer one from collecting.
struct WarningCapture {
    QStringList lines;
    QtMessageHandler previous;
    WarningCapture() {
        // Set before the handler is installed, so the first message already has a list to go to.
        captured = &lines;
        previous = qInstallMessageHandler(capture);
    }
    ~WarningCapture() {
        // The old handler returns before the pointer is cleared. Being in the destructor, this
        // also happens when a test ends early.
        qInstallMessageHandler(previous);
        captured = nullptr;
    }
};
}  // namespace

TEST(AuthEndpoints, AppleSignInWritesItsThreeLogLinesWithoutSecrets) {
    Api api;
    api.inviter = QStringLiteral("karwan.m");
    Json answer = authJson();
    answer["is_new_user"] = true;
    api.answer("POST", "/auth/apple", answer);
    // Answers for the same method and path are used in the order they were registered, so the
    // first sign-in succeeds and the second gets this refusal.
    api.transport->answer(
        "POST", "/auth/apple", 422,
        R"({"success":false,"code":"VALIDATION_ERROR","errors":{"identity_token":["bad"],"locale":["bad"]}})");
    WarningCapture log;
    // A family name alone is enough for has_name=true. The success also clears the inviter, which
    // is why the second request logs invite=false.
    runTask(api.auth->apple("auth-code-secret", none, QString("Shilan"), "identity-secret", "ar"));
    EXPECT_THROW(runTask(api.auth->apple("auth-code-secret", none, none, "identity-secret", "en")), ApiException);
    // Each call writes one line for the request and one for the response. The refusal above has no
    // message, which is logged as "-", and its field names are joined with a comma. The list is
    // compared whole, so any additional message would fail.
    EXPECT_EQ(log.lines, QStringList({
                             "[kivora.apple] api request: POST /auth/apple locale=ar invite=true has_name=true",
                             "[kivora.apple] api response: ok user_id=5 is_new_user=true requires_username=false",
                             "[kivora.apple] api request: POST /auth/apple locale=en invite=false has_name=false",
                             "[kivora.apple] api response: failed status=422 code=VALIDATION_ERROR message=- "
                             "fields=identity_token,locale",
                         }));
    // Both credentials passed in contain the word "secret", so one search covers them. The other
    // two look for the session token from the answer and for the person's name.
    for (const QString& line : log.lines) {
        EXPECT_FALSE(line.contains("secret") || line.contains("tok-5") || line.contains("Shilan"))
            << line.toStdString();
    }
}
