/*
 * Runs the API client against a scripted fake transport and checks both what is sent and what
 * comes back. Most tests create a Pipeline, script an answer for a method and path, and then run
 * the task of an api call: runTask yields its result, apiErrorOf its ApiException. The answer has
 * to be scripted before the task runs, because a request without one fails as a network error and
 * is counted. The request as sent is then read through last(). Path and query encoding are also
 * checked directly, without a pipeline.
 */
#include "app/core/network/api_path.h"
#include "app/core/network/http_client.h"
#include "pipeline_fixture.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;
using testing_support::runTask;

namespace {

// The smallest type a decoder can build. Its id must be text, so a body with a numeric id makes
// the reader fail inside a valid envelope.
struct Item {
    QString id;
    static Item fromJson(const JsonReader& r) { return Item{r.text("id")}; }
};

// An answer counts as a success when "success" is the boolean true, not 1 or "true", and the data
// suits the decoder. Any other body, even with status 200, ends as INVALID_RESPONSE.
TEST(ApiClientTest, EnvelopeShapes) {
    struct Case {
        const char* body;
        bool ok;
    };
    // A null message is accepted, a numeric one is not. A "meta" that is no object is tolerated,
    // but once it holds a pagination object that must be complete and numeric: one row lacks
    // per_page and another has current_page as text, and both fail the whole answer.
    const std::vector<Case> cases{
        {R"({"success":true,"data":{"id":"a"}})", true},
        {R"({"success":true,"data":{"id":"a"},"message":null,"meta":[1]})", true},
        {R"({"success":"true","data":{"id":"a"}})", false},
        {R"({"success":1,"data":{"id":"a"}})", false},
        {R"({"success":false,"data":{"id":"a"}})", false},
        {R"({"data":{"id":"a"}})", false},
        {R"({"success":true})", false},  // object decoder needs data
        {R"({"success":true,"data":[]})", false},
        {R"({"success":true,"data":{"id":5}})", false},  // the reader fails
        {R"({"success":true,"data":{"id":"a"},"message":3})", false},
        {R"({"success":true,"data":{"id":"a"},"meta":{"pagination":{"current_page":1,"total":1,"last_page":1}}})",
         false},
        {R"({"success":true,"data":{"id":"a"},"meta":{"pagination":{"current_page":"1","per_page":1,"total":1,"last_page":1}}})",
         false},
        {R"([{"success":true}])", false},
        {R"({"success":true,"data":)", false},  // claims JSON, does not parse
        {"", false},
    };
    for (const auto& c : cases) {
        // A new pipeline for each row keeps scripted answers and recorded requests from reaching
        // the next one.
        Pipeline p;
        p.fake->answer("GET", "/x", 200, c.body);
        auto task = p.api->get<Item>("/x", Decode::object(&Item::fromJson));
        if (c.ok) {
            EXPECT_EQ(runTask(std::move(task)).data.id, "a") << c.body;
        } else {
            EXPECT_EQ(apiErrorOf(std::move(task)).code(), "INVALID_RESPONSE") << c.body;
        }
    }
}

TEST(ApiClientTest, PaginationMetaAndMessage) {
    Pipeline p;
    // The page number 2.0 is whole and therefore read as 2. The other keys of "meta", such as "x",
    // stay available beside the parsed pagination.
    p.fake->answer(
        "GET", "/debts", 200,
        R"({"success":true,"data":[],"message":"hi","meta":{"pagination":{"current_page":2.0,"per_page":20,"total":41,"last_page":3},"x":1}})");
    auto r = runTask(p.api->get<QList<Item>>("/debts", Decode::list(&Item::fromJson)));
    EXPECT_TRUE(r.data.isEmpty());
    EXPECT_EQ(r.message, "hi");
    ASSERT_TRUE(r.pagination);
    // The values are the current page, the total and the last page; per_page has to be in the
    // answer but is not part of this result.
    EXPECT_EQ(*r.pagination, (Pagination{2, 41, 3}));
    EXPECT_EQ((*r.meta)["x"], 1);

    // "meta" that is not an object: no meta and no pagination, not a failure.
    p.fake->answer("GET", "/debts", 200, R"({"success":true,"data":[{"id":"a"}],"meta":[1]})");
    auto r2 = runTask(p.api->get<QList<Item>>("/debts", Decode::list(&Item::fromJson)));
    EXPECT_EQ(r2.data.size(), 1);
    EXPECT_FALSE(r2.meta);
    EXPECT_FALSE(r2.pagination);
}

// The none decoder does without "data" but not without the envelope, so a 204 with an empty body
// still fails.
TEST(ApiClientTest, DecodersNoneAndMap) {
    Pipeline p;
    p.fake->answer("POST", "/a", 200, R"({"success":true})");
    EXPECT_NO_THROW(runTask(p.api->post<NoData>("/a", Decode::none())));
    p.fake->answer("POST", "/a", 204, "");
    EXPECT_EQ(apiErrorOf(p.api->post<NoData>("/a", Decode::none())).code(), "INVALID_RESPONSE");
    // A media type ending in +json is treated as JSON too. The keys come back in the order sent, b
    // before a.
    p.fake->answer("GET", "/m", 200, R"({"success":true,"data":{"b":1,"a":2}})",
                   {{"Content-Type", "application/vnd.kivora+json"}});
    auto m = runTask(p.api->get<json>("/m", Decode::map()));
    EXPECT_EQ(m.data.dump(), R"({"b":1,"a":2})");
    // Not a JSON media type: the body is text, not an envelope.
    p.fake->answer("GET", "/m", 200, R"({"success":true,"data":{}})", {{"Content-Type", "text/html"}});
    EXPECT_EQ(apiErrorOf(p.api->get<json>("/m", Decode::map())).code(), "INVALID_RESPONSE");
}

// Other decoder failures turn into INVALID_RESPONSE. An ApiException thrown by a decoder keeps its
// own code, so a decoder can report a specific error.
TEST(ApiClientTest, DecoderApiExceptionPassesUnchanged) {
    Pipeline p;
    p.fake->answer("GET", "/x", 200, R"({"success":true,"data":{}})");
    Decoder<int> own = [](const std::optional<json>&) -> int { throw ApiException(std::nullopt, "OWN"); };
    EXPECT_EQ(apiErrorOf(p.api->get<int>("/x", own)).code(), "OWN");
}

// Put and patch take the body as an argument, while delete takes it through the options. The
// closing check of zero unanswered requests shows that each call met its script under the right
// method.
TEST(ApiClientTest, MethodsAndBodies) {
    Pipeline p;
    for (const char* m : {"PUT", "PATCH", "DELETE"}) p.fake->answer(m, "/r", 200, R"({"success":true})");
    runTask(p.api->put<NoData>("/r", json{{"a", 1}}, Decode::none()));
    EXPECT_EQ(p.last().method, "PUT");
    EXPECT_EQ(*p.last().body, R"({"a":1})");
    runTask(p.api->patch<NoData>("/r", json{{"b", 2}}, Decode::none()));
    EXPECT_EQ(p.last().method, "PATCH");
    EXPECT_EQ(*p.last().body, R"({"b":2})");
    runTask(p.api->del<NoData>("/r", Decode::none(), {.body = json{{"reason", "x"}}}));
    EXPECT_EQ(p.last().method, "DELETE");
    EXPECT_EQ(*p.last().body, R"({"reason":"x"})");
    EXPECT_EQ(p.fake->unanswered(), 0);
}

// A path must begin with exactly one slash and carry no query, fragment, space or backslash. A
// second slash would make the next part a host when resolved against the base address.
TEST(ApiClientTest, OnlyRelativePathsAreAccepted) {
    for (const char* bad :
         {"https://evil.test/x", "//evil.test/x", "debts", "", "/debts?x=1", "/a#b", "/a b", "/\\evil"}) {
        Pipeline p;
        EXPECT_THROW(runTask(p.api->get<NoData>(bad, Decode::none())), std::invalid_argument) << bad;
        // The refusal comes before anything reaches the transport, so a bad path is a caller's
        // error and not a failed request.
        EXPECT_TRUE(p.fake->requests().isEmpty());
    }
    Pipeline p;
    p.fake->answer("GET", "/debts", 200, R"({"success":true})");
    runTask(p.api->get<NoData>("/debts", Decode::none()));
    EXPECT_EQ(p.last().url, "https://api.kivora.test/api/v1/debts");
}

// Each segment is encoded by itself, so a slash inside an id becomes %2F and cannot add a level.
// Empty, "." and ".." segments throw, because encoding leaves them unchanged and resolving the
// path would drop or climb a level.
TEST(ApiClientTest, PathSegmentsAndQueryAreEncoded) {
    EXPECT_EQ(apiPath({"debts", "a/b?c#d", "entries"}), "/debts/a%2Fb%3Fc%23d/entries");
    EXPECT_EQ(apiPath({"users", "x+y z%"}), "/users/x%2By%20z%25");
    EXPECT_EQ(apiPath({"debts", QString::fromUtf8("کڕ")}), "/debts/%DA%A9%DA%95");
    for (const char* bad : {"", ".", ".."}) EXPECT_THROW(apiPath({"debts", bad}), std::invalid_argument) << bad;
}

// A space becomes %20 and a plus becomes %2B, since form decoding would read a bare plus as a
// space. The marks - . _ ~ stay as they are. Other characters are encoded by their UTF-8 bytes, so
// é gives %C3%A9.
TEST(ApiClientTest, QueryValuesArePercentEncodedAsInAUri) {
    const std::pair<const char*, const char*> cases[] = {
        {"Aram Karim", "Aram%20Karim"},
        {"1+1", "1%2B1"},
        {"a&b=c#d?e/f", "a%26b%3Dc%23d%3Fe%2Ff"},
        {"100%", "100%25"},
        {"-._~", "-._~"},
        {"*!'()", "%2A%21%27%28%29"},
        {"é", "%C3%A9"},
        {"کڕ ٢", "%DA%A9%DA%95%20%D9%A2"},
        {"", ""},
    };
    for (const auto& [value, encoded] : cases) {
        EXPECT_EQ(HttpClient::encodeQuery({{"q", QString::fromUtf8(value)}}),
                  QStringLiteral("q=") + QString::fromLatin1(encoded))
            << value;
        // Read back as a server reads a URI's query.
        EXPECT_EQ(QUrlQuery(HttpClient::encodeQuery({{"q", QString::fromUtf8(value)}}))
                      .queryItemValue("q", QUrl::FullyDecoded),
                  QString::fromUtf8(value))
            << value;
    }
    Pipeline p;
    p.fake->answer("GET", "/s", 200, R"({"success":true})");
    // Parameters are sent in the order given, and the leading minus of a sort value needs no
    // encoding.
    runTask(p.api->get<NoData>("/s", Decode::none(), {.query = {{"q", "a+b c&d=é"}, {"sort", "-due"}}}));
    EXPECT_EQ(p.last().url, "https://api.kivora.test/api/v1/s?q=a%2Bb%20c%26d%3D%C3%A9&sort=-due");
}

TEST(ApiClientTest, UploadChecksTheFileFirstAndReportsProgress) {
    Pipeline p;
    // The missing file is found before the request is built, so the caller gets a FileSystemError
    // instead of a network error.
    EXPECT_THROW(
        runTask(p.api->upload<NoData>("/uploads", Decode::none(), "file", "/nonexistent/photo.jpg", "photo.jpg")),
        FileSystemError);
    EXPECT_TRUE(p.fake->requests().isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("p.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(50000, 'x'));
    // Closing writes out the buffered bytes; otherwise the upload could find a shorter file.
    f.close();
    fake_api::ScriptedOutcome o{
        RawResponse{201, {{"Content-Type", "application/json"}}, R"({"success":true,"data":{"id":"u1"}})"}};
    // Progress is reported as a fraction of the total. The first two steps have a total of 0 and
    // -1, which allow no fraction, so they are skipped; the others give 25000/50000 = 0.5 and then
    // 1.0.
    o.progress = {{0, 0}, {25000, -1}, {25000, 50000}, {50000, 50000}};
    p.fake->script("POST", "/uploads", o);
    QList<double> reports;
    auto r = runTask(p.api->upload<Item>("/uploads", Decode::object(&Item::fromJson), "file", path, "photo.jpg",
                                         {.onProgress = [&](double v) { reports.append(v); }}));
    EXPECT_EQ(r.data.id, "u1");
    EXPECT_EQ(reports, (QList<double>{0.5, 1.0}));
    const HttpRequest& req = p.last();
    ASSERT_TRUE(req.multipart);
    EXPECT_EQ(req.multipart->fieldName, "file");
    EXPECT_EQ(req.multipart->fileName, "photo.jpg");
    // The file holds nothing but the letter x, so the type comes from the .jpg ending and not from
    // the content.
    EXPECT_EQ(req.multipart->contentType, "image/jpeg");
    EXPECT_FALSE(req.headers.has("content-type"));  // the multipart body sets its own with the boundary
}

// Raw downloads skip the envelope on success. The accept header still names application/json next
// to the wanted type, because an error may come as an envelope.
TEST(ApiClientTest, BytesAndTheirErrorBodies) {
    Pipeline p;
    p.fake->answer("GET", "/r.pdf", 200, "%PDF-1", {{"Content-Type", "application/pdf"}});
    EXPECT_EQ(runTask(p.api->bytes("/r.pdf", {{"lang", "en"}})), "%PDF-1");
    EXPECT_EQ(p.last().headers.value("accept"), "application/pdf, application/json");
    EXPECT_EQ(p.last().url, "https://api.kivora.test/api/v1/r.pdf?lang=en");

    // An empty body is a valid, empty download, unlike for the decoding calls.
    p.fake->answer("GET", "/r.csv", 200, "", {});
    EXPECT_EQ(runTask(p.api->bytes("/r.csv", {}, {.accept = "text/csv"})), QByteArray());
    EXPECT_EQ(p.last().headers.value("accept"), "text/csv, application/json");

    struct Case {
        QByteArray body;
        HttpHeaders headers;
        QString code;
        std::optional<QString> message;
    };
    // The code comes from the body when that parses as JSON, whatever its declared type. For HTML
    // or invalid UTF-8 it falls back to the code for status 404. The status is kept in each case,
    // and a missing message stays absent.
    const std::vector<Case> cases{
        {R"({"success":false,"code":"NOT_FOUND","message":"M"})",
         {{"Content-Type", "application/json"}},
         "NOT_FOUND",
         "M"},
        {R"({"success":false,"code":"GONE_AWAY"})", {}, "GONE_AWAY", std::nullopt},  // JSON even without a JSON type
        {"<html>404</html>", {{"Content-Type", "text/html"}}, "NOT_FOUND", std::nullopt},
        {"{\"code\":\"X\xff\"}", {{"Content-Type", "application/json"}}, "NOT_FOUND", std::nullopt},  // bad UTF-8
    };
    for (const auto& c : cases) {
        p.fake->answer("GET", "/r.pdf", 404, c.body, c.headers);
        auto e = apiErrorOf(p.api->bytes("/r.pdf"));
        EXPECT_EQ(e.code(), c.code) << c.body.toStdString();
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.statusCode(), 404);
    }
    // The wait in the header is read as seconds, even though the body is empty.
    p.fake->answer("GET", "/r.pdf", 429, "", {{"Retry-After", "12"}});
    EXPECT_EQ(apiErrorOf(p.api->bytes("/r.pdf")).retryAfter(), std::chrono::seconds(12));
    // A failure in the transport has no response at all, so its code comes from the kind of
    // failure.
    p.fake->fail("GET", "/r.pdf", FailureKind::receiveTimeout);
    EXPECT_EQ(apiErrorOf(p.api->bytes("/r.pdf")).code(), "TIMEOUT");
}

// A request nobody scripted becomes an ordinary NETWORK_ERROR, so a test that expects some error
// could pass by mistake; the unanswered count tells the two apart.
TEST(ApiClientTest, UnscriptedRequestsFailClosed) {
    Pipeline p;
    EXPECT_EQ(apiErrorOf(p.api->get<NoData>("/nothing", Decode::none())).code(), "NETWORK_ERROR");
    EXPECT_EQ(p.fake->unanswered(), 1);
}

}  // namespace
