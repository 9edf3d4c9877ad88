// The client over a real socket against the fake product API on loopback.
#include "app/core/network/api_path.h"
#include "app/core/network/qt_transport.h"
#include "pipeline_fixture.h"
#include "tests/support/fake_api/debt_routes.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/test_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;
using testing_support::runTask;
using fake_api::Answer;
using fake_api::FakeApiServer;
using namespace std::chrono_literals;

namespace {

// Drives the client's real Qt transport against a fake API server on loopback and checks both
// sides: what the caller gets back and what the server recorded. A test scripts its answers first,
// builds a Pipeline with client(), runs the task to its end, and compares the result or the
// ApiException code. Where the transport's own FailureKind matters, QtTransport is used without
// the ApiClient above it; where several routes must work together, ProductApi answers instead of a
// script. Time limits and delays are chosen far apart, so that just one of them can end a request.
// The last test runs the fake API as a separate process.
struct Loopback : ::testing::Test {
    FakeApiServer server;
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.setLimits(200, 60000);
    }
    // Passing a QtTransport means the pipeline's own FakeTransport stays unused, so look at
    // server.requests() and not at last(). The Pipeline is held by pointer because its callbacks
    // capture its address; it must not move.
    std::unique_ptr<Pipeline> client(Timeouts t = {}) {
        return std::make_unique<Pipeline>(server.apiUrl(), std::make_shared<QtTransport>(), t);
    }
};

TEST_F(Loopback, HeadersRawPathAndQueryOnTheWire) {
    auto p = client();
    server.script("POST", "/api/v1/debts/{id}/entries", Answer::envelope({{"id", "e1"}}, json::object(), 201));
    // The id is one path segment, so its plus becomes %2B and its slash %2F. A slash sent as it is
    // would split the id into two segments and miss the scripted {id} route.
    auto r = runTask(p->api->post<json>(apiPath({"debts", "a+b/c"}) + "/entries", Decode::map(),
                                        {.body = json{{"amount", "10"}}, .headers = {{"Idempotency-Key", "k-1"}}}));
    EXPECT_EQ(r.data["id"], "e1");
    ASSERT_EQ(server.requests().size(), 1);
    const auto& req = server.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.rawPath, "/api/v1/debts/a%2Bb%2Fc/entries");
    // The names are asked for in mixed case because header names are case-insensitive. The token,
    // language and version are the defaults of Pipeline.
    EXPECT_EQ(req.header("AUTHORIZATION"), "Bearer secret-token");
    EXPECT_EQ(req.header("accept"), "application/json");
    EXPECT_EQ(req.header("content-type"), "application/json");
    EXPECT_EQ(req.header("accept-language"), "ckb");
    EXPECT_EQ(req.header("x-app-platform"), "android");
    EXPECT_EQ(req.header("x-app-version"), "1.4.2");
    EXPECT_EQ(req.header("idempotency-key"), "k-1");
    EXPECT_FALSE(req.header("cookie"));
    EXPECT_EQ(req.json(), (json{{"amount", "10"}}));

    server.script("GET", "/api/v1/*", Answer::envelope(json::array()));
    runTask(p->api->get<NoData>("/search", Decode::none(), {.query = {{"q", "1+1 = 2"}}}));
    // Form decoding reads a bare plus as a space, so the plus must travel as %2B and a space as
    // %20: "1+1 = 2" becomes 1%2B1%20%3D%202.
    EXPECT_EQ(server.requests().last().rawQuery, "q=1%2B1%20%3D%202");
}

TEST_F(Loopback, ASearchWithASpaceFindsItsMatch) {
    fake_api::ProductApi product(server);
    // This has to be the token Pipeline sends by default, or the product would refuse the request.
    product.acceptToken("secret-token");
    auto p = client();
    const auto names = runTask(
        p->api->get<QList<QString>>("/friends", Decode::list([](const JsonReader& r) { return r.text("name"); }),
                                    {.query = {{"q", "Aram Karim"}}}));
    EXPECT_EQ(names.data, QList<QString>{QStringLiteral("Aram Karim")});
    EXPECT_EQ(server.requests().last().rawQuery, "q=Aram%20Karim");
}

