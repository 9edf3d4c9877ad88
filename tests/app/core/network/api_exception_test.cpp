/*
 * Checks how a failed call becomes an ApiException and then a text for the user. The first tests
 * build exceptions from a bare status or a transport failure and look at the code chosen; the body
 * tests pass a JSON or text answer through failureWith and read back code, message, field errors
 * and meta. Retry-After is tested first as a plain string, then as a header that ends up in the
 * waiting text. The last tests fix the order in which displayMessage picks its text, and the text
 * form shared by toString and what.
 */
#include "app/core/network/api_exception.h"
#include "app/core/network/error_texts.h"
#include "app/core/network/http_types.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// Puts angle brackets around whatever displayDigits gets, so a test can see that a text went
// through it: "Wait 5" comes out as "<Wait 5>".
struct DigitTexts : EnglishErrorTexts {
    QString displayDigits(const QString& t) const override { return QStringLiteral("<") + t + QStringLiteral(">"); }
};

// Builds the failure of an answered request. The raw bytes are kept in each case, while body is
// set to parsed JSON if the bytes parse, to the plain text if they don't, and is left at its
// default for empty bytes.
TransportFailure failureWith(int status, QByteArray body, HttpHeaders headers = {}) {
    HttpResponse a;
    a.status = status;
    a.headers = headers;
    a.raw = body;
    // With exceptions turned off, parse returns a discarded value for bad input, and so also for
    // an empty body; an HTML page must end up as text here, not as a throw in the helper.
    auto parsed = json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!parsed.is_discarded()) a.body = parsed;
    else if (!body.isEmpty()) a.body = QString::fromUtf8(body);
    return TransportFailure(FailureKind::errorStatus, HttpRequest{}, {}, a);
}

TEST(ApiExceptionTest, DefaultCodesByStatus) {
    // Six statuses have a code of their own. The others in the table, even the redirect 302, give
    // SERVER_ERROR, and only the missing status gives INVALID_RESPONSE.
    const std::vector<std::pair<std::optional<int>, QString>> table{{401, "UNAUTHENTICATED"},
                                                                    {403, "FORBIDDEN"},
                                                                    {404, "NOT_FOUND"},
                                                                    {405, "METHOD_NOT_ALLOWED"},
                                                                    {422, "VALIDATION_ERROR"},
                                                                    {429, "TOO_MANY_REQUESTS"},
                                                                    {std::nullopt, "INVALID_RESPONSE"},
                                                                    {400, "SERVER_ERROR"},
                                                                    {409, "SERVER_ERROR"},
                                                                    {418, "SERVER_ERROR"},
                                                                    {500, "SERVER_ERROR"},
                                                                    {302, "SERVER_ERROR"}};
    for (const auto& [status, code] : table) {
        // The null body holds no code, so the result depends on the status alone.
        auto e = ApiException::fromResponse(nullptr, std::nullopt, status);
        EXPECT_EQ(e.code(), code) << (status ? *status : -1);
        EXPECT_EQ(e.statusCode(), status);
    }
}

TEST(ApiExceptionTest, TransportKindsMapToClientCodes) {
    // errorStatus is listed too: with no response attached there is no status to read, so it ends
    // as NETWORK_ERROR like a failed connection.
    const std::vector<std::pair<FailureKind, QString>> table{{FailureKind::connectTimeout, "TIMEOUT"},
                                                             {FailureKind::sendTimeout, "TIMEOUT"},
                                                             {FailureKind::receiveTimeout, "TIMEOUT"},
                                                             {FailureKind::decodingTimeout, "TIMEOUT"},
                                                             {FailureKind::certificateRefused, "NETWORK_ERROR"},
                                                             {FailureKind::connectionFailed, "NETWORK_ERROR"},
                                                             {FailureKind::cancelled, "CANCELLED"},
                                                             {FailureKind::errorStatus, "NETWORK_ERROR"},
                                                             {FailureKind::other, "NETWORK_ERROR"}};
    for (const auto& [kind, code] : table) {
        auto e = ApiException::fromTransport(TransportFailure(kind, HttpRequest{}));
        EXPECT_EQ(e.code(), code) << failureKindName(kind);
        EXPECT_FALSE(e.statusCode());
        EXPECT_FALSE(e.message());
    }
    // An attached exception wins over the kind.
    TransportFailure f(FailureKind::cancelled, HttpRequest{}, ApiException(418, "TEAPOT"));
    EXPECT_EQ(ApiException::fromTransport(f).code(), "TEAPOT");
}

