// Every call of the friends repository: its method, path, query and body over the fake transport; a username or
// token stays one path segment; the incoming count from the page record or from the items.
#include "app/core/data/friends_repository.h"
#include "app/core/network/http_client.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// Sends the repository's calls through the ApiClient and HttpClient to a fake transport, which
// returns a prepared answer and keeps the request, so no socket is opened. An Api is one such
// chain with its own transport: a test sets the answer, runs the call to its end and then reads
// last(), query() and body(). The small JSON builders supply just enough for the answers to be
// parsed.
Json person(qint64 id) { return Json{{"id", id}, {"name", "Aso Rauf"}}; }
Json requestJson() { return Json{{"id", 7101}, {"user", person(140)}}; }
// With one item per page the last page number equals the total: 12 requests make 12 pages. The
// result is merged into the envelope beside the data.
Json pageMeta(qint64 total) {
    return Json{
        {"meta", {{"pagination", {{"current_page", 1}, {"per_page", 1}, {"total", total}, {"last_page", total}}}}}};
}

// Members are initialised in the order they are declared, and the client takes the transport and
// the repository takes the client. Changing the order would hand on a pointer that is not yet
// built.
struct Api {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    FriendsRepository repo{client};

    // Call this before the request. The path leaves out the base address with its /api/v1, just as
    // the recorded request's path does.
    void answer(const QByteArray& method, const QString& path, const Json& data, const Json& extra = Json::object()) {
        transport->answer(method, path, 200, fake_api::envelope(data, extra));
    }
    // Needs at least one recorded request, since back() on an empty list is undefined; check the
    // count first where a call might send nothing.
    const HttpRequest& last() const { return transport->requests().back(); }
    // Joins the pairs in the request's own order and without escaping, so an expected string such
    // as "q=ab&page=3" also fixes the order of the parameters.
    QString query() const {
        QStringList parts;
        for (const auto& [k, v] : last().query) parts << k + u'=' + v;
        return parts.join(u'&');
    }
    // Keeps no body apart from an empty object: accept gives nullopt, while sending a request by
    // neither id nor token gives {}.
    std::optional<Json> body() const {
        if (!last().body) return std::nullopt;
        return Json::parse(last().body->toStdString());
    }
};

// Turns a task of any result type into Task<void>, so calls with different answers fit the one
// function type in the table. The result is thrown away, but an exception still reaches the
// caller. Taking the task by value keeps it alive in the coroutine's frame while it is awaited.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}
QCoro::Task<void> drop(QCoro::Task<void> task) { co_await std::move(task); }

}  // namespace

