// The report calls on the wire and against the fake product API over its socket: paths, the query in its order,
// the accepted type and "lang" of the files, a non-PDF refused before anyone prints it; the demo account's
// by-friend and upcoming reports, a statement that asks nothing before a friend, a CSV shared with the server's
// bytes, print's job name and a 429 toast; each report's rows in both currencies, group titles following the
// grouping, the schedules switch, the debts a report names opening as those debts, and filters kept on reopening and
// per account.
#include "app/core/data/account_scope.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/report_screen.h"
#include "framework/platform/file_share.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using testing_support::runTask;

// Joins the pairs as they stand, with no percent-encoding and no sorting, so an expected string
// checks both the values and the order the parameters were given in.
QString wireQuery(const QueryParams& q) {
    QStringList parts;
    for (const auto& [k, v] : q) parts << k + u'=' + v;
    return parts.join(u'&');
}

// Runs the repository over a fake transport: answer() sets the reply for a method and path,
// runTask() drives the coroutine to its end, and requests().last() is then the call that was just
// made.
TEST(ReportsRepository, PathsQueriesAndAcceptedTypes) {
    auto transport = std::make_shared<fake_api::FakeTransport>();
    auto client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    ReportsRepository repo(client);
    // An empty currency list is a valid report, so this is the least an answer needs to get
    // through the decoding.
    const Json summary = {{"generated_at", "2025-03-10T09:30:00Z"}, {"currencies", Json::array()}};
    transport->answer("GET", "/reports/by-friend", 200, fake_api::envelope(summary));
    // The keys are deliberately not alphabetical: a sorted query would put "friends" ahead of
    // "from" and fail the comparison below. The comma in "3,7" has to stay inside one value.
    const ListQueryParameters query{
        {"from", "2025-03-01"}, {"to", "2025-03-31"}, {"friends", "3,7"}, {"sort", "owed_to_me"}};
    EXPECT_TRUE(runTask(repo.report(ReportType::byFriend, query)).currencies.isEmpty());
    EXPECT_EQ(transport->requests().last().path, QStringLiteral("/reports/by-friend"));
    EXPECT_EQ(wireQuery(transport->requests().last().query),
              QStringLiteral("from=2025-03-01&to=2025-03-31&friends=3,7&sort=owed_to_me"));

    // One file download and what it must look like on the wire. The two rows differ in type,
    // format and language at once, so a path, accepted type or language fixed in the code would
    // fail one of them.
    struct Case {
        ReportType type;
        reports::ReportFileFormat format;
        AppLanguage language;
        const char* path;
        const char* accept;
        QByteArray body;
    } cases[] = {
        {ReportType::monthly, reports::ReportFileFormat::csv, AppLanguage::ar, "/reports/monthly.csv", "text/csv",
         "a,b\n"},
        {ReportType::byFriend, reports::ReportFileFormat::pdf, AppLanguage::ckb, "/reports/by-friend.pdf",
         "application/pdf", "%PDF-1.7 x"},
    };
    for (const Case& c : cases) {
        transport->answer("GET", QString::fromLatin1(c.path), 200, c.body, {{"Content-Type", c.accept}});
        // The bytes must come back exactly as served. The PDF body is only a header and a letter,
        // so the check on files looks at how they begin and not at whether they form a whole
        // document.
        EXPECT_EQ(runTask(repo.file(c.type, {{"days", "30"}}, c.format, c.language)), c.body);
        const HttpRequest& r = transport->requests().last();
        EXPECT_EQ(r.path, QString::fromLatin1(c.path));
        // The caller's own parameters come first and the language is appended after them, so
        // "days=30" leads and "lang" closes the query.
        EXPECT_EQ(wireQuery(r.query), QStringLiteral("days=30&lang=") + languageCode(c.language));
        // Only the beginning is compared, which leaves room for further accepted types after the
        // first. A missing header becomes an empty array and fails the check instead of throwing.
        EXPECT_TRUE(r.headers.value("Accept").value_or(QByteArray()).startsWith(c.accept)) << c.path;
    }
    // Bytes that are no PDF never reach the printer or the share, a page quoting the header included.
    for (const QByteArray body :
         {QByteArray("<html>nope</html>"), QByteArray("<html><!-- %PDF-1.7 --></html>"), QByteArray(" %PDF-1.7")}) {
        // Status and content type both claim a good PDF, so only the body can cause the refusal.
        // The three bodies have no marker at all, the marker further in, and the marker one byte
        // late: it must stand at byte 0.
        transport->answer("GET", "/reports/summary.pdf", 200, body, {{"Content-Type", "application/pdf"}});
        // The failure line is reached only when file() returns normally. An exception of another
        // type is not caught here and fails the test as well.
        try {
            runTask(repo.file(ReportType::summary, {}, reports::ReportFileFormat::pdf, AppLanguage::en));
            ADD_FAILURE() << "a non-PDF was accepted: " << body.toStdString();
        } catch (const ApiException& e) { EXPECT_EQ(e.code(), ApiException::kInvalidResponse); }
    }
}