TEST_F(Loopback, ContentTypesAndDuplicatedHeaders) {
    auto p = client();
    // The flag says whether the client should take the answer as JSON. The body is the same valid
    // JSON each time, so the header alone decides the outcome.
    const std::vector<std::pair<QByteArray, bool>> types{{"application/json; charset=utf-8", true},
                                                         {"text/json", true},
                                                         {"application/problem+json", true},
                                                         {"text/plain", false},
                                                         {"text/html", false},
                                                         {"", false}};
    for (const auto& [type, json] : types) {
        Answer a;
        // An empty type stands for an answer with no Content-Type set, not for a header with an
        // empty value.
        a.headers = type.isEmpty() ? QList<QPair<QByteArray, QByteArray>>{}
                                   : QList<QPair<QByteArray, QByteArray>>{{"Content-Type", type}};
        a.body = R"({"success":true,"data":{"ok":true}})";
        server.script("GET", "/api/v1/t", a);
        if (json)
            EXPECT_NO_THROW(runTask(p->api->get<nlohmann::ordered_json>("/t", Decode::map()))) << type.toStdString();
        else
            EXPECT_EQ(apiErrorOf(p->api->get<nlohmann::ordered_json>("/t", Decode::map())).code(), "INVALID_RESPONSE")
                << type.toStdString();
    }
    Answer twice = Answer::error(429, {{"success", false}});
    twice.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray(" 30 ")));
    // A header sent twice must neither fail the answer nor disturb the Retry-After next to it.
    twice.headers.append(qMakePair(QByteArray("X-Extra"), QByteArray("1")));
    twice.headers.append(qMakePair(QByteArray("X-Extra"), QByteArray("2")));
    server.script("GET", "/api/v1/t", twice);
    auto e = apiErrorOf(p->api->get<NoData>("/t", Decode::none()));
    // The error body names no code, so this one is derived from status 429.
    EXPECT_EQ(e.code(), "TOO_MANY_REQUESTS");
    // The blanks around the 30 have to be trimmed before the number is read.
    EXPECT_EQ(e.retryAfter(), 30s);
}

