// The account's own calls: one request each with its method, path and body keys in order; the devices answer's
// code channels; the own QR code's notifier.
#include "app/core/network/http_client.h"
#include "app/core/network/network_providers.h"
#include "app/core/session/my_qr.h"
#include "app/core/session/profile_repository.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

Json userJson() { return Json{{"id", 5}, {"name", "Shilan Aziz"}}; }
Json timingJson() { return Json{{"expires_in_seconds", 600}, {"resend_after_seconds", 60}}; }
Json sessionJson(qint64 id) { return Json{{"id", id}, {"device_name", "iPhone 13"}}; }
// Only the token varies, so it alone tells the old code from the new one in the reset tests.
Json qrJson(const char* token) {
    return Json{{"qr_token", token}, {"payload", "https://kivora.example/u/x"}, {"name", "Shilan"}};
}
Json planJson() {
    return Json{{"plan", {{"code", "free"}, {"name", "Free"}, {"lending_limit", 5}}},
                {"usage", {{"lending", {{"used", 2}, {"limit", 5}}}}}};
}

// One transport, client and repository per instance. A test that makes a new one for each case
// starts with no recorded requests and no scripted answers from the case before.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    std::shared_ptr<ProfileRepository> profile = std::make_shared<ProfileRepository>(client);

    void answer(const QByteArray& method, const QString& path, const Json& data, const Json& extra = Json::object()) {
        transport->answer(method, path, 200, fake_api::envelope(data, extra));
    }
    // Needs at least one recorded request, since back() on an empty list is undefined. The callers
    // run an operation first.
    const HttpRequest& last() const { return transport->requests().back(); }
    // A request without a body gives a null value here, which a check for an empty object would
    // not match. Json is the ordered kind, so the keys keep the order in which they were sent.
    Json body() const { return last().body ? Json::parse(last().body->toStdString()) : Json(); }
    std::vector<std::string> bodyKeys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : body().items()) keys.push_back(k);
        return keys;
    }
};

using Keys = std::vector<std::string>;

// Awaits a call and discards its result, so that operations with different result types fit the
// one function type of the table. An exception still passes through. The task is taken by value
// and so lives in this coroutine's frame until it is done.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}
// For a task without a result, overload resolution prefers this plain function to the template.
QCoro::Task<void> drop(QCoro::Task<void> task) { co_await std::move(task); }

}  // namespace