// Reports a fixed wifi connection, so the results do not depend on the network state of the
// machine running the tests.
class Online : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// Stands in for the platform's share sheet and keeps what would have been handed to it.
class RecordingShare : public fw::FileShare {
public:
    QList<std::pair<QString, QByteArray>> shared;  // name, bytes
protected:
    // The file is read during the call, so the record holds its contents whatever becomes of the
    // path later. Returning true tells the caller that the share went through.
    QCoro::Task<bool> shareFile(QString path, QString, QString) override {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        shared.append({QFileInfo(path).fileName(), f.readAll()});
        co_return true;
    }
};

// A signed-in app without its windows: a local server with the product routes, a provider
// container whose transport really talks to it, and recorders where files would leave the app.
// Screens keep a raw pointer to the container, so a test must declare them after its Demo for them
// to be destroyed first.
struct Demo {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    testing_support::TestSession parts;
    std::shared_ptr<RecordingShare> share = std::make_shared<RecordingShare>();
    // File name and bytes of each print, filled by the callback given to ReportFiles below, so
    // nothing reaches a printer.
    QList<std::pair<QString, QByteArray>> printed;
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;

    // The order matters: the server is started before its URL goes into the container, and the
    // accounts and debts are in place before the login at the end asks for one of them.
    Demo() {
        fw::setRootSheetHost(&host);
        EXPECT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->auth().addDemoAccounts();
        product->serveDemoDebts();
        // Storage, connectivity and the ways out of the app are replaced, while the transport is
        // the real Qt one, so requests pass through the actual HTTP code to the local server.
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
            accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
            apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<Online>())),
            outboxItemsProvider.overrideWith([](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
                // One empty list is emitted at once, so whoever watches the outbox has a value and
                // sees nothing pending.
                sink.add({});
                return fw::StreamHandle();
            }),
            fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(share)),
            reportFilesProvider.overrideWith([this](fw::Ref& ref) {
                // The callback captures this Demo and appends to its list, so the container
                // holding it must be gone before the list is.
                return std::make_shared<ReportFiles>(ref.container(),
                                                     [this](QByteArray pdf, QString name) -> QCoro::Task<void> {
                                                         printed.append({name, pdf});
                                                         co_return;
                                                     });
            }),
        });
        auto session = testing_support::TestSession::settled(*container);
        // The inner runTask finishes the login over the socket, and only its result is passed to
        // signIn on the already settled session.
        runTask(session->signIn(
            runTask(container->read(authRepositoryProvider)
                        ->login(QStringLiteral("shilan@example.com"), fake_api::AuthRoutes::kDemoPassword))));
    }
    // Members are destroyed in reverse order, which would take the host away before the container.
    // Resetting the container first lets its providers shut down while host, share and server
    // still exist, and the root pointer is cleared before the host it points to dies.
    ~Demo() {
        container.reset();
        fw::setRootSheetHost(nullptr);
    }
    // The report calls the server has received, each as raw path, '?' and raw query; the '?' is
    // there even when the query is empty. Logins and other calls are left out, so tests can
    // compare sizes and use the last entry.
    QList<QByteArray> reportRequests() const {
        QList<QByteArray> out;
        for (const auto& r : server.requests())
            if (r.rawPath.startsWith("/api/v1/reports/")) out << r.rawPath + '?' + r.rawQuery;
        return out;
    }
    // Changes the account inside the same container, so the in-memory preferences live on and can
    // show what is kept for each account.
    void signInAs(const char* email) {
        testing_support::TestSession::signOut(*container);
        auto session = testing_support::TestSession::settled(*container);
        runTask(session->signIn(runTask(container->read(authRepositoryProvider)
                                            ->login(QString::fromLatin1(email), fake_api::AuthRoutes::kDemoPassword))));
    }
    // Applies the changes on top of the current state, so fields the caller does not name keep
    // their values.
    void setFilters(ReportType type, const ReportFilters::Changes& changes) {
        auto filters = container->read(reportFiltersProvider(type).notifier());
        filters->set(filters->state().copyWith(changes));
    }
    // Opens a report as the view would, giving it the container before the report, and runs the
    // event loop until it leaves Loading. Failed and PickFriend also end the wait, so callers
    // check the state they need. After 20 seconds a failure is recorded and the screen is returned
    // still loading.
    std::unique_ptr<ReportScreenState> screen(ReportType type) {
        auto s = std::make_unique<ReportScreenState>();
        s->setContainer(container.get());
        s->setReport(type.api());
        EXPECT_TRUE(QTest::qWaitFor([&] { return s->results() != ReportScreenState::Loading; }, 20000));
        return s;
    }
};