TEST_F(Loopback, RedirectsAreNotFollowed) {
    auto p = client();
    for (int status : {301, 302, 307, 308}) {
        Answer a;
        a.status = status;
        // Another host than the server's: a client that followed would report what happened there
        // instead of the 3xx status, and would have repeated its request to a place the caller
        // never named.
        a.headers = {{"Location", "http://127.0.0.2:1/steal"}};
        server.script("GET", "/api/v1/me", a);
        auto e = apiErrorOf(p->api->get<NoData>("/me", Decode::none()));
        EXPECT_EQ(e.code(), "SERVER_ERROR") << status;
        // The original status stays readable although the code is the general one.
        EXPECT_EQ(e.statusCode(), status);
    }
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(Loopback, ReceiveTimeoutAndConnectPhaseEnds) {
    // The connect limit must not cover waiting for the answer.
    auto p = client(Timeouts{.connect = 300ms, .send = 2000ms, .receive = 1500ms});
    Answer slow = Answer::envelope(json::object());
    slow.delayMs = 700;
    server.script("GET", "/api/v1/slow", slow);
    EXPECT_NO_THROW(runTask(p->api->get<NoData>("/slow", Decode::none())));

    // Now the receive limit of 300 ms is the short one and the answer needs 3000 ms. The bound of
    // 2500 ms on the elapsed time lies between them, so it holds only if the time-out ended the
    // request, with room for a slow machine.
    auto q = client(Timeouts{.connect = 2000ms, .send = 2000ms, .receive = 300ms});
    Answer late = Answer::envelope(json::object());
    late.delayMs = 3000;
    server.script("GET", "/api/v1/slow", late);
    QElapsedTimer t;
    t.start();
    auto e = apiErrorOf(q->api->get<NoData>("/slow", Decode::none()));
    EXPECT_EQ(e.code(), "TIMEOUT");
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_TRUE(q->online.state());  // a receive time-out says nothing about the connection
}

TEST_F(Loopback, SendTimeoutWhenTheServerStopsReading) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file must be far larger than what the socket buffers on both ends can hold. A small one
    // would fit into them and count as sent even though the server reads nothing.
    f.write(QByteArray(48 * 1024 * 1024, 'j'));
    f.close();
    Answer stall = Answer::envelope(json::object());
    stall.neverReadBody = true;
    server.script("POST", "/api/v1/uploads", stall);
    auto p = client(Timeouts{.connect = 3000ms, .send = 400ms, .receive = 3000ms});
    // Sent without the ApiClient, since the test needs the failure kind and not the ApiException
    // made from it.
    QtTransport transport;
    HttpRequest r;
    r.method = "POST";
    r.url = server.apiUrl() + "/uploads";
    r.multipart = MultipartFile{"file", "photo.jpg", "image/jpeg", path};
    // The send limit is the shortest by far, so a stalled upload must end as sendTimeout and not
    // as a receive time-out, even though no answer has come either.
    r.timeouts = Timeouts{.connect = 3000ms, .send = 400ms, .receive = 3000ms};
    try {
        runTask(transport.send(r));
        ADD_FAILURE() << "the upload should not finish";
    } catch (const TransportFailure& failure) { EXPECT_EQ(failure.kind, FailureKind::sendTimeout); }
}

TEST_F(Loopback, HeaderValuesThatWouldBreakTheirLineNeverLeave) {
    struct Case {
        const char* name;
        QByteArray value;
        bool sent;
    };
    // The NUL case gives its length of 4 explicitly. Without it QByteArray would stop at the NUL
    // and hold just "ar", the same value as the plain case.
    const std::vector<Case> cases{
        {"plain", "ar", true},
        {"CR LF", "ar\r\nX-Injected: 1", false},
        {"LF", "ar\nX-Injected: 1", false},
        {"CR", "ar\rX-Injected: 1", false},
        {"NUL", QByteArray("ar\0X", 4), false},
    };
    QtTransport transport;
    for (const auto& c : cases) {
        server.script("GET", "/api/v1/me", Answer::envelope(json::object()));
        // The server keeps its requests across the rounds, so each round compares with the count
        // before it: one more for the plain value, none for the others.
        const qsizetype before = server.requests().size();
        HttpRequest r;
        r.method = "GET";
        r.url = server.apiUrl() + "/me";
        r.headers.set("Accept", "application/json");
        r.headers.set("Accept-Language", c.value);
        // Both ways out check c.sent, so a bad value that gets through fails the test just as a
        // good value that is refused does.
        try {
            EXPECT_EQ(runTask(transport.send(r)).status, 200) << c.name;
            EXPECT_TRUE(c.sent) << c.name;
        } catch (const TransportFailure& failure) {
            EXPECT_FALSE(c.sent) << c.name;
            // The request was refused for its content, so the kind must not be one that speaks of
            // the connection.
            EXPECT_EQ(failure.kind, FailureKind::other) << c.name;
        }
        EXPECT_EQ(server.requests().size(), before + (c.sent ? 1 : 0)) << c.name;
        for (const auto& seen : server.requests()) EXPECT_FALSE(seen.header("x-injected")) << c.name;
    }
}

