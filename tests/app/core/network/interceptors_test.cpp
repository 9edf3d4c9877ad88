/*
 * Sends requests through the client and its chain of interceptors with a fake transport at the
 * end, then checks what went out, what came back and what changed on the side. Pipeline holds the
 * token, language, epoch, online state and auth events that the interceptors work with; a test
 * changes one of them and looks at the next request or error. Outcomes are queued on the fake
 * before the call, and held ones are let go by the test or ended by a cancel. Two tests do without
 * Pipeline: one calls AuthInterceptor directly, the other logs the stage order of a bare
 * HttpClient.
 */
#include "app/core/network/interceptors.h"
#include "pipeline_fixture.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;
using testing_support::runTask;

namespace {

const QByteArray kOk = R"({"success":true})";

TEST(InterceptorsTest, HeadersOfTheSharedClient) {
    Pipeline p;
    p.fake->answer("GET", "/me", 200, kOk);
    runTask(p.api->get<NoData>("/me", Decode::none()));
    const HttpHeaders& h = p.last().headers;
    EXPECT_EQ(h.value("accept"), "application/json");
    EXPECT_EQ(h.value("content-type"), "application/json");
    EXPECT_EQ(h.value("authorization"), "Bearer secret-token");
    EXPECT_EQ(h.value("accept-language"), "ckb");
    EXPECT_EQ(h.value("x-app-platform"), "android");
    EXPECT_EQ(h.value("x-app-version"), "1.4.2");
    EXPECT_FALSE(h.has("idempotency-key"));

    // Signed out, language switched, version unknown: read at each request.
    p.token.reset();
    p.language = "ar";
    p.version.reset();
    p.fake->answer("GET", "/me", 200, kOk);
    runTask(p.api->get<NoData>("/me", Decode::none()));
    // Without a token or a version the header is left out, not sent with an empty value.
    EXPECT_FALSE(p.last().headers.has("authorization"));
    EXPECT_EQ(p.last().headers.value("accept-language"), "ar");
    EXPECT_FALSE(p.last().headers.has("x-app-version"));
}

TEST(InterceptorsTest, ExtraHeadersAndAnAuthorizationOfTheCaller) {
    Pipeline p;
    p.fake->answer("POST", "/debts", 201, kOk);
    runTask(p.api->post<NoData>(
        "/debts", Decode::none(),
        {.body = json{{"a", 1}}, .headers = {{"Idempotency-Key", "item-1"}, {"Accept-Language", "en"}}}));
    // Header names match without regard to case: this one was set as Idempotency-Key.
    EXPECT_EQ(p.last().headers.value("idempotency-key"), "item-1");
    EXPECT_EQ(p.last().headers.value("accept-language"), "ckb");  // always replaced

    p.fake->answer("POST", "/auth/x", 200, kOk);
    runTask(p.api->post<NoData>("/auth/x", Decode::none(), {.headers = {{"authorization", "Bearer other"}}}));
    // Comparing the whole list also catches the pipeline's own token being added beside the
    // caller's, which a look at a single value could miss.
    EXPECT_EQ(p.last().headers.values("authorization"), QList<QByteArray>{"Bearer other"});
}

TEST(InterceptorsTest, TokenGoesOnlyToTheApiOrigin) {
    AuthInterceptor auth([] { return std::optional<QString>("t"); }, "https://api.kivora.test/api/v1");
    // Scheme, host and port must all match the base address. The case of the host doesn't matter,
    // and 443 equals the unstated https port. The third row is why a prefix check won't do: its
    // host starts with the API host but is a different one.
    const std::vector<std::pair<QString, bool>> table{
        {"https://api.kivora.test/api/v1/me", true},
        {"https://API.kivora.test:443/api/v1/me", true},
        {"https://api.kivora.test.evil.test/api/v1/me", false},
        {"http://api.kivora.test/api/v1/me", false},
        {"https://api.kivora.test:8443/api/v1/me", false},
        {"https://evil.test/api/v1/me", false},
    };
    for (const auto& [url, sent] : table) {
        HttpRequest r;
        r.url = url;
        auth.onRequest(r);
        EXPECT_EQ(r.headers.has("authorization"), sent) << url.toStdString();
    }
}

// Records every stage it runs; rejects where told.
struct Recorder : Interceptor {
    QString name;
    // Borrowed: the list must outlive the recorder, which the test below ensures by declaring log
    // before the stages.
    QStringList* log;
    bool rejectRequest = false, rejectResponse = false;
    Recorder(QString n, QStringList* l) : name(std::move(n)), log(l) {}
    std::optional<TransportFailure> onRequest(HttpRequest& r) override {
        log->append(name + ".request");
        // A returned failure stops the request here; nullopt hands it to the next stage.
        if (rejectRequest) return TransportFailure(FailureKind::other, r, QStringLiteral("rejected"));
        return std::nullopt;
    }
    std::optional<TransportFailure> onResponse(HttpResponse& a) override {
        log->append(name + ".response");
        if (rejectResponse) return TransportFailure(FailureKind::other, a.request, QStringLiteral("rejected"));
        return std::nullopt;
    }
    TransportFailure onError(TransportFailure f) override {
        // Handing the failure on unchanged lets the next stages see it too.
        log->append(name + ".error");
        return f;
    }
};

TEST(InterceptorsTest, StageOrderAndRejections) {
    // Runs one GET through three recorders and returns their log with the number of requests that
    // reached the transport. Stages count from 1, so 0 means that none rejects.
    auto run = [](int rejectRequestAt, int rejectResponseAt, int status) {
        QStringList log;
        auto fake = std::make_shared<fake_api::FakeTransport>();
        fake->answer("GET", "/x", status, kOk);
        std::vector<std::shared_ptr<Interceptor>> stages;
        for (int i = 1; i <= 3; ++i) {
            auto r = std::make_shared<Recorder>(QString::number(i), &log);
            r->rejectRequest = i == rejectRequestAt;
            r->rejectResponse = i == rejectResponseAt;
            stages.push_back(r);
        }
        HttpClient client(HttpClientOptions{"https://a.test/api/v1"}, fake, stages);
        // Three of the four runs below end in a failure, which is swallowed since only the log and
        // the count matter. An exception of another type would still fail the test.
        try {
            runTask(client.fetch(HttpRequest{.path = "/x"}));
        } catch (const TransportFailure&) {}
        return std::make_pair(log, fake->requests().size());
    };
    EXPECT_EQ(run(0, 0, 200).first,
              (QStringList{"1.request", "2.request", "3.request", "1.response", "2.response", "3.response"}));
    // Stage 2 refuses the request, so stage 3 never sees it and the transport gets nothing. The
    // error still passes all three stages, beginning with 1.
    auto [log, sent] = run(2, 0, 200);
    EXPECT_EQ(log, (QStringList{"1.request", "2.request", "1.error", "2.error", "3.error"}));
    EXPECT_EQ(sent, 0);
    // A refusal by stage 2 skips the response step of stage 3, then the error starts over at stage
    // 1, so stage 2 also sees its own rejection.
    EXPECT_EQ(run(0, 2, 200).first, (QStringList{"1.request", "2.request", "3.request", "1.response", "2.response",
                                                 "1.error", "2.error", "3.error"}));
    // A 500 takes the error path straight away and no onResponse runs, so work meant for every
    // answered request has to be done in onError as well.
    EXPECT_EQ(run(0, 0, 500).first,
              (QStringList{"1.request", "2.request", "3.request", "1.error", "2.error", "3.error"}));
}

TEST(InterceptorsTest, WritesAreRefusedWithoutNetwork) {
    Pipeline p;
    QSignalSpy changes(&p.online, &OnlineStatus::stateChanged);
    p.online.networkAvailable(false);
    // No answer is queued for these four writes: they have to end in the interceptors, with the
    // same code as a lost connection.
    EXPECT_EQ(apiErrorOf(p.api->post<NoData>("/debts", Decode::none())).code(), "NETWORK_ERROR");
    EXPECT_EQ(apiErrorOf(p.api->put<NoData>("/debts", json::object(), Decode::none())).code(), "NETWORK_ERROR");
    EXPECT_EQ(apiErrorOf(p.api->patch<NoData>("/debts", json::object(), Decode::none())).code(), "NETWORK_ERROR");
    EXPECT_EQ(apiErrorOf(p.api->del<NoData>("/debts", Decode::none())).code(), "NETWORK_ERROR");
    EXPECT_FALSE(p.online.state());  // the refusal itself counts as a failed request
    EXPECT_TRUE(p.fake->requests().isEmpty());
    // Reads aren't refused, even with no network; the count of 1 below is this GET alone.
    p.fake->answer("GET", "/debts", 200, kOk);
    runTask(p.api->get<NoData>("/debts", Decode::none()));
    EXPECT_EQ(p.fake->requests().size(), 1);

    // The device has a network but the last request failed: writes are still sent.
    p.online.networkAvailable(true);
    // Turns state() off while the network stays available. The check for writes must thus look at
    // the network and not at state(), or this POST would be refused.
    p.online.requestFailedOffline();
    EXPECT_FALSE(p.online.state());
    p.fake->answer("POST", "/debts", 201, kOk);
    runTask(p.api->post<NoData>("/debts", Decode::none()));
    EXPECT_EQ(p.last().method, "POST");
    EXPECT_TRUE(p.online.state());  // the answer counts as reached
}

TEST(InterceptorsTest, OnlineEffectsOfFailures) {
    struct Case {
        // An int is the status of an answer; a FailureKind is what the transport fails with
        // instead.
        std::variant<int, FailureKind> outcome;
        bool onlineAfter;
    };
    // Just the two failures to connect turn the state off. An answer with an error status shows
    // that the server was reached, and the other kinds leave the state on.
    const std::vector<Case> cases{
        {500, true},
        {401, true},
        {FailureKind::connectionFailed, false},
        {FailureKind::connectTimeout, false},
        {FailureKind::receiveTimeout, true},
        {FailureKind::sendTimeout, true},
        {FailureKind::decodingTimeout, true},
        {FailureKind::certificateRefused, true},
        {FailureKind::cancelled, true},
    };
    for (const auto& c : cases) {
        // Each case gets a new pipeline, since an earlier failure could leave the state off for
        // the next one.
        Pipeline p;
        if (auto* status = std::get_if<int>(&c.outcome)) p.fake->answer("GET", "/x", *status, "");
        else p.fake->fail("GET", "/x", std::get<FailureKind>(c.outcome));
        apiErrorOf(p.api->get<NoData>("/x", Decode::none()));
        EXPECT_EQ(p.online.state(), c.onlineAfter) << c.outcome.index();
    }
    // Offline, then an answered request (even an error status) turns it back.
    Pipeline p;
    // Outcomes for one route are used in the order they were queued: the first GET times out, the
    // second gets the 503.
    p.fake->fail("GET", "/x", FailureKind::connectTimeout);
    p.fake->answer("GET", "/x", 503, "");
    EXPECT_EQ(apiErrorOf(p.api->get<NoData>("/x", Decode::none())).code(), "TIMEOUT");
    EXPECT_FALSE(p.online.state());
    EXPECT_EQ(apiErrorOf(p.api->get<NoData>("/x", Decode::none())).code(), "SERVER_ERROR");
    EXPECT_TRUE(p.online.state());
}

TEST(InterceptorsTest, RefusedTokenIsAnnouncedOnce) {
    Pipeline p;
    QSignalSpy unauthorized(&p.events, &AuthEvents::unauthorized);
    p.fake->answer("GET", "/me", 401, R"({"success":false})");
    auto e = apiErrorOf(p.api->get<NoData>("/me", Decode::none()));
    EXPECT_EQ(e.statusCode(), 401);
    EXPECT_EQ(e.code(), "UNAUTHENTICATED");
    EXPECT_EQ(unauthorized.count(), 1);

    p.token.reset();  // a sign-in with a wrong password carries no token
    p.fake->answer("POST", "/auth/login", 401, R"({"success":false,"message":"Wrong password"})");
    apiErrorOf(p.api->post<NoData>("/auth/login", Decode::none()));
    // With a token again, the 403 shows that only a 401 is announced here: the count stays at 1
    // from the first request.
    p.token = "t";
    p.fake->answer("GET", "/x", 403, "");
    apiErrorOf(p.api->get<NoData>("/x", Decode::none()));
    EXPECT_EQ(unauthorized.count(), 1);
}

TEST(InterceptorsTest, AnswersOfAPreviousAccountEndAsCancelled) {
    // A late success answer and a late 401 of account A, arriving after the switch to account B.
    for (int status : {200, 401}) {
        Pipeline p;
        QSignalSpy unauthorized(&p.events, &AuthEvents::unauthorized);
        p.online.requestFailedOffline();  // would turn online if the answer counted
        // ignoreCancel makes the fake deliver its answer although the token gets cancelled;
        // otherwise the cancel could end the request first and the late answer would go untested.
        auto gate = p.fake->hold("GET", "/dashboard", status, kOk, /*ignoreCancel=*/true);
        auto task = p.api->get<NoData>("/dashboard", Decode::none());
        // Lets the request reach the fake, so that it is sent under epoch 0 before the switch.
        testing_support::drainEvents();
        ASSERT_EQ(p.fake->requests().size(), 1);
        EXPECT_EQ(p.last().extra.at("session_epoch").toInt(), 0);
        EXPECT_TRUE(p.last().cancelToken->isCancelled() == false);
        p.epoch.next();
        EXPECT_TRUE(p.last().cancelToken->isCancelled());
        gate->release();
        auto e = apiErrorOf(std::move(task));
        // The request carries epoch 0 and the current one is 1 by now, so its answer counts for
        // nothing: no status, no unauthorized signal that would hit account B, and no change to
        // the online state.
        EXPECT_EQ(e.code(), "CANCELLED") << status;
        EXPECT_FALSE(e.statusCode());
        EXPECT_EQ(unauthorized.count(), 0) << status;
        EXPECT_FALSE(p.online.state()) << status;
    }
}

TEST(InterceptorsTest, EpochChangeCancelsRequestsInFlight) {
    Pipeline p;
    p.fake->hold("GET", "/a", 200, kOk);
    fw::CancelToken own;
    p.fake->hold("GET", "/b", 200, kOk);
    auto a = p.api->get<NoData>("/a", Decode::none());
    auto b = p.api->get<NoData>("/b", Decode::none(), {.cancelToken = own});
    testing_support::drainEvents();
    EXPECT_FALSE(*p.fake->requests()[1].cancelToken == p.epoch.token());  // keeps its own token, linked
    p.epoch.next();
    // The link works on the caller's own token: the epoch change cancels it, so the caller can see
    // the cancel there too.
    EXPECT_TRUE(own.isCancelled());
    EXPECT_EQ(apiErrorOf(std::move(a)).code(), "CANCELLED");
    EXPECT_EQ(apiErrorOf(std::move(b)).code(), "CANCELLED");

    // Requests of the new epoch go through.
    p.fake->answer("GET", "/a", 200, kOk);
    EXPECT_NO_THROW(runTask(p.api->get<NoData>("/a", Decode::none())));
    // One call of next() moved the epoch from 0 to 1.
    EXPECT_EQ(p.last().extra.at("session_epoch").toInt(), 1);
}

TEST(InterceptorsTest, CallerCancelEndsARequestAsCancelled) {
    Pipeline p;
    fw::CancelToken own;
    p.fake->hold("GET", "/list", 200, kOk);
    auto task = p.api->get<NoData>("/list", Decode::none(), {.cancelToken = own});
    testing_support::drainEvents();
    own.cancel();
    EXPECT_EQ(apiErrorOf(std::move(task)).code(), "CANCELLED");
    // The link runs one way: a caller's cancel must not reach the epoch token, or it would end the
    // other requests of the session.
    EXPECT_FALSE(p.epoch.token().isCancelled());
    // Already cancelled before sending: nothing goes out.
    fw::CancelToken done;
    done.cancel();
    EXPECT_EQ(apiErrorOf(p.api->get<NoData>("/list", Decode::none(), {.cancelToken = done})).code(), "CANCELLED");
    // Still only the held request from above; the one with the cancelled token never reached the
    // transport.
    EXPECT_EQ(p.fake->requests().size(), 1);
}

}  // namespace