// Follows three reports from the filters nobody has touched to the request the server saw, and the
// statement on to a chosen friend.
TEST(ReportsFakeApi, TheDemoAccountsReportsOverTheSocket) {
    Demo d;
    auto byFriend = d.screen(ReportType::byFriend);
    ASSERT_EQ(byFriend->results(), ReportScreenState::Content);
    const auto answer = d.container->read(reportDataProvider(ReportType::byFriend)).value();
    // Each report type has its own block in the variant, and std::get throws if the answer was
    // decoded as another one.
    const auto& block = std::get<reports::ByFriendBlock>(answer->data->currencies.at(0));
    EXPECT_FALSE(block.rows.isEmpty());
    EXPECT_TRUE(d.reportRequests().last().endsWith("&sort=owed_to_me")) << d.reportRequests().last().toStdString();

    auto upcoming = d.screen(ReportType::upcoming);
    // Only a failure is ruled out, since a period with nothing due is a proper answer too. The
    // default of 30 days is checked on the request instead.
    EXPECT_NE(upcoming->results(), ReportScreenState::Failed);
    EXPECT_TRUE(d.reportRequests().last().startsWith("/api/v1/reports/upcoming?days=30"))
        << d.reportRequests().last().toStdString();

    // A statement asks nothing before a friend, then asks for that one.
    const int before = d.reportRequests().size();
    auto statement = d.screen(ReportType::statement);
    EXPECT_EQ(statement->results(), ReportScreenState::PickFriend);
    // PickFriend is reached without a request, so the count taken before opening the screen must
    // be unchanged.
    EXPECT_EQ(d.reportRequests().size(), before);
    PublicUser soran;
    soran.id = fake_api::DemoWorld::kSoran;
    soran.name = QStringLiteral("Soran");
    auto filters = d.container->read(reportFiltersProvider(ReportType::statement).notifier());
    // The open screen is not touched here: changing the filter alone must make it ask again, which
    // the wait for exactly one more request shows.
    filters->set(filters->state().copyWith({.friendUser = soran}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.reportRequests().size() == before + 1; }, 20000));
    // Only the id goes on the wire, kSoran being 106; the name set above is for display.
    EXPECT_TRUE(d.reportRequests().last().endsWith("&friend=106")) << d.reportRequests().last().toStdString();
}