TEST_F(Loopback, RefusedAndDroppedConnections) {
    // Nothing listens on this port, so the connection itself is refused. That is why the error
    // carries no status code and the online state drops.
    Pipeline refused(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(FakeApiServer::closedPort()),
                     std::make_shared<QtTransport>());
    auto e = apiErrorOf(refused.api->get<NoData>("/me", Decode::none()));
    EXPECT_EQ(e.code(), "NETWORK_ERROR");
    EXPECT_FALSE(e.statusCode());
    EXPECT_TRUE(e.isNetwork());
    EXPECT_FALSE(refused.online.state());

    auto p = client();
    // Here the connection is accepted and then cut without an answer, which must give the same
    // code as a refused one.
    Answer drop;
    drop.drop = true;
    server.script("GET", "/api/v1/me", drop);
    server.script("GET", "/api/v1/me", drop);  // a retry of the same request on a fresh connection
    EXPECT_EQ(apiErrorOf(p->api->get<NoData>("/me", Decode::none())).code(), "NETWORK_ERROR");
}

TEST_F(Loopback, CancelInFlightAndHeldAnswerAcrossAnEpochChange) {
    auto p = client();
    Answer held = Answer::envelope(json::object());
    // The gate keeps the answer back, so the request is certain to be still running when the epoch
    // changes. Waiting for the server to record it rules out a cancel before anything was sent.
    held.gate = std::make_shared<fake_api::Gate>();
    server.script("GET", "/api/v1/dashboard", held);
    auto task = p->api->get<NoData>("/dashboard", Decode::none());
    ASSERT_TRUE(server.waitForRequests(1));
    p->epoch.next();
    EXPECT_EQ(apiErrorOf(std::move(task)).code(), "CANCELLED");
    // Opened only after the task has ended, so the held answer comes too late to change the
    // result.
    held.gate->release();

    // The second half cancels through the caller's own token while the epoch stays as it is; both
    // ways must end with the same code.
    fw::CancelToken own;
    Answer held2 = Answer::envelope(json::object());
    held2.gate = std::make_shared<fake_api::Gate>();
    server.script("GET", "/api/v1/list", held2);
    auto list = p->api->get<NoData>("/list", Decode::none(), {.cancelToken = own});
    // The count runs over the whole test: the dashboard request was the first, this one is the
    // second.
    ASSERT_TRUE(server.waitForRequests(2));
    own.cancel();
    EXPECT_EQ(apiErrorOf(std::move(list)).code(), "CANCELLED");
    held2.gate->release();
}

TEST_F(Loopback, FinishedRequestsLeaveNothingOnTheEpochToken) {
    auto p = client();
    // SetUp's limit of 200 would not cover the 1000 requests below, so it is raised before the
    // loop.
    server.setLimits(1100, 60000);
    server.setHandler([](const fake_api::RecordedRequest&) { return Answer::envelope(json::object()); });
    for (int i = 0; i < 1000; ++i) {
        fw::CancelToken own;  // half with a token of the caller's, linked to the epoch's
        // Odd rounds pass a token of their own and even rounds do not, which makes 500 of each.
        // The token goes out of scope with its round, while the epoch's token lives through all of
        // them.
        auto options = i % 2 ? GetOptions{.cancelToken = own} : GetOptions{};
        runTask(p->api->get<NoData>("/dashboard", Decode::none(), std::move(options)));
    }
    // deleteLater only takes effect when this event is delivered. Without the call, replies
    // waiting for deletion could still be counted as attached.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the finished replies
    // A small bound instead of zero leaves room for a few attachments that do not grow with the
    // requests. One left behind per request would give 1000, and one per linked token 500.
    EXPECT_LE(p->epoch.token().attachedCount(), 8u);
}

