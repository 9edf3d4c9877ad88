// Over a real socket: one bad debt fails its whole page at the REST client.
#include "app/core/network/api_client.h"
#include "app/core/network/qt_transport.h"
#include "app/features/debts/domain/debt_models.h"
#include "tests/app/features/debts/record_fixtures.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using namespace debts_test;

TEST(DebtsLoopback, OneUnknownDebtTypeFailsTheWholePageAsAnInvalidResponse) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi product(server);
    product.requireToken = false;
    json good = fixture("debt_minimal");
    json bad = good;
    bad["id"] = "dbt_3";
    bad["type"] = "loan";
    server.script("GET", QStringLiteral("/api/v1/debts"), fake_api::Answer::envelope(json::array({good, bad})));
    server.script("GET", QStringLiteral("/api/v1/debts"), fake_api::Answer::envelope(json::array({good, good})));
    HttpClientOptions options{server.apiUrl(), Timeouts{}, HttpHeaders{{"Accept", "application/json"}}};
    ApiClient client(std::make_shared<HttpClient>(options, std::make_shared<QtTransport>()));
    const auto page = [&] { return client.get<QList<Debt>>(QStringLiteral("/debts"), Decode::list(&Debt::fromJson)); };

    std::optional<ApiResponse<QList<Debt>>> partial;
    try {
        partial = testing_support::runTask(page());
        FAIL() << "a page with a bad debt decoded";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.code(), ApiException::kInvalidResponse);
    }
    EXPECT_FALSE(partial);
    EXPECT_EQ(testing_support::runTask(page()).data.size(), 2) << "the same page without the bad debt reads";
}
