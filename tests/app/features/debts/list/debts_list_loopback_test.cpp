// End to end over a real socket: the fake product API's demo account, the REST client, the debts list
// controller and the screen's view model: what each link, filter and scroll asks the server for, and what the
// server gives back.
#include "app/core/data/account_scope.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/debts/qml/widgets/shared_debts_section.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/debts/presentation/debts_screen.h"
#include "app/features/home/application/home_registration.h"
#include "framework/platform/app_folders.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Builds the route map the screen model takes, with the URL's parameters nested under "query". A
// location without parameters gives an empty inner map, and a key that appears twice keeps its
// last value.
QVariantMap routeOf(const QString& location) {
    QVariantMap query;
    for (const auto& [k, v] : QUrlQuery(QUrl(location).query()).queryItems(QUrl::FullyDecoded)) query.insert(k, v);
    return {{"query", query}};
}

// Members are destroyed in reverse order, so the server and the folder holding the database file
// outlive the container and the model that use them.
struct DebtsListOverLoopback : ::testing::Test {
    QTemporaryDir dir;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::shared_ptr<ApiClient> client;
    std::unique_ptr<fw::ProviderContainer> c;
    std::unique_ptr<DebtsScreenModel> model;

    void SetUp() override {
        // The root is process-wide state, so TearDown has to put it back or later tests would use
        // a deleted folder.
        fw::AppFolders::setRootForTests(dir.path());
        // A failed start skips the test body but still runs TearDown, where resetting the null
        // pointers does nothing.
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        product->serveDemoDebts();
        // The address is read from the running server, so the client can only be built after
        // start().
        client = testing_support::loopbackClient(server.apiUrl());
        registerDebts(*registry);
        registerHome(*registry);
        // The container gets the same registry object the fixture holds, so a port bound later by
        // a test is seen through it too.
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(client),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        });
    }
    // The model goes first because it was given a raw pointer to the container. Events are drained
    // after both are gone, while the server is still alive.
    void TearDown() override {
        model.reset();
        c.reset();
        drainEvents();
        fw::AppFolders::setRootForTests({});
    }

    // Matches the path exactly, so requests such as a friend's summary are not counted as list
    // requests.
    QList<fake_api::RecordedRequest> listRequests() const {
        QList<fake_api::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == "GET" && r.rawPath == "/api/v1/debts") out.append(r);
        return out;
    }
    // Empty both before the first list request and for one without parameters, so tests wait for a
    // parameter to appear before they check the rest.
    QString lastListQuery() const {
        const auto all = listRequests();
        return all.isEmpty() ? QString() : QString::fromLatin1(all.last().rawQuery);
    }
    // "dbt_demo_12" as "12", "dbt_rpt_4" as "r4".
    QStringList ids(const ListQuery& query) {
        // Calls the repository directly, bypassing the list controller. The longest expected
        // answer has 11 ids, so 50 a page returns each of them whole.
        auto repo = c->read(debtsRepositoryProvider);
        QStringList out;
        for (const Debt& d : runTask(repo->debts(1, query, fw::CancelToken(), 50)).data)
            out << d.id.mid(4).remove(QStringLiteral("demo_")).replace(QStringLiteral("rpt_"), QStringLiteral("r"));
        return out;
    }
    // The route is set before the container, so the link is already known when the model gets its
    // providers.
    void showScreen(const QString& location) {
        model = std::make_unique<DebtsScreenModel>();
        model->setRoute(routeOf(location));
        model->setContainer(c.get());
    }
    // Returns at once if the list is already ready, so after a route change it can still be
    // reporting the previous list. Gives false after ten seconds.
    bool listSettled() {
        return QTest::qWaitFor([&] { return c->read(debtsListProvider).status == PagedStatus::ready; }, 10000);
    }
};

TEST_F(DebtsListOverLoopback, TheDemoListHonoursSearchSortAndEveryFilter) {
    using F = ListQuery::Filters;
    // The answers cross-check each other: debt 7 is the only archived one yet also appears in the
    // USD case, so archived debts are listed when that filter is absent. The amount range gives r1
    // r4 12 1, a subset of the lender, active, IQD answer in the same order.
    struct Case {
        ListQuery query;
        QString ids;  // the ids' numbers in the answer's order ("r": the recent debts the reports show)
    } cases[] = {
        {ListQuery("", QStringLiteral("oldest"), F{{"currency", {"USD"}}}), "7 2 8 9 4 14 13 r5 r9 r2 r7"},
        {ListQuery("KV-1A1", QStringLiteral("amount_desc")), "12 10 14 11 13"},
        {ListQuery("", std::nullopt, F{{"role", {"lender"}}, {"status", {"active"}}, {"currency", {"IQD"}}}),
         "r6 r1 r4 r10 12 3 1"},
        {ListQuery("", QStringLiteral("due_soon"), F{{"overdue", {"true"}}}), "r9 3 2"},
        {ListQuery("", std::nullopt, F{{"archived", {"true"}}}), "7"},
        {ListQuery("", std::nullopt, F{{"has_missed", {"true"}}}), "r4 2"},
        {ListQuery("", QStringLiteral("oldest"), F{{"friend", {"101"}}}), "1 12"},
        {ListQuery("", std::nullopt, F{{"type", {"open"}}, {"status", {"active", "settled"}}}), "r2 r10 11 3 7"},
        {ListQuery("", std::nullopt, F{{"currency", {"IQD"}}, {"amount_min", {"500000"}}, {"amount_max", {"800000"}}}),
         "r1 r4 12 1"},
        {ListQuery("", QStringLiteral("due_soon"), F{{"due_from", {baghdadToday().toString(Qt::ISODate)}}}),
         "r7 r8 1 r5 r1 12 11 r4"},
    };
    // The loop's c hides the fixture's container of the same name; ids() still reads the
    // container.
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.query).join(u' ').toStdString(), c.ids.toStdString()) << c.ids.toStdString();
}