TEST_F(Loopback, MultipartUploadWithProgress) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.jpg");
    QByteArray content(3 * 1024 * 1024, '\0');
    // Since 7 is odd, i * 7 cut to a byte runs through all 256 values every 256 bytes, CR, LF and
    // NUL among them. A transfer that treats the file as text or stops at a NUL would show up in
    // the comparison.
    for (int i = 0; i < content.size(); ++i) content[i] = char(i * 7);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    fake_api::ProductApi product(server);
    product.acceptToken("secret-token");
    Answer slowRead;  // read slowly so the client reports progress along the way
    // 3 MiB in pieces of 256 KiB takes at least 12 reads, 5 ms apart, so the upload lasts long
    // enough for reports before its end.
    slowRead.readChunk = 256 * 1024;
    slowRead.readIntervalMs = 5;
    slowRead.status = 201;
    slowRead.body = fake_api::envelope({{"upload_id", "upl_slow"}});
    server.script("POST", "/api/v1/uploads", slowRead);

    auto p = client();
    QList<double> progress;
    auto r = runTask(p->api->upload<json>("/uploads", Decode::map(), "file", path, "photo.jpg",
                                          {.onProgress = [&](double v) { progress.append(v); }}));
    EXPECT_EQ(r.data["upload_id"], "upl_slow");
    ASSERT_GE(progress.size(), 2);
    // Equal neighbours are allowed here; the values just may not go back. The checks after this
    // one ask for a first report strictly between 0 and 1 and a last one of exactly 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0);
    EXPECT_LT(progress.front(), 1.0);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    const auto parts = server.requests().last().parts();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, "photo.jpg");
    EXPECT_EQ(parts[0].contentType, "image/jpeg");
    EXPECT_EQ(parts[0].data, content);
    EXPECT_TRUE(server.requests().last().header("content-type")->startsWith("multipart/form-data; boundary="));

    // The default semantics: an upload id the server knows is accepted, an unknown one refused.
    runTask(p->api->upload<json>("/uploads", Decode::map(), "file", path, "photo.jpg"));
    // Two uploads were sent, but the first got the scripted answer and never reached the product's
    // own logic. So the product counts one, and its id is the upl_1 used next.
    EXPECT_EQ(product.uploadsCreated(), 1);
    auto created = runTask(
        p->api->post<json>("/debts", Decode::map(),
                           {.body = json{{"attachment_ids", {"upl_1"}}}, .headers = {{"Idempotency-Key", "i-1"}}}));
    EXPECT_EQ(created.data["id"], "debt_new_1");
    auto replay = runTask(
        p->api->post<json>("/debts", Decode::map(),
                           {.body = json{{"attachment_ids", {"upl_1"}}}, .headers = {{"Idempotency-Key", "i-1"}}}));
    // The same Idempotency-Key with the same body must return the first debt instead of creating
    // another, which is why the count below stays at 1.
    EXPECT_EQ(replay.data["id"], "debt_new_1");
    EXPECT_EQ(product.debtsCreated(), 1);
    EXPECT_EQ(
        apiErrorOf(p->api->post<json>("/debts", Decode::map(), {.body = json{{"attachment_ids", {"upl_9"}}}})).code(),
        "INVALID_UPLOADS");
}

TEST_F(Loopback, BytesAndTheirErrors) {
    fake_api::ProductApi product(server);
    product.acceptToken("secret-token");
    auto p = client();
    QByteArray pdf = runTask(p->api->bytes("/files/r1", {{"lang", "en"}}));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // JSON is accepted besides the PDF because errors arrive as a JSON envelope even when a file
    // was asked for.
    EXPECT_EQ(server.requests().last().header("accept"), "application/pdf, application/json");
    // An accept option replaces the default list, and the same path then answers with CSV.
    EXPECT_EQ(runTask(p->api->bytes("/files/r1", {}, {.accept = "text/csv"})), "id,amount\n1,100\n");
    auto e = apiErrorOf(p->api->bytes("/files/missing"));
    // A failed answer to bytes() is read as an error envelope, so code, message and status are
    // there just as for get().
    EXPECT_EQ(e.code(), "NOT_FOUND");
    // The service's text, in the language the request named.
    EXPECT_EQ(e.message(),
              fake_api::say(fake_api::languageOf(server.requests().last()), QStringLiteral("No such file.")));
    EXPECT_EQ(e.statusCode(), 404);

    // A revoked token: 401 with an unauthorized event.
    product.revokeToken("secret-token");
    // The spy has to exist before the request, since it counts only signals emitted after it was
    // connected.
    QSignalSpy unauthorized(&p->events, &AuthEvents::unauthorized);
    EXPECT_EQ(apiErrorOf(p->api->get<NoData>("/dashboard", Decode::none())).statusCode(), 401);
    EXPECT_EQ(unauthorized.count(), 1);
}

