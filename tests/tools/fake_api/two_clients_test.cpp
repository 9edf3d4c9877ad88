// Two clients over one fake product API on a loopback socket, each signed in with its own demo account: what one
// side does, the other side sees from the same world.
#include "tests/support/fake_api/demo_world.h"
#include "tests/tools/fake_api/demo_clients.h"

#include <gtest/gtest.h>

namespace {

using fake_api::DemoWorld;
using fake_api_tests::DemoClient;
using testing_support::runTask;

std::optional<Debt> waitingIn(const PendingActions& p, const QString& id) {
    for (const Debt& d : p.debts)
        if (d.id == id) return d;
    return std::nullopt;
}

TEST(TwoClients, ADebtShilanMakesForSoranWaitsForHimAndHisAcceptanceReachesHer) {
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi api(server);
    api.auth().addDemoAccounts();
    api.serveDemoDebts();
    DemoClient shilan = DemoClient::signedIn(server.apiUrl(), std::make_shared<QtTransport>(), "shilan@example.com");
    DemoClient soran = DemoClient::signedIn(server.apiUrl(), std::make_shared<QtTransport>(), "soran@example.com");

    const nlohmann::ordered_json body{{"type", "one_time"}, {"counterparty_id", DemoWorld::kSoran}, {"currency", "IQD"},
                                      {"title", "Books"},    {"amount", "25000"},                  {"due_date", "2027-02-01"}};
    const Debt made = runTask(shilan.debts->create(body, QStringLiteral("key-books"))).data;
    EXPECT_EQ(made.status, DebtStatus::pending);
    EXPECT_EQ(made.myRole, DebtRole::lender);
    EXPECT_EQ(made.otherParty.id, DemoWorld::kSoran);

    // Soran, on his own client: the debt waits for him, from Shilan, with his answer to give.
    const std::optional<Debt> waiting = waitingIn(runTask(soran.debts->pendingActions()), made.id);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->otherParty.id, DemoWorld::kShilan);
    EXPECT_EQ(waiting->otherParty.name, "Shilan Aziz");
    EXPECT_EQ(waiting->myRole, DebtRole::borrower);
    EXPECT_FALSE(waiting->createdByMe);
    ASSERT_TRUE(waiting->permissions);
    EXPECT_TRUE(waiting->permissions->canAccept);
    EXPECT_FALSE(waiting->permissions->canCancel);
    bool listed = false;
    for (const Debt& d : soran.allDebts()) listed = listed || (d.id == made.id && d.status == DebtStatus::pending);
    EXPECT_TRUE(listed) << "in his debts list as pending";
    EXPECT_FALSE(waitingIn(runTask(shilan.debts->pendingActions()), made.id)) << "it waits for Soran, not for her";

    const Debt accepted = runTask(soran.debts->accept(*waiting, std::nullopt)).data;
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_FALSE(waitingIn(runTask(soran.debts->pendingActions()), made.id));

    // Shilan's client reads the same debt, accepted, from her side.
    const Debt hers = runTask(shilan.debts->debt(made.id));
    EXPECT_EQ(hers.status, DebtStatus::active);
    EXPECT_EQ(hers.version, accepted.version);
    EXPECT_EQ(hers.myRole, DebtRole::lender);
    ASSERT_TRUE(hers.permissions);
    EXPECT_FALSE(hers.permissions->canCancel);
    EXPECT_TRUE(hers.permissions->canAddCharge);

    // Two sign-ins, two bearers: nothing went through a shared token.
    QSet<QString> bearers;
    for (const auto& r : server.requests())
        if (!r.bearer().isEmpty()) bearers.insert(r.bearer());
    EXPECT_EQ(bearers.size(), 2);
}

}  // namespace
