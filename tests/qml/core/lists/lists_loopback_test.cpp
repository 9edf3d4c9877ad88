// A list page with its filter bar over a real paged controller, the REST client and the fake product API on
// loopback: scrolling loads the following pages, a currency filter and a search start again at page 1 with the
// query encoded on the wire ("+" as %2B), and a refresh that fails offline keeps the rows and toasts once.
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/network/network_providers.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using namespace std::chrono_literals;

namespace {

// The plain debt rows of the fake's GET /debts.
struct WireRow {
    QString id;
    qint64 version = 0;
    bool operator==(const WireRow&) const = default;
    static WireRow fromJson(const JsonReader& r) { return {r.text("id"), r.whole("version")}; }
};

// Only the source of a page is defined here. The base class calls `fetchPage` and keeps the rows,
// the query and the loading state that the tests read through the handle's model.
class WireList : public PagedController<WireRow> {
public:
    explicit WireList(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}

protected:
    // The page number is appended after the query's own parameters, so it comes last on the wire:
    // dollars chosen and page 1 give "currency=USD&page=1". The tests compare that text literally,
    // so the order matters. The parameters are taken by value because the coroutine frame has to
    // hold them across the suspension.
    QCoro::Task<Response> fetchPage(int page, ListQuery query, fw::CancelToken token) override {
        QueryParams params = query.toQueryParameters();
        params.emplace_back(QStringLiteral("page"), QString::number(page));
        // This local copy lives in the coroutine frame and keeps the client alive while the
        // request is pending, even if the controller goes away. Nothing after the `co_await`
        // touches a member.
        auto api = api_;
        auto answer = co_await api->get<QList<WireRow>>(QStringLiteral("/debts"), Decode::list(&WireRow::fromJson),
                                                        GetOptions{std::move(params), std::move(token)});
        Response out;
        for (auto& row : answer.data) out.data.append(std::make_shared<const WireRow>(std::move(row)));
        out.pagination = answer.pagination;
        co_return out;
    }

private:
    std::shared_ptr<ApiClient> api_;
};

// The client is taken from `apiClientProvider`, which `SetUp` overrides, so the list talks to the
// loopback server without knowing it.
const fw::NotifierProvider<WireList> wireList(
    "wireList",
    [](fw::Ref& ref) {
        return buildPagedList(ref, std::make_shared<WireList>(ref.watch(apiClientProvider)), PagedEnvironment{});
    },
    fw::Lifetime::WhileWatched);

// `list` and `bar` start as null and are filled by the property map given to `load`. With rows 56
// high, a page of 20 takes 1120 px, more than the 700 px window, so there is something to scroll.
const char* kScene = R"(
import QtQuick
import Kivora.Lists
Item {
    id: scene
    property PagedListHandle list: null
    property FilterBarModel bar: null
    FilterBar { id: filterBar; width: scene.width; model: scene.bar }
    PagedListView {
        anchors.top: filterBar.bottom
        anchors.bottom: scene.bottom
        width: scene.width
        list: scene.list
        delegate: Component { Item { property var row; property int rowIndex; height: 56 } }
    }
}
)";

// Members are destroyed in reverse order: the harness with its engine goes before `owner`, and
// `product` goes before the server it refers to. Keep that order when adding a member.
struct OverLoopback : ::testing::Test {
    fw::ManualClock clock;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    QObject owner;
    QTemporaryDir dir;
    std::unique_ptr<QmlHarness> harness;
    fw::SheetHost host;
    PagedListHandle* handle = nullptr;
    FilterBarModel* bar = nullptr;
    QQuickItem* root = nullptr;

    // The server is started before its URL is read for the client, and the handle and the bar
    // exist before the scene that receives them is loaded. A failed ASSERT here makes gtest skip
    // the test body.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        auto client = testing_support::loopbackClient(server.apiUrl());

        harness = std::make_unique<QmlHarness>(QSize(800, 700));
        fw::setRootSheetHost(&host);
        auto* scope = new FixtureScope(FixtureContext{"en", false, 800, &owner, &harness->engine()},
                                       {apiClientProvider.overrideWithValue(client)});
        handle = makePagedListHandle(
            scope->container(), wireList, {{Qt::UserRole, "id"}},
            [](const WireRow& r, int) -> QVariant { return r.id; }, scope);
        bar = new FilterBarModel(scope);
        bar->setL10nScope(L10nScope::of(&harness->engine()));
        bar->setSearch(true, QStringLiteral("Search"));
        // The group's key becomes the query parameter and the option's key its value. The group is
        // the first one, which is why the test's sheet toggles index 0.
        bar->setGroups({{"currency",
                         "Currency",
                         {{"IQD", "IQD", {}, {}}, {"USD", "USD", {}, {}}},
                         false,
                         FilterKind::choice,
                         {},
                         {}}});
        bar->bindTo(handle);