TEST(ProfileEndpoints, EveryOperationIsOneRequestWithItsKeysInOrder) {
    struct Endpoint {
        const char* what;
        QByteArray method;
        QString path;
        // Has to be an answer the operation can read, as an ApiException would end the test before
        // the request is looked at. The rows marked "any data" show operations that accept
        // whatever the envelope holds.
        Json data;
        std::function<QCoro::Task<void>(Api&)> call;
        std::optional<Json> body;  // none: no body at all
    };
    // Absent and empty values are kept apart. Clearing a device's name sends "name" as null
    // instead of leaving it out; a current password that is not given is left out, while an empty
    // one is sent as "". A delete code without a channel sends an empty object, whereas a row with
    // no body expects none at all.
    const std::vector<Endpoint> endpoints = {
        {"plan", "GET", "/me/plan", planJson(), [](Api& a) { return drop(a.profile->plan()); }, std::nullopt},
        {"sessions", "GET", "/me/sessions", Json::array(), [](Api& a) { return drop(a.profile->sessions()); },
         std::nullopt},
        {"rename", "PATCH", "/me/sessions/41", sessionJson(41),
         [](Api& a) { return drop(a.profile->renameSession(41, QStringLiteral("Shop phone"))); },
         Json{{"name", "Shop phone"}}},
        {"rename back", "PATCH", "/me/sessions/41", sessionJson(41),
         [](Api& a) { return drop(a.profile->renameSession(41, std::nullopt)); }, Json{{"name", nullptr}}},
        {"code to sign out everywhere", "POST", "/me/sessions/code", Json::object(),
         [](Api& a) { return drop(a.profile->sendDeviceCode(SignOutEverywhere{}, std::nullopt, std::nullopt)); },
         Json{{"action", "device_revoke_all"}}},
        {"code for the others by phone", "POST", "/me/sessions/code", Json::object(),
         [](Api& a) {
             // Removing the other devices asks under the same action as signing out everywhere, so
             // the server sees device_revoke_all for both.
             return drop(a.profile->sendDeviceCode(RemoveOtherDevices{}, QStringLiteral("phone"), PhoneChannel::sms));
         },
         Json{{"action", "device_revoke_all"}, {"channel", "phone"}, {"via", "sms"}}},
        {"code for one device", "POST", "/me/sessions/code", Json::object(),
         [](Api& a) {
             // A single device has its own action, and its id goes between the action and the
             // channel.
             return drop(a.profile->sendDeviceCode(RemoveOneDevice{41}, QStringLiteral("email"), std::nullopt));
         },
         Json{{"action", "device_revoke"}, {"session_id", 41}, {"channel", "email"}}},
        {"revoke others", "DELETE", "/me/sessions", nullptr,
         [](Api& a) { return drop(a.profile->revokeOtherSessions(QStringLiteral("123456"))); },
         Json{{"code", "123456"}}},
        {"revoke one (any data)", "DELETE", "/me/sessions/41", Json{{"revoked", true}},
         [](Api& a) { return drop(a.profile->revokeSession(41, QStringLiteral("123456"))); }, Json{{"code", "123456"}}},
        {"qr", "GET", "/me/qr", qrJson("pt_1"), [](Api& a) { return drop(a.profile->qr()); }, std::nullopt},
        {"qr reset", "POST", "/me/qr/reset", qrJson("pt_2"), [](Api& a) { return drop(a.profile->resetQr()); },
         std::nullopt},
        {"welcome seen (any data)", "POST", "/me/welcome/seen", Json("ok"),
         [](Api& a) { return drop(a.profile->markWelcomeSeen()); }, std::nullopt},
        {"password", "PUT", "/me/password", userJson(),
         [](Api& a) { return drop(a.profile->changePassword(QStringLiteral("old"), "new", "new")); },
         Json{{"current_password", "old"}, {"password", "new"}, {"password_confirmation", "new"}}},
        {"password, an empty current one", "PUT", "/me/password", userJson(),
         [](Api& a) { return drop(a.profile->changePassword(QString(), "new", "new")); },
         Json{{"current_password", ""}, {"password", "new"}, {"password_confirmation", "new"}}},
        {"first password", "PUT", "/me/password", userJson(),
         [](Api& a) { return drop(a.profile->changePassword(std::nullopt, "new", "new")); },
         Json{{"password", "new"}, {"password_confirmation", "new"}}},
        {"remove avatar", "DELETE", "/me/avatar", userJson(), [](Api& a) { return drop(a.profile->removeAvatar()); },
         std::nullopt},
        {"delete code", "POST", "/me/delete/code", timingJson(),
         [](Api& a) { return drop(a.profile->sendDeleteCode(std::nullopt)); }, Json::object()},
        {"delete code by WhatsApp", "POST", "/me/delete/code", timingJson(),
         [](Api& a) { return drop(a.profile->sendDeleteCode(PhoneChannel::whatsapp)); }, Json{{"via", "whatsapp"}}},
        {"deletion by code", "POST", "/me/deletion", userJson(),
         [](Api& a) { return drop(a.profile->requestDeletion(CodeProof{QStringLiteral("123456")})); },
         Json{{"code", "123456"}}},
        {"deletion by Google", "POST", "/me/deletion", userJson(),
         [](Api& a) { return drop(a.profile->requestDeletion(GoogleProof{QStringLiteral("g.tok")})); },
         Json{{"google_id_token", "g.tok"}}},
        {"cancel deletion", "DELETE", "/me/deletion", userJson(),
         [](Api& a) { return drop(a.profile->cancelDeletion()); }, std::nullopt},
    };
    for (const auto& e : endpoints) {
        Api api;
        api.answer(e.method, e.path, e.data);
        runTask(e.call(api));
        // An ASSERT, because last() below needs a request to exist. More than one fails too, so an
        // operation may not add a second call of its own.
        ASSERT_EQ(api.transport->requests().size(), 1) << e.what;
        EXPECT_EQ(api.last().method, e.method) << e.what;
        EXPECT_EQ(api.last().path, e.path) << e.what;
        if (!e.body) {
            EXPECT_FALSE(api.last().body.has_value()) << e.what;
            continue;
        }
        ASSERT_TRUE(api.last().body.has_value()) << e.what;
        // Comparing the written-out text makes both the order of the keys and the type of each
        // value count.
        EXPECT_EQ(api.body().dump(), e.body->dump()) << e.what;  // keys in order, "session_id" a number
    }
}

TEST(ProfileEndpoints, TheAvatarGoesAsOneJpegFilePart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("avatar_1.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8\xFF\xE0 jpeg");
    // Closing writes the buffered bytes to disk; the upload is given only the path and has to find
    // them there.
    f.close();
    Api api;
    api.answer("POST", "/me/avatar", userJson());
    const User u = runTask(api.profile->uploadAvatar(path));
    EXPECT_EQ(u.id, 5);
    ASSERT_TRUE(api.last().multipart.has_value());
    EXPECT_EQ(api.last().multipart->fieldName, "avatar");
    // The part has a fixed name: the file on disk is avatar_1.jpg, and that name is not sent.
    EXPECT_EQ(api.last().multipart->fileName, "avatar.jpg");
    EXPECT_EQ(api.last().multipart->contentType, "image/jpeg");
}