TEST(FriendsEndpoints, EveryCallIsOneRequestWithItsQueryAndBody) {
    struct Endpoint {
        const char* what;
        QByteArray method;
        QString path;
        Json data;
        // Takes the repository as an argument because the rows are built before the Api they will
        // run on exists.
        std::function<QCoro::Task<void>(FriendsRepository&)> call;
        QString query;
        std::optional<Json> body;  // none: no body
    };
    // Carries a sort and a status filter on purpose, so the search row can show that neither
    // reaches the query.
    const ListQuery searchy(QStringLiteral(" ab "), QStringLiteral("name"), {{"status", {"active"}}});
    // The odd names test the escaping: in "aso r/x" the slash becomes %2F and cannot begin another
    // segment, and in "t?k+1" the question mark becomes %3F and cannot begin a query.
    const std::vector<Endpoint> endpoints = {
        {"incoming", "GET", "/friends/requests", Json::array(),
         [](FriendsRepository& r) { return drop(r.requests(RequestDirection::incoming, 2)); },
         "direction=incoming&page=2", std::nullopt},
        {"outgoing with a page size", "GET", "/friends/requests", Json::array(),
         [](FriendsRepository& r) { return drop(r.requests(RequestDirection::outgoing, 1, std::nullopt, 5)); },
         "direction=outgoing&page=1&per_page=5", std::nullopt},
        {"search: trimmed text and page only", "GET", "/users/search", Json::array(),
         [searchy](FriendsRepository& r) { return drop(r.search(3, searchy)); }, "q=ab&page=3", std::nullopt},
        {"profile", "GET", "/users/aso%20r%2Fx", person(140),
         [](FriendsRepository& r) { return drop(r.profile(QStringLiteral("aso r/x"))); }, "", std::nullopt},
        {"by QR token", "GET", "/users/qr/t%3Fk%2B1", person(140),
         [](FriendsRepository& r) { return drop(r.byQrToken(QStringLiteral("t?k+1"))); }, "", std::nullopt},
        {"blocks", "GET", "/blocks", Json::array(), [](FriendsRepository& r) { return drop(r.blocks(2)); }, "page=2",
         std::nullopt},
        {"block", "POST", "/blocks", Json{{"user", person(155)}},
         [](FriendsRepository& r) { return drop(r.block(155)); }, "", Json{{"user_id", 155}}},
        {"unblock", "DELETE", "/blocks/155", nullptr, [](FriendsRepository& r) { return r.unblock(155); }, "",
         std::nullopt},
        {"unfriend", "DELETE", "/friends/101", nullptr, [](FriendsRepository& r) { return r.unfriend(101); }, "",
         std::nullopt},
        {"accept", "POST", "/friends/requests/7101/accept", requestJson(),
         [](FriendsRepository& r) { return drop(r.accept(7101)); }, "", std::nullopt},
        {"decline", "POST", "/friends/requests/7101/decline", requestJson(),
         [](FriendsRepository& r) { return drop(r.decline(7101)); }, "", std::nullopt},
        {"cancel", "DELETE", "/friends/requests/7101", requestJson(),
         [](FriendsRepository& r) { return drop(r.cancel(7101)); }, "", std::nullopt},
        {"send by both", "POST", "/friends/requests", Json{{"request", requestJson()}},
         [](FriendsRepository& r) { return drop(r.sendRequest(QStringLiteral("tok"), 140)); }, "",
         Json{{"user_id", 140}, {"qr_token", "tok"}}},
        {"send by neither", "POST", "/friends/requests", Json{{"request", requestJson()}},
         [](FriendsRepository& r) { return drop(r.sendRequest(std::nullopt, std::nullopt)); }, "", Json::object()},
    };
    for (const Endpoint& e : endpoints) {
        // A fresh chain for each row, so the count of exactly one request belongs to this call
        // alone.
        Api api;
        api.answer(e.method, e.path, e.data);
        runTask(e.call(api.repo));
        ASSERT_EQ(api.transport->requests().size(), 1) << e.what;
        EXPECT_EQ(api.last().method, e.method) << e.what;
        EXPECT_EQ(api.last().path, e.path) << e.what;
        EXPECT_EQ(api.query(), e.query) << e.what;
        EXPECT_EQ(api.body(), e.body) << e.what;
        // Compares the text as written: user_id has to come before qr_token. The guard is needed
        // because body() is empty for rows without one.
        if (e.body) { EXPECT_EQ(api.body()->dump(), e.body->dump()) << e.what << ": keys in order"; }
    }
}

TEST(FriendsEndpoints, IncomingCountIsThePageTotalElseTheItems) {
    Api withTotal;
    // One item but a total of 12: the answer 12 shows that the total wins over the length of the
    // list. The call asks for a single item per page, as only the total matters.
    withTotal.answer("GET", "/friends/requests", Json::array({requestJson()}), pageMeta(12));
    EXPECT_EQ(runTask(withTotal.repo.incomingCount()), 12);
    EXPECT_EQ(withTotal.query(), "direction=incoming&page=1&per_page=1");

    // Without a pagination record the items are counted instead: one here, and zero for the empty
    // list below.
    Api bare;
    bare.answer("GET", "/friends/requests", Json::array({requestJson()}));
    EXPECT_EQ(runTask(bare.repo.incomingCount()), 1);
    Api none;
    none.answer("GET", "/friends/requests", Json::array());
    EXPECT_EQ(runTask(none.repo.incomingCount()), 0);
}

TEST(FriendsEndpoints, AUsernameThatCannotBeOneSegmentNamesNobody) {
    // In a URL path "." and ".." mean the current and the parent folder, and an empty name leaves
    // no segment at all, so escaping cannot turn these into a username.
    for (const char* name : {"", ".", ".."}) {
        Api api;
        try {
            runTask(api.repo.profile(QString::fromLatin1(name)));
            ADD_FAILURE() << name;
        } catch (const ApiException& e) { EXPECT_EQ(e.code(), "USER_NOT_FOUND") << name; }
        // The refusal comes before anything is sent; the code is the one the profile page treats
        // as not found.
        EXPECT_TRUE(api.transport->requests().isEmpty()) << name;
    }
}