// Takes one report through both ways out, the shared CSV and the printed PDF, and then through a
// print that the server turns down.
TEST(ReportsFakeApi, FilesPrintAndShareTheServersBytes) {
    Demo d;
    auto summary = d.screen(ReportType::summary);
    ASSERT_EQ(summary->results(), ReportScreenState::Content);
    // The first day of the untouched filters' period, worked out from the same Baghdad date as the
    // report, because the shared file's name carries it.
    const QString range = d.container->read(reportFiltersProvider(ReportType::summary))
                              .span(ReportType::summary, baghdadToday())
                              ->first.toString(Qt::ISODate);
    auto files = d.container->read(reportFilesProvider);

    runTask(files->shareCsv(ReportType::summary, AppLanguage::en));
    ASSERT_EQ(d.share->shared.size(), 1);
    EXPECT_TRUE(d.share->shared[0].first.startsWith(QStringLiteral("kivora-summary-") + range));
    EXPECT_TRUE(d.share->shared[0].first.endsWith(QStringLiteral(".csv")));
    // The header line and the start of the first data row, which opens with the report's own key.
    EXPECT_TRUE(d.share->shared[0].second.startsWith("report,currency,key,value\nsummary,"));

    summary->setLanguage(QStringLiteral("ckb"));
    testing_support::runCommand(summary->print());
    ASSERT_EQ(d.printed.size(), 1);
    EXPECT_TRUE(d.printed[0].first.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(d.printed[0].second.startsWith("%PDF-"));
    // The language set on the screen is the one the file is asked for in, while the CSV above was
    // given its language directly.
    EXPECT_TRUE(d.reportRequests().last().contains("lang=ckb"));

    // The spy is attached after the successful print and before the refused one, so a count of one
    // belongs to the refusal.
    QSignalSpy toasts(&d.host, &fw::SheetHost::toastRequested);
    // The text "12" given here comes back as the number of seconds in the toast, so the wait shown
    // is the server's and not a fixed one.
    d.product->reports()->refuseNext = std::optional<QString>(QStringLiteral("12"));
    testing_support::runCommand(summary->print());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QStringLiteral("Please wait 12 seconds and try again."));
    // Still the one print from before: a refused file never gets as far as the print callback.
    EXPECT_EQ(d.printed.size(), 1);
}

// Compares the CSV with the decoded report, so the two forms of the same answer must agree on
// people and amounts.
TEST(ReportsFakeApi, TheByFriendCsvHasALineForEachPersonAndTheTotals) {
    Demo d;
    auto byFriend = d.screen(ReportType::byFriend);
    ASSERT_EQ(byFriend->results(), ReportScreenState::Content);
    const auto answer = d.container->read(reportDataProvider(ReportType::byFriend)).value();
    const auto& block = std::get<reports::ByFriendBlock>(answer->data->currencies.at(0));
    ASSERT_FALSE(block.rows.isEmpty());
    runTask(d.container->read(reportFilesProvider)->shareCsv(ReportType::byFriend, AppLanguage::en));
    ASSERT_EQ(d.share->shared.size(), 1);
    // Whole lines are matched, not fragments, so a longer number or an extra column would not pass
    // by accident.
    const QList<QByteArray> lines = d.share->shared[0].second.split('\n');
    // Each line reads report, currency, key, value. A person's key is "rows.", the name and
    // ".net", and the amount is written as a plain integer without separators.
    const QByteArray lead = "by-friend," + block.currency.code().toUtf8() + ",";
    const reports::FriendRow& first = block.rows.first();
    EXPECT_TRUE(lines.contains(lead + "rows." + first.friendUser.name.toUtf8() + ".net," +
                               QByteArray::number(first.net.amount.amount)))
        << d.share->shared[0].second.left(600).toStdString();
    EXPECT_TRUE(lines.contains(lead + "totals.they_owe_me," + QByteArray::number(block.theyOweMe.amount)));
}