TEST(ApiExceptionTest, ErrorBodyIsRead) {
    auto e = ApiException::fromTransport(failureWith(
        422,
        R"({"success":false,"code":"VALIDATION_ERROR","message":"M","errors":{"name":["A","B"],"amount":"T","count":3,"flags":[true,null,2.5],"empty":[]},"meta":{"max":{"amount":5}}})"));
    EXPECT_EQ(e.code(), "VALIDATION_ERROR");
    EXPECT_EQ(e.message(), "M");
    EXPECT_EQ(e.statusCode(), 422);
    // Of a list of texts the first one stands for the field, here A and not B.
    EXPECT_EQ(e.fieldError("name"), "A");
    EXPECT_EQ(e.fieldError("email"), std::nullopt);
    EXPECT_EQ(e.fieldError("amount"), "T");
    // A bare number is turned into text rather than dropped.
    EXPECT_EQ(e.fieldError("count"), "3");
    // An empty list gives no field error, yet its key still counts: name, amount, count, flags and
    // empty make the five entries below.
    EXPECT_EQ(e.fieldError("empty"), std::nullopt);
    ASSERT_EQ(e.errors().size(), 5u);
    EXPECT_EQ(e.errors()[0].first, "name");  // server order kept
    EXPECT_EQ(e.errors()[3].second, (QStringList{"true", "null", "2.5"}));
    EXPECT_EQ(e.meta()["max"]["amount"], 5);
    EXPECT_EQ(e.displayMessage(EnglishErrorTexts()), "M");
}

TEST(ApiExceptionTest, CodesAndBodiesOfOtherShapes) {
    // A code in the body wins over the default of the status, which would be FORBIDDEN here. A
    // null code counts as missing, so the next check falls back to the default of 404.
    EXPECT_EQ(ApiException::fromTransport(failureWith(403, R"({"code":"NOT_FRIENDS"})")).code(), "NOT_FRIENDS");
    EXPECT_EQ(ApiException::fromTransport(failureWith(404, R"({"code":null})")).code(), "NOT_FOUND");
    auto html = ApiException::fromTransport(failureWith(500, "<html><b>oops</b></html>"));
    EXPECT_EQ(html.code(), "SERVER_ERROR");
    // The page text must not reach the user, so a body that isn't JSON leaves message unset and
    // displayMessage uses the general text.
    EXPECT_FALSE(html.message());
    EXPECT_TRUE(html.errors().empty());
    EXPECT_TRUE(html.meta().is_object() && html.meta().empty());
    EXPECT_EQ(html.displayMessage(EnglishErrorTexts()), "Something went wrong. Please try again.");
    // Array body and non-object meta.
    EXPECT_EQ(ApiException::fromTransport(failureWith(409, "[1,2]")).code(), "SERVER_ERROR");
    // meta stays an object for its readers: the list [1] is dropped, not kept, or empty() would be
    // false.
    EXPECT_TRUE(ApiException::fromTransport(failureWith(409, R"({"meta":[1]})")).meta().empty());
}

TEST(ApiExceptionTest, ParseRetryAfter) {
    // Spaces around the number and a leading plus are accepted; a minus, a fraction, an empty text
    // and the date form give no value. Numbers that are too large are held at kMaxRetryAfter, even
    // one that overflows 64 bits, so the caller still gets a time to wait.
    const std::vector<std::pair<std::optional<QString>, std::optional<std::chrono::seconds>>> table{
        {std::nullopt, std::nullopt},
        {" 30 ", 30s},
        {"0", 0s},
        {"+12", 12s},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"Wed, 21 Oct 2026 07:28:00 GMT", std::nullopt},
        {"99999999999999999999999", ApiException::kMaxRetryAfter},
        {"90000", ApiException::kMaxRetryAfter},
    };
    for (const auto& [text, want] : table)
        EXPECT_EQ(ApiException::parseRetryAfter(text), want) << (text ? text->toStdString() : "none");
}