TEST_F(DebtsListOverLoopback, AHomeCardsLinkAsksForItsCurrencyRoleAndStatus) {
    showScreen(Routes::debtsOwed(QStringLiteral("IQD"), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastListQuery().contains("role"); }, 10000));
    // Parsed rather than compared as text, so the order of the parameters does not matter.
    const QUrlQuery sent(lastListQuery());
    EXPECT_EQ(sent.queryItemValue("currency"), "IQD");
    EXPECT_EQ(sent.queryItemValue("role"), "lender");
    EXPECT_EQ(sent.queryItemValue("status"), "active");
    // The list leaves the page size to the server.
    EXPECT_FALSE(sent.hasQueryItem("per_page"));
    // Seven is the number of ids the previous test expects for the same currency, role and status.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->model()->count() == 7; }, 10000));
}

TEST_F(DebtsListOverLoopback, AFriendLinkThenTheBarePathAsksForTheWholeList) {
    showScreen(Routes::debtsWith(101, QStringLiteral("Aram Karim")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastListQuery().contains("friend=101"); }, 10000));
    ASSERT_TRUE(listSettled());
    model->setRoute(routeOf(QStringLiteral("/debts")));
    // Both conditions are needed: right after the route changes, the status may still be ready
    // from the friend's list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listSettled() && !lastListQuery().contains("friend"); }, 10000));
    // The exact match shows that no friend, sort or filter is left over from the link.
    EXPECT_EQ(lastListQuery(), "page=1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->model()->count() == 20; }, 10000))
        << "the first page of her 24 debts";
}

TEST_F(DebtsListOverLoopback, ScrollingLoadsTheNextPage) {
    // Even 45 debts alone fill more than two pages of 20, so the second page is full and the count
    // reaches exactly 40.
    product->serveDemoDebts().seedMany(45);
    showScreen(QStringLiteral("/debts"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->model()->count() == 20; }, 10000));
    model->list()->scrolled(2000, 1990);  // near the end
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->list()->model()->count() == 40; }, 10000));
    // A scroll that loaded two pages would leave page=3 here.
    EXPECT_EQ(lastListQuery(), "page=2");
}

TEST_F(DebtsListOverLoopback, AFriendsSharedDebtsAskForTheSummaryAndFiveDebts) {
    SharedDebtsSectionModel section;
    section.setUserId(101);
    section.setName(QStringLiteral("Aram Karim"));
    section.setIsFriend(true);
    section.setContainer(c.get());
    // The summary and the debts are separate requests that can finish in either order, so both are
    // awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return section.debts() == "cards" && section.balances() == "cards"; }, 10000));
    // These are the two debts, 1 and 12, that the friend=101 filter returns.
    EXPECT_EQ(section.rows()->rowCount(), 2);
    EXPECT_EQ(section.seeAllLabel(), "See all (2)");
    bool summary = false;
    for (const auto& r : server.requests()) summary |= r.rawPath == "/api/v1/friends/101/summary";
    EXPECT_TRUE(summary);
    // The page size of 5 sets this request apart from the main list's, which sends none.
    const QUrlQuery sent(lastListQuery());
    EXPECT_EQ(sent.queryItemValue("friend"), "101");
    EXPECT_EQ(sent.queryItemValue("per_page"), "5");
    EXPECT_EQ(section.balanceCards().size(), 1);
}

TEST_F(DebtsListOverLoopback, ASharedDebtsQrButtonOpensTheReceiveSheetOfThatRowsDebt) {
    QStringList opened;
    // The port only records the id. It holds a reference to the local list, so drainEvents() has
    // to run the pending calls before the test body ends.
    registry->bind<ReceiveByQrPorts>().receiveByQr = [&opened](QObject*, Debt debt) -> QCoro::Task<void> {
        opened << debt.id;
        co_return;
    };
    SharedDebtsSectionModel section;
    section.setUserId(101);
    section.setName(QStringLiteral("Aram Karim"));
    section.setIsFriend(true);
    section.setContainer(c.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return section.debts() == "cards"; }, 10000));
    const auto& rows = static_cast<SharedDebtRows*>(section.rows())->rows();
    ASSERT_EQ(rows.size(), 2);
    // Index 2 is one past the last row and -1 is before the first, so both are ignored and only
    // index 1 opens the sheet.
    section.receiveByQr(2);
    section.receiveByQr(-1);
    section.receiveByQr(1);
    drainEvents();
    EXPECT_EQ(opened, QStringList{rows.at(1).id});
}

}  // namespace