        QFile file(dir.filePath("Scene.qml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kScene);
        // Closing flushes the buffered text, so the engine reads the whole scene from disk.
        file.close();
        root = harness->load(QUrl::fromLocalFile(file.fileName()), {{"list", QVariant::fromValue<QObject*>(handle)},
                                                                    {"bar", QVariant::fromValue<QObject*>(bar)}});
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
    }
    // Both settings are global and outlive the fixture. The host is a member about to be
    // destroyed, and an opener left in place would answer for the next test's sheets.
    void TearDown() override {
        setListSheetOpener(nullptr);
        fw::setRootSheetHost(nullptr);
    }

    int rows() const { return handle->model()->count(); }
    bool busy() const { return handle->model()->loadingMore() || handle->model()->refreshing(); }
    // The raw query is kept undecoded, because a decoded one could not show whether "+" was sent
    // as %2B. Requests to other paths are left out, so the count is that of list fetches alone.
    QList<QByteArray> listQueries() const {
        QList<QByteArray> out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/v1/debts") out << r.rawQuery;
        return out;
    }
    // A negative `dy` moves towards the end of the list. The pointer travels in steps of 10, so
    // -500 from y 500 makes 50 moves and lets go at y 0. Use multiples of 10, so that the last
    // move and the release meet at the same point.
    void drag(int dy, QPoint from = {400, 500}) {
        QQuickWindow* w = &harness->window();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        const int step = dy < 0 ? -10 : 10;
        for (int moved = step; std::abs(moved) <= std::abs(dy); moved += step)
            QTest::mouseMove(w, from + QPoint(0, moved), 16);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy), 16);
        harness->settle();
    }
};

// This is a macro because ASSERT_TRUE has to return from the test itself. The harness is settled
// before each look at the condition, and the wait gives up after 10 seconds.
#define SETTLED_UNTIL(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return harness->settle(1), (condition); }, 10000))

}  // namespace

TEST_F(OverLoopback, ScrollingLoadsEveryPageAndFilterAndSearchStartAgainWithTheEncodedQuery) {
    SETTLED_UNTIL(rows() == 20);
    // 41 rows in pages of 20: two more pages, each asked for once near the end.
    for (int i = 0; i < 30 && rows() < 41; ++i) {
        // Each drag waits for its page before the next one starts. The bound of 30 ends the loop
        // if rows stop arriving, and the count below then fails.
        drag(-500);
        SETTLED_UNTIL(!busy());
    }
    EXPECT_EQ(rows(), 41);
    EXPECT_EQ(listQueries(), (QList<QByteArray>{"page=1", "page=2", "page=3"}));

    // The filters sheet comes back with dollars chosen.
    setListSheetOpener([](QObject*, QUrl, QVariantMap properties) -> QCoro::Task<QVariant> {
        // No sheet is shown: the model is taken from the properties, changed as a user would
        // change it, and its `applied()` value is returned as the sheet's result.
        auto* sheet = qobject_cast<FiltersSheetModel*>(properties.value("model").value<QObject*>());
        if (!sheet) co_return QVariant();
        sheet->toggle(0, QStringLiteral("USD"), true);
        co_return sheet->applied();
    });
    harness->click(findItem(root, "filterBarFilters"));
    SETTLED_UNTIL(listQueries().size() == 4 && !busy());
    EXPECT_EQ(listQueries().last(), "currency=USD&page=1");
    EXPECT_EQ(rows(), 20);  // page 1 of the new query in place of the three pages
    EXPECT_TRUE(findItem(root, "filterBarChip") != nullptr);

    harness->click(findItem(root, "searchFieldInput"));
    // The clock is manual, so the search pause cannot run out by itself however slow the machine
    // is. All six keys therefore end in the single request that follows the advance of 300 ms.
    for (char c : std::string("rent+1")) QTest::keyClick(&harness->window(), c);
    harness->settle(2);
    EXPECT_EQ(listQueries().size(), 4);  // still within the pause
    clock.advance(300ms);
    SETTLED_UNTIL(listQueries().size() == 5 && !busy());
    // The currency stays in force beside the search. A bare "+" would commonly be decoded as a
    // space, hence %2B.
    EXPECT_EQ(listQueries().last(), "q=rent%2B1&currency=USD&page=1");
    EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
}

TEST_F(OverLoopback, ARefreshThatFailsOfflineKeepsTheRowsAndToastsOnce) {
    SETTLED_UNTIL(rows() == 20);
    // The spy is attached after the first load, so it counts only what the refresh causes.
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    server.stop();          // the connection is refused from now on
    drag(300, {400, 200});  // pulled down in the compact layout
    // Not being busy is also true before the refresh has begun; the error code shows that it ran
    // and failed.
    SETTLED_UNTIL(!busy() && !handle->model()->errorCode().isEmpty());
    EXPECT_EQ(handle->model()->errorCode(), QStringLiteral("NETWORK_ERROR"));
    EXPECT_EQ(rows(), 20);
    // A failed refresh leaves its error beside the rows instead of replacing them, so the status
    // stays Ready and the error view stays hidden.
    EXPECT_EQ(handle->model()->status(), PagedListModel::Ready);
    ASSERT_EQ(toasts.count(), 1);
    // Another settle gives a second toast the chance to appear before the count is checked again.
    harness->settle();
    EXPECT_EQ(toasts.count(), 1);
    EXPECT_TRUE(findItem(root, "pagedError") == nullptr || !findItem(root, "pagedError")->isVisible());
    EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
}