TEST(ApiExceptionTest, RetryAfterHeaderIsReadCaseInsensitively) {
    // The body is empty, so the 429 alone gives the code, and the 30 in the waiting text can only
    // come from the header.
    auto e = ApiException::fromTransport(failureWith(429, "", {{"RETRY-AFTER", " 30 "}}));
    EXPECT_EQ(e.retryAfter(), 30s);
    EXPECT_EQ(e.displayMessage(EnglishErrorTexts()), "Too many attempts. Please wait 30 seconds.");
}

TEST(ApiExceptionTest, DisplayMessageOrder) {
    const EnglishErrorTexts en;
    struct Case {
        ApiException error;
        QString text;
    };
    // A server message that isn't empty wins over the text for the code, as the 429 and 401 rows
    // show; an empty one counts as missing. Without retryAfter the 429 text says 60 seconds, with
    // 7s it says 7. Codes with no text of their own, such as PHOTO_MISSING, get the general one.
    const std::vector<Case> cases{
        {ApiException::networkError(), en.errorNetwork()},
        {ApiException::timeout(), en.errorTimeout()},
        {ApiException::invalidResponse(), en.errorUnknown()},
        {ApiException::cancelled(), en.errorUnknown()},
        {ApiException(429, "TOO_MANY_REQUESTS"), "Too many attempts. Please wait 60 seconds."},
        {ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, {}, 7s), "Too many attempts. Please wait 7 seconds."},
        {ApiException(429, "TOO_MANY_REQUESTS", QString("Slow down")), "Slow down"},
        {ApiException(429, "TOO_MANY_REQUESTS", QString("")), "Too many attempts. Please wait 60 seconds."},
        {ApiException(409, "STALE_VERSION"), en.errorStaleVersion()},
        {ApiException::secureStorageUnavailable(),
         "Kivora couldn't keep your sign-in safe on this computer: the system keyring isn't available. Start or unlock "
         "it, then try again."},
        {ApiException(401, "UNAUTHENTICATED"), "Your session ended. Please sign in again."},
        {ApiException(401, "UNAUTHENTICATED", QString("Wrong password")), "Wrong password"},
        {ApiException(500, "SERVER_ERROR"), en.errorUnknown()},
        {ApiException(std::nullopt, "PHOTO_MISSING"), en.errorUnknown()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.displayMessage(en), c.text) << c.error.toString().toStdString();
    // Server messages go through digit shaping; catalog texts come shaped from the catalog itself.
    EXPECT_EQ(ApiException(400, "X", QString("Wait 5")).displayMessage(DigitTexts()), "<Wait 5>");
}

TEST(ApiExceptionTest, TextForm) {
    EXPECT_EQ(ApiException(404, "NOT_FOUND", QString("M")).toString(), "ApiException(404 NOT_FOUND: M)");
    // A missing status and a missing message are both written as null, so the form keeps its three
    // parts.
    EXPECT_EQ(ApiException::timeout().toString(), "ApiException(null TIMEOUT: null)");
    // The pointer from what() is good only as long as its exception lives. The temporary lasts
    // until the comparison is done; keeping the pointer in a variable first could leave it
    // dangling.
    EXPECT_STREQ(ApiException::timeout().what(), "ApiException(null TIMEOUT: null)");
    // A timeout counts as a network error although its code differs; a cancelled call doesn't, so
    // callers can tell it apart.
    EXPECT_TRUE(ApiException::timeout().isNetwork());
    EXPECT_TRUE(ApiException::networkError().isNetwork());
    EXPECT_FALSE(ApiException::cancelled().isNetwork());
    EXPECT_TRUE(ApiException::cancelled().isCancelled());
    EXPECT_TRUE(ApiException(409, "STALE_VERSION").isStaleVersion());
}

}  // namespace