TEST_F(Loopback, PagedListOfTheDefaultSemantics) {
    fake_api::ProductApi product(server);
    product.acceptToken("secret-token");
    auto p = client();
    auto r = runTask(p->api->get<NoData>("/debts", Decode::none(), {.query = {{"page", "3"}, {"per_page", "20"}}}));
    ASSERT_TRUE(r.pagination);
    // 41 debts at 20 a page make three pages of 20, 20 and 1, so page 3 is also the last. The
    // pagination is filled in even though the data is decoded to nothing.
    EXPECT_EQ(*r.pagination, (Pagination{3, 41, 3}));
}

TEST_F(Loopback, DeeplyNestedOrOversizedAnswersAreInvalid) {
    // Well past the depth limit, and deep enough that a recursive copy or dump would exhaust the stack.
    const int depth = 100000;
    // The brackets are balanced, so the text is well-formed JSON and only its depth can be the
    // reason to reject it.
    const QByteArray arrays = QByteArray(depth, '[') + QByteArray(depth, ']');
    QByteArray objects;
    for (int i = 0; i < depth; ++i) objects += "{\"a\":";
    objects += "1" + QByteArray(depth, '}');
    // One object a member too wide, and a list of one value too many (with the envelope's own).
    QByteArray wide = "{";
    // The loop includes the limit itself, which gives kMaxJsonMembers + 1 members, each with its
    // own name so that none replaces another.
    for (int i = 0; i <= fw::limits::kMaxJsonMembers; ++i)
        wide += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":1";
    wide += "}";
    QByteArray longList = "[0";
    // Starting at 1 accounts for the 0 already written: the list holds exactly kMaxJsonValues
    // zeros, and the values around it push the answer over the limit.
    for (qint64 i = 1; i < fw::limits::kMaxJsonValues; ++i) longList += ",0";
    longList += "]";
    // The bad part sits in data, meta or errors, under success and error statuses alike, because
    // each of these is a separate way for it to reach the client.
    struct Case {
        const char* name;
        int status;
        QByteArray body;
    };
    const std::vector<Case> cases{
        {"success data", 200, R"({"success":true,"data":)" + arrays + "}"},
        {"success meta", 200, R"({"success":true,"data":{},"meta":)" + objects + "}"},
        {"error meta", 422, R"({"success":false,"code":"X","meta":)" + objects + "}"},
        {"error errors", 500, R"({"success":false,"errors":{"f":)" + arrays + "}}"},
        {"success wide data", 200, R"({"success":true,"data":)" + wide + "}"},
        {"error wide errors", 422, R"({"success":false,"code":"X","errors":)" + wide + "}"},
        {"success long data", 200, R"({"success":true,"data":)" + longList + "}"},
        {"error long meta", 400, R"({"success":false,"code":"X","meta":)" + longList + "}"},
    };
    auto p = client();
    for (const auto& c : cases) {
        Answer a;
        a.status = c.status;
        a.body = c.body;
        server.script("GET", "/api/v1/deep", a);
        // The error bodies name code X, but a rejected envelope must not lend its code to the
        // exception.
        EXPECT_EQ(apiErrorOf(p->api->get<json>("/deep", Decode::map())).code(), "INVALID_RESPONSE") << c.name;
        server.script("GET", "/api/v1/deep", a);
        // bytes() hands over a 200 body without parsing it, so nothing is thrown and apiErrorOf
        // returns its NO_ERROR. With an error status the envelope is parsed, and the limits apply
        // again.
        EXPECT_EQ(apiErrorOf(p->api->bytes("/deep")).code(), c.status == 200 ? "NO_ERROR" : "INVALID_RESPONSE")
            << c.name;
    }
    // Nested exactly to the limit (envelope, data and the rest) is still an answer; one more level is not.
    auto nested = [](int levels) {
        // The envelope and the data object are already two levels, so levels - 2 arrays are added:
        // nested(5) has three.
        return R"({"success":true,"data":{"x":)" + QByteArray(levels - 2, '[') + QByteArray(levels - 2, ']') + "}}";
    };
    server.script("GET", "/api/v1/deep", Answer{.body = nested(fw::limits::kMaxJsonDepth)});
    EXPECT_NO_THROW(runTask(p->api->get<json>("/deep", Decode::map())));
    server.script("GET", "/api/v1/deep", Answer{.body = nested(fw::limits::kMaxJsonDepth + 1)});
    EXPECT_EQ(apiErrorOf(p->api->get<json>("/deep", Decode::map())).code(), "INVALID_RESPONSE");
}