// Picks the texts of one kind of row in display order, so index 0 is the first such row on the
// screen.
QStringList textsOf(const ReportRowsModel& rows, ReportRow::Kind kind) {
    QStringList out;
    for (const ReportRow& r : rows.rows())
        if (r.kind == kind) out << r.text;
    return out;
}

TEST(ReportsFakeApi, EveryReportShowsItsRowsInBothCurrencies) {
    Demo d;
    PublicUser soran;
    soran.id = fake_api::DemoWorld::kSoran;
    soran.name = QStringLiteral("Soran Mahmoud");
    // The statement needs its friend before the loop reaches it; otherwise it would settle on
    // PickFriend and stop the test.
    d.setFilters(ReportType::statement, {.friendUser = soran});
    for (ReportType type : ReportType::values) {
        auto s = d.screen(type);
        ASSERT_EQ(s->results(), ReportScreenState::Content) << type.api().toStdString();
        EXPECT_EQ(textsOf(*s->rows(), ReportRow::Kind::currencyTitle).size(), 2) << type.api().toStdString();
    }

    // The grouping changes the group titles once the new answer lands.
    auto payments = d.screen(ReportType::payments);
    const QStringList months = textsOf(*payments->rows(), ReportRow::Kind::groupTitle);
    ASSERT_FALSE(months.isEmpty());
    // The number of requests so far is also the index of the next one, which is how the request
    // caused by the new grouping is found below.
    const int before = d.reportRequests().size();
    d.setFilters(ReportType::payments, {.grouping = PaymentsGrouping::week});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The wait looks at the rows and not at the request, which is sent before its answer
            // arrives. value(0) gives an empty string when there are no titles, so the check also
            // holds up while the list is empty.
            return textsOf(*payments->rows(), ReportRow::Kind::groupTitle)
                .value(0)
                .startsWith(QStringLiteral("Week of"));
        },
        20000));
    EXPECT_TRUE(d.reportRequests().at(before).contains("group=week")) << d.reportRequests().at(before).toStdString();
    for (const QString& title : textsOf(*payments->rows(), ReportRow::Kind::groupTitle))
        EXPECT_TRUE(title.startsWith(QStringLiteral("Week of")));

    // The schedules switch adds the schedule lines.
    auto installments = d.screen(ReportType::installments);
    // Confirms that the lines are absent at first, so their appearance below can only come from
    // the switch.
    EXPECT_TRUE(textsOf(*installments->rows(), ReportRow::Kind::scheduleLine).isEmpty());
    d.setFilters(ReportType::installments, {.schedules = true});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !textsOf(*installments->rows(), ReportRow::Kind::scheduleLine).isEmpty(); }, 20000));
}