TEST(ProfileEndpoints, SessionsReadTheCodeChannelsOfTheMeta) {
    struct Case {
        const char* what;
        Json extra;
        QStringList channels;  // or "INVALID_RESPONSE"
    };
    const Json email{{"channel", "email"}, {"destination", "sh****@example.com"}, {"default", true}};
    const Json phone{{"channel", "phone"}, {"destination", "+964 750 *** **67"}};
    // A missing list, or something else in its place, simply gives no channels, and a text among
    // the entries is skipped. An entry that is an object but lacks its destination is different:
    // it makes the whole answer invalid, even with a good e-mail entry before it.
    const Case cases[] = {
        {"no meta", Json::object(), {}},
        {"meta without the key", Json{{"meta", {{"other", 1}}}}, {}},
        {"not a list", Json{{"meta", {{"code_channels", "email"}}}}, {}},
        {"texts skipped", Json{{"meta", {{"code_channels", {email, "x", phone}}}}}, {"email", "phone"}},
        {"an object without its texts",
         Json{{"meta", {{"code_channels", {email, {{"channel", "phone"}}}}}}},
         {"INVALID_RESPONSE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Api api;
        api.answer("GET", "/me/sessions", Json::array({sessionJson(1), sessionJson(2)}), c.extra);
        // Holds either the channels or the code of the exception, so one comparison covers both
        // outcomes.
        QStringList got;
        try {
            const DeviceList list = runTask(api.profile->sessions());
            EXPECT_EQ(list.sessions.size(), 2);
            for (const auto& option : list.codeChannels) got << option.channel;
        } catch (const ApiException& e) { got << e.code(); }
        EXPECT_EQ(got, c.channels);
    }
    Api api;
    // The second session has an id but no device_name. One such entry refuses the whole list,
    // although the first is complete.
    api.answer("GET", "/me/sessions", Json::array({sessionJson(1), Json{{"id", 2}}}));
    try {
        runTask(api.profile->sessions());
        // Reached only when nothing was thrown, so the failure has to be recorded by hand.
        ADD_FAILURE() << "a session without its device name was accepted";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kInvalidResponse); }
}

namespace {

// The QR notifier with its first code, "pt_1", already loaded. The order of the members matters:
// the container's override takes the repository from api, and the subscription, declared last, is
// released before the container goes.
struct Qr {
    Api api;
    fw::ProviderContainer container{{profileRepositoryProvider.overrideWithValue(api.profile)}};
    std::optional<fw::Subscription> watching;

    Qr() {
        api.answer("GET", "/me/qr", qrJson("pt_1"));
        watching = container.listen(myQrProvider, [](const auto&, const auto&) {});
        // An EXPECT, since gtest's ASSERT cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state().hasValue(); }, 5000));
    }
    fw::AsyncValue<QrCodeInfo> state() { return container.read(myQrProvider); }
    std::shared_ptr<MyQr> qr() { return container.read(myQrProvider.notifier()); }
};

}  // namespace

TEST(MyQr, AResetShowsTheNewCodeAtOnceAndARefusalKeepsTheOld) {
    {
        Qr q;
        EXPECT_EQ(q.state().value().qrToken, "pt_1");
        auto gate = q.api.transport->hold("POST", "/me/qr/reset", 200, fake_api::envelope(qrJson("pt_2")));
        auto reset = q.qr()->reset();
        // Lets the reset get under way while its answer is still held, so the checks below see the
        // state in between.
        QCoreApplication::processEvents();
        EXPECT_FALSE(q.state().isLoading());  // no loading phase while the reset runs
        EXPECT_EQ(q.state().value().qrToken, "pt_1");
        gate->release();
        runTask(std::move(reset));
        EXPECT_EQ(q.state().value().qrToken, "pt_2");
        // The two are the opening GET and the reset's POST; fetching the code again would make
        // three.
        EXPECT_EQ(q.api.transport->requests().size(), 2);  // adopted, not fetched again
    }
    {
        Qr q;
        q.api.transport->answer("POST", "/me/qr/reset", 503,
                                R"({"success":false,"code":"SERVICE_UNAVAILABLE","message":"Try later."})");
        // The refusal goes to the caller as an exception. The state keeps its value and takes on
        // no error, so the old code can still be shown.
        EXPECT_THROW(runTask(q.qr()->reset()), ApiException);
        EXPECT_EQ(q.state().value().qrToken, "pt_1");
        EXPECT_FALSE(q.state().hasError());
    }
}

TEST(MyQr, OfTwoOverlappingResetsTheLaterAnswerWins) {
    Qr q;
    // Held answers for the same call are handed out in the order they were scripted: the first
    // reset gets "pt_2", the second "pt_3".
    auto first = q.api.transport->hold("POST", "/me/qr/reset", 200, fake_api::envelope(qrJson("pt_2")));
    auto second = q.api.transport->hold("POST", "/me/qr/reset", 200, fake_api::envelope(qrJson("pt_3")));
    auto a = q.qr()->reset();
    auto b = q.qr()->reset();
    QCoreApplication::processEvents();
    // Released in reverse, so "pt_3" arrives and is shown first and "pt_2" then replaces it. What
    // counts is the order of the answers, not the order in which the resets were asked for.
    second->release();
    runTask(std::move(b));
    EXPECT_EQ(q.state().value().qrToken, "pt_3");
    first->release();
    runTask(std::move(a));
    EXPECT_EQ(q.state().value().qrToken, "pt_2");
}