TEST_F(Loopback, APageOfAThousandDebtsStaysInsideTheJsonLimits) {
    // Fifty default pages in one answer: real answers never come near the member and value bounds.
    fake_api::DebtRoutes debts;
    debts.seedMany(1000);
    fake_api::RecordedRequest list;
    list.method = "GET";
    list.rawPath = "/api/v1/debts";
    list.rawQuery = "page=1&per_page=1000";
    // The route is called directly, without the server, to get a realistic answer; that answer is
    // then scripted so that it still crosses the socket and the client's parser.
    const auto page = debts.handle(list);
    ASSERT_TRUE(page);
    server.script("GET", "/api/v1/debts", *page);
    auto p = client();
    // The decoder passes the data through unchanged, so the size below is the number of debts as
    // sent. It relies on the answer having data.
    const auto answer = runTask(p->api->get<json>("/debts", [](const std::optional<json>& data) { return *data; }));
    EXPECT_EQ(answer.data.size(), 1000u);
}

TEST_F(Loopback, AnswersPastTheSizeCapOrTheDeadlineFail) {
    // The size cap under a deadline that a slow (instrumented, busy) machine's 8 MiB cannot reach first.
    auto capped = client(Timeouts{.connect = 3000ms, .send = 3000ms, .receive = 3000ms, .total = 30000ms});
    // Declared too long, and sent too long without a declared length (chunked).
    const QByteArray big(fw::limits::kMaxJsonAnswerBytes + 1, ' ');
    // Blanks after a JSON value are legal, so this body would parse; only its length is wrong.
    server.script("GET", "/api/v1/big", Answer{.body = R"({"success":true,"data":{}})" + big});
    Answer chunked;
    chunked.headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
    // The chunk framing is written by hand: the size in hexadecimal, the bytes, then a chunk of
    // size 0 as the end. With a cap of 8 MiB the size line would read 800001.
    QByteArray body = QByteArray::number(qlonglong(big.size()), 16) + "\r\n" + big + "\r\n0\r\n\r\n";
    chunked.body = body;
    server.script("GET", "/api/v1/big", chunked);
    // The first round takes the answer with a declared length, the second the chunked one. The
    // chunked body is nothing but blanks, so NETWORK_ERROR also shows that the cap struck before
    // any parsing.
    for (int i = 0; i < 2; ++i) {
        auto e = apiErrorOf(capped->api->get<NoData>("/big", Decode::none()));
        EXPECT_EQ(e.code(), "NETWORK_ERROR") << i;
        EXPECT_TRUE(capped->online.state()) << i;  // the server was reached
    }

    auto p = client(Timeouts{.connect = 3000ms, .send = 3000ms, .receive = 3000ms, .total = 600ms});

    // A byte every 20 ms keeps the receive timer alive; the deadline ends it.
    Answer trickle = Answer::envelope(json{{"pad", std::string(2000, 'x')}});
    // Over 2000 bytes at one per 20 ms would take more than 40 s. Each gap is far below the 3000
    // ms receive limit, so only the total of 600 ms can end this early.
    trickle.writeChunk = 1;
    trickle.writeIntervalMs = 20;
    server.script("GET", "/api/v1/slow", trickle);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(apiErrorOf(p->api->get<NoData>("/slow", Decode::none())).code(), "TIMEOUT");
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(Loopback, RequestsStillRunningWhenTheTransportGoesEndAsCancelled) {
    auto gate = std::make_shared<fake_api::Gate>();  // never released
    Answer held = Answer::envelope(json::object());
    held.gate = gate;
    server.script("GET", "/api/v1/held", held);
    // Held by pointer so that the test can destroy the transport while its request is running.
    auto transport = std::make_unique<QtTransport>();
    HttpRequest r;
    r.url = server.apiUrl() + "/held";
    auto task = transport->send(r);
    ASSERT_TRUE(server.waitForRequests(1));
    // The task outlives its transport here. It must end with an exception, because a caller still
    // waiting on it would otherwise never wake up.
    transport.reset();
    try {
        runTask(std::move(task));
        ADD_FAILURE() << "the request should not finish";
    } catch (const TransportFailure& failure) { EXPECT_EQ(failure.kind, FailureKind::cancelled); }
}

TEST_F(Loopback, SelfSignedServerIsRefused) {
    // Without a certificate there is no TLS server to connect to, so the test is skipped instead
    // of failed.
    const auto* certificate = fake_api::loopbackCertificate();
    if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
    FakeApiServer tls;
    ASSERT_TRUE(tls.startTls(certificate->certificate, certificate->key));
    tls.setLimits(10, 30000);
    tls.script("GET", "/api/v1/me", Answer::envelope(json::object()));
    // Built by hand because client() points to the fixture's plain HTTP server and not to this
    // one.
    Pipeline p(tls.apiUrl(), std::make_shared<QtTransport>());
    auto e = apiErrorOf(p.api->get<NoData>("/me", Decode::none()));
    EXPECT_EQ(e.code(), "NETWORK_ERROR");
    EXPECT_TRUE(tls.requests().isEmpty());  // nothing, token included, crossed the refused connection
}

TEST(FakeApiTool, StartsServesAndStopsByItself) {
    QProcess tool;
    // Both limits make the tool end by itself: after one request, or after 120 seconds if the test
    // never gets to send it. The answer is given as method, path, status and body in one argument.
    tool.start(test_support::besideTestBinary(FAKE_API_TOOL),
               {"--seconds", "120", "--max-requests", "1", "--answer",
                R"(GET /api/v1/ping 200 {"success":true,"data":{"pong":true}})"});
    // Generous bounds: the instrumented tool on a busy two-core machine takes seconds to print its address.
    ASSERT_TRUE(tool.waitForStarted(60000));
    ASSERT_TRUE(tool.waitForReadyRead(60000));
    // The first line of output is the API's base URL; trimming takes off the line break, which
    // would otherwise end up inside every request URL.
    const QString apiUrl = QString::fromUtf8(tool.readLine()).trimmed();
    ASSERT_TRUE(apiUrl.startsWith("http://127.0.0.1:")) << apiUrl.toStdString();
    Pipeline p(apiUrl, std::make_shared<QtTransport>());
    auto r = runTask(p.api->get<json>("/ping", Decode::map()));
    EXPECT_EQ(r.data["pong"], true);
    EXPECT_TRUE(tool.waitForFinished(60000));  // stopped after its one request
    EXPECT_EQ(tool.exitCode(), 0);
}

}  // namespace