// The debts the reports name are the account's own: each opens as that debt and the debts list shows it.
TEST(ReportsFakeApi, ADebtAReportListsOpensAsThatDebt) {
    Demo d;
    auto api = d.container->read(apiClientProvider);
    // Hands the JSON through undecoded, so the ids and amounts are read as the server wrote them
    // and not through the report classes.
    const Decoder<Json> raw = [](const std::optional<Json>& j) { return j.value_or(Json()); };
    const QString from = baghdadToday().addDays(-90).toString(Qt::ISODate);
    const QString to = baghdadToday().toString(Qt::ISODate);
    // Keyed by id, so a debt named by several reports is looked up once, with the title noted
    // last.
    QMap<QString, QString> titles;  // id -> title
    const auto note = [&](const Json& debt) {
        titles.insert(QString::fromStdString(debt["id"].get<std::string>()),
                      QString::fromStdString(debt["title"].get<std::string>()));
    };
    const std::pair<const char*, QueryParams> asks[] = {
        {"/reports/installments", {{"schedules", "1"}}},
        {"/reports/upcoming", {{"days", "60"}}},
        {"/reports/overdue", {}},
        {"/reports/payments", {{"from", from}, {"to", to}}},
    };
    int schedules = 0;
    // Blocks carry their debts either as "items" or inside "groups"; the empty defaults let the
    // same two loops read both shapes.
    for (const auto& [path, query] : asks) {
        const Json answer = runTask(api->get<Json>(QString::fromLatin1(path), raw, {.query = query})).data;
        for (const Json& block : answer["currencies"]) {
            for (const Json& item : block.value("items", Json::array())) {
                // Noted before the schedule is looked at, so debts without a plan are still opened
                // further down.
                note(item["debt"]);
                // A plan's lines leave what the debt has left: a missed part carried on is not counted twice.
                if (item.value("schedule", Json::array()).empty()) continue;
                // Lines with 0, 50 and 100 remaining, for example, must belong to a debt with 150
                // remaining. Were a missed 50 also added to the next line, the sum would be 200
                // and the check would fail.
                qint64 left = 0;
                for (const Json& line : item["schedule"]) left += line["remaining"]["amount"].get<qint64>();
                EXPECT_EQ(left, item["remaining"]["amount"].get<qint64>()) << item["debt"]["title"];
                ++schedules;
            }
            for (const Json& group : block.value("groups", Json::array()))
                for (const Json& item : group["items"]) note(item["debt"]);
        }
    }
    // Without a minimum, the sums above and the lookups below would pass on empty reports without
    // checking anything.
    EXPECT_GE(schedules, 3);
    ASSERT_GE(titles.size(), 10);
    EXPECT_TRUE(titles.contains(QStringLiteral("dbt_rpt_4"))) << "the washing machine's plan";
    auto debts = d.container->read(debtsRepositoryProvider);
    QSet<QString> listed;
    // The ids of the list are gathered once, so each debt is checked in two ways: opened by its id
    // and found in the list.
    for (const Debt& debt : runTask(debts->debts(1, ListQuery(), fw::CancelToken(), 100)).data) listed.insert(debt.id);
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        const Debt debt = runTask(debts->debt(it.key()));
        EXPECT_EQ(debt.id, it.key());
        EXPECT_EQ(debt.title, it.value()) << it.key().toStdString();
        EXPECT_TRUE(listed.contains(it.key())) << it.key().toStdString();
    }
}

TEST(ReportsFakeApi, FiltersAreKeptOnReopeningAndPerAccount) {
    Demo d;
    d.setFilters(ReportType::payments, {.period = PeriodPreset::lastMonth, .grouping = PaymentsGrouping::day});
    // Worked out from the stored filters and not written as dates, so the test holds in whatever
    // month it runs.
    const DateSpan lastMonth =
        *d.container->read(reportFiltersProvider(ReportType::payments)).span(ReportType::payments, baghdadToday());
    const QByteArray range = "from=" + lastMonth.first.toString(Qt::ISODate).toLatin1() +
                             "&to=" + lastMonth.second.toString(Qt::ISODate).toLatin1();
    {
        // The braces close the screen before the account changes, so opening the report later
        // builds it anew.
        auto s = d.screen(ReportType::payments);
        EXPECT_TRUE(d.reportRequests().last().contains(range)) << d.reportRequests().last().toStdString();
    }
    // Another account starts from the initial filters.
    d.signInAs("soran@example.com");
    EXPECT_EQ(d.container->read(reportFiltersProvider(ReportType::payments)),
              ReportFilters::initial(ReportType::payments));
    {
        auto s = d.screen(ReportType::payments);
        // Both the period and the grouping must differ from the first account's: "month" is the
        // initial grouping, where that account had set "day".
        EXPECT_FALSE(d.reportRequests().last().contains(range)) << d.reportRequests().last().toStdString();
        EXPECT_TRUE(d.reportRequests().last().contains("group=month")) << d.reportRequests().last().toStdString();
    }
    // Back in the first account, the report reopens with what was set there.
    d.signInAs("shilan@example.com");
    // The filters are not set again after signing in, so the range and "group=day" can only come
    // from what was kept for this account.
    auto s = d.screen(ReportType::payments);
    EXPECT_TRUE(d.reportRequests().last().contains(range)) << d.reportRequests().last().toStdString();
    EXPECT_TRUE(d.reportRequests().last().contains("group=day")) << d.reportRequests().last().toStdString();
}

}  // namespace
