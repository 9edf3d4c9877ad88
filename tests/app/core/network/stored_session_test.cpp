#include "app/core/network/stored_session.h"
#include "app/core/network/api_client.h"
#include "app/core/storage/app_prefs.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

struct SessionSetup {
    std::shared_ptr<fw::MemorySecureStorage> secure = std::make_shared<fw::MemorySecureStorage>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<fake_api::FakeTransport> fake = std::make_shared<fake_api::FakeTransport>();
    int prefsOpened = 0;
    bool prefsFail = false;
    std::optional<QString> version;

    // The three lambdas capture this, so the setup must outlive the call that uses them, and a
    // flag changed after deps() still takes effect.
    StoredSessionDeps deps() {
        StoredSessionDeps d;
        d.secureStorage = secure;
        d.openPrefs = [this]() -> QCoro::Task<std::shared_ptr<AppPrefs>> {
            ++prefsOpened;
            if (prefsFail) throw std::runtime_error("unreadable");
            co_return prefs;
        };
        d.makeTransport = [this] { return fake; };
        d.baseUrl = "https://api.kivora.test/api/v1";
        d.appVersion = [this] { return version; };
        return d;
    }
};

TEST(StoredSessionTest, NoTokenNoClient) {
    SessionSetup s;
    EXPECT_EQ(runTask(storedSessionClient({}, s.deps())), nullptr);
    // Zero opens shows that the token is looked up first: without one, the preferences are left
    // alone.
    EXPECT_EQ(s.prefsOpened, 0);
    s.secure->entries["auth_token"] = "t";
    // A token is present now, but reading it fails, and that has to end like having no token, with
    // a null client and no exception.
    s.secure->failReads = true;
    EXPECT_EQ(runTask(storedSessionClient({}, s.deps())), nullptr);
}

TEST(StoredSessionTest, HeadersFixedAtBuild) {
    // The stored text goes through the language list: what is not one of its codes is Kurdish.
    const std::vector<std::pair<std::optional<QString>, QByteArray>> languages{
        {"ar", "ar"}, {"en", "en"}, {std::nullopt, "ckb"}, {"fr", "ckb"}, {"ar\r\nX-Injected: 1", "ckb"}};
    for (auto [stored, want] : languages) {
        // A fresh setup per case keeps one language from leaking into the next; for nullopt the
        // key stays unset.
        SessionSetup s;
        s.secure->entries["auth_token"] = "stored-token";
        if (stored) runTask(s.prefs->setString("language", *stored));
        auto client = runTask(storedSessionClient(
            {.connectTimeout = std::chrono::seconds(15), .receiveTimeout = std::chrono::seconds(30)}, s.deps()));
        ASSERT_TRUE(client);
        EXPECT_EQ(client->options().timeouts.connect, std::chrono::seconds(15));
        EXPECT_EQ(client->options().timeouts.receive, std::chrono::seconds(30));
        // The call passed connect and receive alone, so 60 s is what send gets when nothing is
        // given.
        EXPECT_EQ(client->options().timeouts.send, std::chrono::seconds(60));
        ApiClient api(client);
        s.fake->answer("POST", "/notifications/1/action", 200, R"({"success":true})");
        runTask(api.post<NoData>("/notifications/1/action", Decode::none()));
        const HttpHeaders& h = s.fake->requests().last().headers;
        EXPECT_EQ(h.value("authorization"), "Bearer stored-token");
        EXPECT_EQ(h.value("accept-language"), want);
        EXPECT_EQ(h.value("accept"), "application/json");
        EXPECT_EQ(h.value("content-type"), "application/json");
        EXPECT_EQ(h.value("x-app-platform"), "android");
        EXPECT_FALSE(h.has("x-app-version"));  // never read in a background process
    }
}

TEST(StoredSessionTest, UnreadablePreferencesAndFailures) {
    SessionSetup s;
    s.secure->entries["auth_token"] = "t";
    // Opening the preferences throws here, yet a client must still come back; the language then
    // falls to "ckb", as checked at the end.
    s.prefsFail = true;
    s.version = "2.0.0";
    auto client = runTask(storedSessionClient({}, s.deps()));
    ASSERT_TRUE(client);
    EXPECT_EQ(client->options().timeouts.connect, std::chrono::seconds(10));
    EXPECT_EQ(client->options().timeouts.receive, std::chrono::seconds(15));
    ApiClient api(client);
    // No interceptors: failures map through the kind alone, a 401 is just an error.
    s.fake->fail("POST", "/debts", FailureKind::connectionFailed);
    s.fake->answer("GET", "/me", 401, "");
    try {
        runTask(api.post<NoData>("/debts", Decode::none()));
        // ADD_FAILURE records the miss and carries on, where FAIL would leave the test before the
        // 401 is tried.
        ADD_FAILURE();
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), "NETWORK_ERROR"); }
    try {
        runTask(api.get<NoData>("/me", Decode::none()));
        ADD_FAILURE();
    } catch (const ApiException& e) { EXPECT_EQ(e.statusCode(), 401); }
    // The last request is the GET to /me, so these headers also show that a failed call before it
    // changed nothing.
    EXPECT_EQ(s.fake->requests().last().headers.value("accept-language"), "ckb");
    EXPECT_EQ(s.fake->requests().last().headers.value("x-app-version"), "2.0.0");
    EXPECT_FALSE(s.fake->requests().last().extra.count("session_epoch"));
}

}  // namespace
