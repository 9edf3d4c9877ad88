// Over a real socket: one bad debt fails its whole page at the REST client.
#include "app/core/debts/data/debts_repository.h"
#include "app/core/network/api_client.h"
#include "app/core/network/qt_transport.h"
#include "app/core/records/debt_models.h"
#include "tests/app/features/debts/record_fixtures.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace debts_test;

// Scripts two answers for the same path, and they are used in order: the first request gets a good
// and a bad debt, the second gets the good one twice. Both go through the same client, so the
// second also shows that a failed decode does not spoil later requests.
TEST(DebtsLoopback, OneUnknownDebtTypeFailsTheWholePageAsAnInvalidResponse) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.requireToken = false;
    json good = fixture("debt_minimal");
    // Copied from the good record and changed only in id and type, so the unknown type is the one
    // thing that can make the decoding fail.
    json bad = good;
    bad["id"] = "dbt_3";
    bad["type"] = "loan";
    server.script("GET", QStringLiteral("/api/v1/debts"), fake_api::Answer::envelope(json::array({good, bad})));
    server.script("GET", QStringLiteral("/api/v1/debts"), fake_api::Answer::envelope(json::array({good, good})));
    HttpClientOptions options{server.apiUrl(), Timeouts{}, HttpHeaders{{"Accept", "application/json"}}};
    ApiClient client(std::make_shared<HttpClient>(options, std::make_shared<QtTransport>()));
    // Each call sends a new request, which is what moves the script on to its next answer.
    const auto page = [&] { return client.get<QList<Debt>>(QStringLiteral("/debts"), Decode::list(&Debt::fromJson)); };

    // Declared outside the try, so that it can be checked afterwards: it stays empty only if the
    // exception came before any page was handed over.
    std::optional<ApiResponse<QList<Debt>>> partial;
    try {
        partial = testing_support::runTask(page());
        FAIL() << "a page with a bad debt decoded";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kInvalidResponse); }
    EXPECT_FALSE(partial);
    EXPECT_EQ(testing_support::runTask(page()).data.size(), 2) << "the same page without the bad debt reads";
}

namespace {

// Builds the repository on the client and socket transport directly, without a container, so these
// tests see the answers before any cache or provider. The client sends no token, which is why the
// server is told not to ask for one.
struct DemoDebts : ::testing::Test {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<ApiClient> client;
    std::unique_ptr<DebtsRepository> repo;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->requireToken = false;
        product->serveDemoDebts();
        HttpClientOptions options{server.apiUrl(), Timeouts{}, HttpHeaders{{"Accept", "application/json"}}};
        client = std::make_shared<ApiClient>(std::make_shared<HttpClient>(options, std::make_shared<QtTransport>()));
        repo = std::make_unique<DebtsRepository>(client);
    }
};

}  // namespace

TEST_F(DemoDebts, TheDemoAccountsDebtsCoverEveryTypeAndStatusInBothCurrencies) {
    // Asks for up to 100 debts at once, so that the sets below are gathered from one large page
    // and not from a page of default size.
    const auto first = testing_support::runTask(repo->debts(1, ListQuery(), fw::CancelToken(), 100));
    // Sets keep each value once, so their sizes count the distinct kinds: 3 types, 6 statuses and
    // 2 currencies, however many debts there are.
    QSet<DebtType> types;
    QSet<DebtStatus> statuses;
    QSet<Currency> currencies;
    for (const auto& d : first.data) {
        types << d.type;
        statuses << d.status;
        currencies << d.currency;
    }
    EXPECT_EQ(types.size(), 3);
    EXPECT_EQ(statuses.size(), 6);
    EXPECT_EQ(currencies.size(), 2);

    const ListQuery pending(QString(), std::nullopt, {{"status", {"pending"}}});
    const auto waiting = testing_support::runTask(repo->debts(1, pending, fw::CancelToken()));
    // Without this check an empty answer would pass, because the loop below would have nothing to
    // look at.
    ASSERT_FALSE(waiting.data.isEmpty());
    for (const auto& d : waiting.data) EXPECT_EQ(d.status, DebtStatus::pending);

    const auto entries = testing_support::runTask(repo->entries("dbt_demo_1", 1, ListQuery(), fw::CancelToken()));
    EXPECT_EQ(entries.data.size(), 2);
}

TEST_F(DemoDebts, AcceptRaisesTheVersionAndAnOlderVersionIsStale) {
    const Debt before = testing_support::runTask(repo->debt("dbt_demo_4"));
    const auto accepted = testing_support::runTask(repo->accept(before, std::nullopt));
    EXPECT_EQ(accepted.data.status, DebtStatus::active);
    EXPECT_EQ(accepted.data.version, before.version + 1);
    EXPECT_EQ(testing_support::runTask(repo->debt("dbt_demo_4")), accepted.data);

    Debt stale = testing_support::runTask(repo->debt("dbt_demo_5"));
    // Lowering the version makes an outdated copy without a second write. It is done on another
    // debt, because dbt_demo_4 has already been accepted above.
    stale.version -= 1;
    try {
        testing_support::runTask(repo->accept(stale, std::nullopt));
        FAIL() << "an old version was accepted";
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), "STALE_VERSION"); }
}
