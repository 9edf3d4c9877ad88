// The reports' state and screens over a scripted repository: the stored filters per account, the report of the
// filters (none and no request for a statement without a friend, the previous report kept), the results shown,
// print and share one at a time with their toasts, the filter panel's rows per type and the people picker.
#include "app/core/data/account_scope.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/bidi.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/reports/presentation/report_filter_panel.h"
#include "app/features/reports/presentation/report_screen.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/file_share.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

// The name matters only to tests that show it, so the others can leave it out.
PublicUser friendOf(qint64 id, const char* name = "Friend") {
    PublicUser p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    return p;
}

// Fills every type with summary blocks, so a screen of any type shows summary rows in these tests.
// Zero blocks gives the empty report. The first block is in dinars and later ones in dollars.
reports::ReportData dataWith(ReportType type, int blocks) {
    reports::ReportData d;
    d.type = type;
    d.generatedAt = fw::Instant::parseIso(QStringLiteral("2025-03-10T06:05:00Z")).value();
    for (int i = 0; i < blocks; ++i) {
        reports::SummaryBlock b;
        b.currency = i == 0 ? Currency::iqd : Currency::usd;
        d.currencies.append(b);
    }
    return d;
}

// Stands in for the server: it records each call and then answers or fails as the test has set it.
// The base class is given a null pointer, so just the two methods overridden here may be used
// through it.
class ScriptedReports : public ReportsRepository {
public:
    ScriptedReports() : ReportsRepository(nullptr) {}
    // Written before a scripted failure is thrown, so refused requests are counted too.
    QList<std::pair<ReportType, ListQueryParameters>> asked;
    QList<std::pair<QString, QString>> files;  // format, language
    int blocks = 1;
    // The failures stay in force until the test resets them; one setting can refuse several calls.
    std::optional<ApiException> failReport;
    std::optional<ApiException> failFile;
    bool failOther = false;
    // While a gate is set and not released, file() is held in the middle of its work. That gives a
    // test time to act during a running print or share.
    std::shared_ptr<fake_api::Gate> fileGate;
    QByteArray bytes = "%PDF-1.4 demo";

    // The throw happens inside the coroutine, so the exception travels in the task and comes out
    // where the caller awaits it.
    QCoro::Task<reports::ReportData> report(ReportType type, ListQueryParameters query,
                                            std::optional<fw::CancelToken>) override {
        asked.append({type, query});
        if (failReport) throw *failReport;
        co_return dataWith(type, blocks);
    }
    QCoro::Task<QByteArray> file(ReportType, ListQueryParameters, reports::ReportFileFormat format,
                                 AppLanguage language) override {
        // Recorded before the wait, so a test can count the calls while the gate still holds them.
        files.append({reports::formatName(format), languageCode(language)});
        if (fileGate) co_await waitFor(fileGate);
        if (failFile) throw *failFile;
        // Not an ApiException, so the caller has to take its path for unexpected failures.
        if (failOther) throw std::runtime_error("printer on fire");
        co_return bytes;
    }

private:
    // Looks at the gate every millisecond and returns to the event loop in between, so the test
    // keeps running while the call waits. The gate is passed by value: the coroutine shares
    // ownership and the test may let go of its own pointer.
    static QCoro::Task<void> waitFor(std::shared_ptr<fake_api::Gate> gate) {
        QTimer timer;
        while (!gate->released()) {
            timer.start(1);
            co_await qCoro(&timer, &QTimer::timeout);
        }
    }
};

// Records what would be shared and which folders would be opened, without starting any program.
class SharedFiles : public fw::FileShare {
public:
    QList<std::pair<QString, QString>> shared;  // name, media type
    bool noProgram = false;                     // as a desktop without a program for the type
    QStringList openedFolders;
    bool openFolder(const QString& path) override {
        openedFolders << path;
        return true;
    }

protected:
    QCoro::Task<bool> shareFile(QString path, QString mimeType, QString) override {
        // The folder is cut off and only the file's name kept, so the expected values do not
        // depend on the machine. The entry is made before the throw, so a failed share is recorded
        // as well.
        shared.append({QFileInfo(path).fileName(), mimeType});
        if (noProgram) throw fw::NoProgramError(path);
        co_return true;
    }
};

// Gives each test its own stores, fake services and provider container, with the clock standing
// still.
struct Reports : ::testing::Test {
    // Held outside the container, so what a test has stored is still there after open() builds a
    // new one.
    std::shared_ptr<AppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<ScriptedReports> repo = std::make_shared<ScriptedReports>();
    std::shared_ptr<SharedFiles> share = std::make_shared<SharedFiles>();
    QList<QString> printed;
    // Read when open() builds the container. Changing it has no effect on the container in use, so
    // a test sets it and then calls open() again.
    std::optional<qint64> account = 42;
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    void SetUp() override {
        fw::setRootSheetHost(&host);
        // Today is 10 March 2025 in all these tests. That makes "this month" run from 2025-03-01
        // to 2025-03-31, the dates expected in file names and ranges.
        AppClock::set([] { return fw::Instant::parseIso(QStringLiteral("2025-03-10T09:00:00Z")).value(); });
        open();
    }
    void TearDown() override {
        // The container goes first, while the sheet host and the fixed clock are still in place
        // for whatever its providers do as they end.
        container.reset();
        fw::setRootSheetHost(nullptr);
        AppClock::reset();
    }
    // Drops the old container before the new one is made, so two sets of controllers do not work
    // on the same stores. Screens made from the old container hold a plain pointer to it and must
    // not be used afterwards.
    void open() {
        container.reset();
        container = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            accountIdProvider.overrideWithValue(account), appPrefsProvider.overrideWithValue(prefs),
            reportsRepositoryProvider.overrideWithValue(std::shared_ptr<ReportsRepository>(repo)),
            fw::fileShareProvider.overrideWithValue(std::shared_ptr<fw::FileShare>(share)),
            reportFilesProvider.overrideWith([this](fw::Ref& ref) {
                // Replaces just the last step of printing: the name of the document is noted and
                // nothing reaches a printer. Fetching the file still goes through the scripted
                // repository.
                return std::make_shared<ReportFiles>(ref.container(),
                                                     [this](QByteArray, QString name) -> QCoro::Task<void> {
                                                         printed.append(name);
                                                         co_return;
                                                     });
            })});
    }
    std::shared_ptr<ReportFiltersController> filters(ReportType type) {
        return container->read(reportFiltersProvider(type).notifier());
    }
    // The container has to be set before the report, whose state is read from it. The returned
    // object must be destroyed before the container is.
    std::unique_ptr<ReportScreenState> screen(ReportType type) {
        auto s = std::make_unique<ReportScreenState>();
        s->setContainer(container.get());
        s->setReport(type.api());
        return s;
    }
    // The text is the first argument of the signal. An empty string means that no toast has been
    // asked for yet.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().at(0).toString(); }
};

TEST_F(Reports, FiltersAreKeptPerAccountAndReport) {
    // Two sets directly after each other, so the second comes before the event loop has had a
    // turn. The stored value must still end up as the second one.
    filters(ReportType::byFriend)
        ->set(ReportFilters::initial(ReportType::byFriend).copyWith({.period = PeriodPreset::lastMonth}));
    filters(ReportType::byFriend)
        ->set(ReportFilters::initial(ReportType::byFriend).copyWith({.period = PeriodPreset::thisYear}));
    // The state changes at once, the last set is what is stored.
    EXPECT_EQ(filters(ReportType::byFriend)->state().period, PeriodPreset::thisYear);
    // Storing happens after set() has returned, so the test waits for the key to appear. The key
    // joins the account and the report's name: 42 and by-friend.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return prefs->getString(QStringLiteral("report_filters_42_by-friend")).has_value(); }));
    // The key may have appeared with the first of the two writes; running the pending events lets
    // the second finish before the text is read.
    drainEvents();
    EXPECT_EQ(ReportFilters::fromJson(
                  ReportType::byFriend,
                  Json::parse(prefs->getString(QStringLiteral("report_filters_42_by-friend"))->toStdString()))
                  .period,
              PeriodPreset::thisYear);
    // Setting the filters of one report leaves those of another at their initial values.
    EXPECT_EQ(filters(ReportType::summary)->state(), ReportFilters::initial(ReportType::summary));

    // Another account reads its own; reopening the first reads what it stored.
    account = 7;
    open();
    // Account 7 has nothing stored, so it starts with this month although account 42 chose this
    // year.
    EXPECT_EQ(filters(ReportType::byFriend)->state().period, PeriodPreset::thisMonth);
    account = 42;
    open();
    // The controller is new after open(), so this value can come only from the store.
    EXPECT_EQ(filters(ReportType::byFriend)->state().period, PeriodPreset::thisYear);

    // Text that is not JSON reads as the initial filters; without an account nothing is read or written.
    runTask(prefs->setString(QStringLiteral("report_filters_42_payments"), QStringLiteral("{not json")));
    EXPECT_EQ(filters(ReportType::payments)->state(), ReportFilters::initial(ReportType::payments));
    account.reset();
    open();
    filters(ReportType::monthly)
        ->set(ReportFilters::initial(ReportType::monthly).copyWith({.period = PeriodPreset::thisYear}));
    drainEvents();
    // This is the key that an empty account would give. Its absence shows that the set() above
    // wrote nothing there.
    EXPECT_FALSE(prefs->getString(QStringLiteral("report_filters__monthly")));
}

// Takes three screens through the possible results: a friend to pick, the content, the empty state
// and a failure.
TEST_F(Reports, ResultsOfTheScreen) {
    // A statement without a friend asks nothing and offers the choice, with both buttons off.
    auto statement = screen(ReportType::statement);
    drainEvents();
    EXPECT_EQ(statement->results(), ReportScreenState::PickFriend);
    EXPECT_FALSE(statement->hasContent());
    EXPECT_TRUE(repo->asked.isEmpty());
    // The screen is already open; setting the friend has to make it fetch without any further call
    // on it.
    filters(ReportType::statement)
        ->set(ReportFilters::initial(ReportType::statement).copyWith({.friendUser = friendOf(5, "Soran")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statement->results() == ReportScreenState::Content; }));
    EXPECT_TRUE(statement->showFriendCard());
    EXPECT_EQ(statement->friendRow().name, QStringLiteral("Soran"));
    // The friend's id goes out as the last query parameter, as text.
    EXPECT_EQ(repo->asked.last().second.back(),
              (std::pair<QString, QString>{QStringLiteral("friend"), QStringLiteral("5")}));
    // The report was made at 06:05 UTC and is shown as 09:05, three hours ahead. U+2066 and U+2069
    // keep the date and time in left-to-right order inside a sentence of either direction.
    EXPECT_EQ(statement->madeOn(),
              QStringLiteral("Made on ") + QChar(0x2066) + QStringLiteral("2025-03-10 09:05") + QChar(0x2069));

    // No blocks: the empty state; a failure with nothing at hand: the error; a failed refetch keeps the report.
    repo->blocks = 0;
    auto summary = screen(ReportType::summary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->results() == ReportScreenState::Empty; }));
    EXPECT_FALSE(summary->hasContent());
    EXPECT_TRUE(summary->madeOn().isEmpty());
    // Set before the screen is made, so the failure hits its first request and there is no earlier
    // report to fall back on.
    repo->failReport = ApiException(500, QStringLiteral("SERVER_ERROR"));
    auto monthly = screen(ReportType::monthly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monthly->results() == ReportScreenState::Failed; }));
    // The cause has to be cleared before retry(), which asks again through the same repository.
    repo->failReport.reset();
    repo->blocks = 2;
    monthly->retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return monthly->results() == ReportScreenState::Content; }));
    // Two blocks of 1 + 10 rows and the gap between them: 11 + 1 + 11 = 23.
    EXPECT_EQ(monthly->rows()->rowCount(), 23);  // per block: the title and the summary card of ten rows; one gap
    repo->failReport = ApiException(500, QStringLiteral("SERVER_ERROR"));
    // A new period means a new request, and this one fails. The screen already has a report, so it
    // must not turn to the error.
    filters(ReportType::monthly)
        ->set(ReportFilters::initial(ReportType::monthly).copyWith({.period = PeriodPreset::thisYear}));
    // The expected result equals the present one, so there is no change to wait for; the events
    // are run so that the refused request can be handled first.
    drainEvents();
    EXPECT_EQ(monthly->results(), ReportScreenState::Content);
}

// Shares a file that no program can open, twice: the sheet is dismissed the first time and
// confirmed the second.
TEST_F(Reports, ACsvNoProgramOpensSaysWhereItIsAndOffersItsFolder) {
    auto s = screen(ReportType::summary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->hasContent(); }));
    // The format picker answers at once with csv, so no sheet for the format adds to the count of
    // opened sheets.
    s->setPickers([](QObject*) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("csv"); }, {});
    share->noProgram = true;
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    // The name is made of the report and the first and last day of its period, which is March
    // under the fixed clock.
    const QString path = fw::FileShare::folder() + "/kivora-summary-2025-03-01-2025-03-31.csv";
    for (const bool open : {false, true}) {
        s->share();
        // The spy is not cleared, so it holds one request after the first round and two after the
        // second.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == (open ? 2 : 1); }));
        // The third argument holds the sheet's texts. The first is its number, which is needed
        // below to answer that very sheet.
        const QVariantMap sheet = opened.last().at(2).toMap();
        EXPECT_EQ(sheet.value("title").toString(), "The CSV file is ready");
        // The path is shown with the separators of the platform and isolated as left-to-right
        // text.
        EXPECT_EQ(sheet.value("message").toString(),
                  "No program here opens CSV files. The file is here: " + isolateLtr(QDir::toNativeSeparators(path)));
        EXPECT_EQ(sheet.value("confirmLabel").toString(), "Open folder");
        // The answer true stands for the "Open folder" button. Dismissing has to end the share
        // just the same, without opening anything.
        if (open) host.finish(opened.last().at(0).toInt(), QVariant(true));
        else host.finishDismissed(opened.last().at(0).toInt());
        // The share counts as busy until its sheet is answered. Without this wait the next share()
        // could be ignored as a second one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return s->busy() == ReportScreenState::None; }));
        drainEvents();
    }
    // One entry from two rounds: the dismissed sheet opened nothing. What is passed on is the path
    // of the file itself.
    EXPECT_EQ(share->openedFolders, QStringList{path});
    EXPECT_EQ(lastToast(), QString()) << "no error toast beside the sheet";
}

// Checks the file name and language of a print, then that actions do not overlap, then the toast
// for each kind of refusal.
TEST_F(Reports, PrintAndShareOneAtATime) {
    auto s = screen(ReportType::summary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->hasContent(); }));
    // The language of the document is set on the screen and has to reach the request for the file.
    s->setLanguage(QStringLiteral("ar"));
    runCommand(s->print());
    EXPECT_EQ(printed, QList<QString>{QStringLiteral("kivora-summary-2025-03-01-2025-03-31.pdf")});
    EXPECT_EQ(repo->files.last(), (std::pair<QString, QString>{QStringLiteral("pdf"), QStringLiteral("ar")}));

    // While a share runs, Print does nothing and a second share's format is ignored.
    repo->fileGate = std::make_shared<fake_api::Gate>();
    s->setPickers([](QObject*) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("csv"); }, {});
    s->share();
    // Waits until the share has really begun; otherwise the two calls below might run before there
    // is anything to block them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->busy() == ReportScreenState::Sharing; }));
    s->print();
    s->share();
    drainEvents();
    // One file for the earlier print and one for the running share. The two calls made in between
    // asked for nothing.
    EXPECT_EQ(repo->files.size(), 2);
    repo->fileGate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->busy() == ReportScreenState::None; }));
    // A single entry: the ignored share was dropped and not kept for later.
    EXPECT_EQ(share->shared,
              (QList<std::pair<QString, QString>>{
                  {QStringLiteral("kivora-summary-2025-03-01-2025-03-31.csv"), QStringLiteral("text/csv")}}));
    EXPECT_EQ(printed.size(), 1);

    // Refusals: 429 with and without a wait, another refusal, any other failure.
    repo->fileGate.reset();
    // With a wait of 12 seconds in the refusal the toast names 12; without one it names 60.
    struct Case {
        std::optional<ApiException> refusal;
        QString toast;
    } cases[] = {
        {ApiException(429, QStringLiteral("RATE_LIMITED"), std::nullopt, {}, Json::object(), std::chrono::seconds(12)),
         QStringLiteral("Please wait 12 seconds and try again.")},
        {ApiException(429, QStringLiteral("RATE_LIMITED")), QStringLiteral("Please wait 60 seconds and try again.")},
    };
    for (const Case& c : cases) {
        repo->failFile = c.refusal;
        runCommand(s->print());
        EXPECT_EQ(lastToast(), c.toast);
    }
    repo->failFile.reset();
    // The scripted runtime_error now stands in for any failure that is not an answer of the
    // server.
    repo->failOther = true;
    // Counting the toasts shows that the failure gives exactly one, which the text of the last one
    // could not tell.
    const int before = toasts.size();
    runCommand(s->print());
    EXPECT_EQ(toasts.size(), before + 1);
    EXPECT_EQ(lastToast(), QStringLiteral("Something went wrong. Please try again."));
    // A failed print has to release the busy state too, or both buttons would stay blocked.
    EXPECT_EQ(s->busy(), ReportScreenState::None);
}

// A link that names a month is turned into a custom period in the stored filters.
TEST_F(Reports, AMonthLinkStoresItsRange) {
    auto s = screen(ReportType::summary);
    s->setMonth(parseReportMonth(QStringLiteral("2025-02")));
    QQuickItem item;
    // The month is set beforehand, since showing the screen is the step after which the test
    // expects it to be applied.
    s->shown(&item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filters(ReportType::summary)->state().period == PeriodPreset::custom; }));
    // February 2025 has 28 days. The range stays the same although today, passed in here, lies in
    // March.
    EXPECT_EQ(filters(ReportType::summary)->state().span(ReportType::summary, QDate(2025, 3, 10)),
              (DateSpan{QDate(2025, 2, 1), QDate(2025, 2, 28)}));
    // The screen may have asked for its initial period already, so the last request is the one
    // examined. Its first query parameter is the first day of the period.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !repo->asked.isEmpty() && repo->asked.last().second.front().second == QLatin1String("2025-02-01");
    }));
}

// One table lists which parts of the filter panel each type shows; by-friend is checked apart
// because it can also be sorted.
TEST_F(Reports, PanelRowsPerType) {
    ReportFilterPanelModel panel;
    panel.setContainer(container.get());
    const auto keys = [&] {
        QStringList out;
        for (const FilterGroup& g : panel.filterBar()->groups()) out << g.key;
        return out;
    };
    // The number of pills is the number of period choices, and 0 means that the period part is
    // hidden. Upcoming and overdue have no status group, and installments have neither type nor
    // status.
    struct Case {
        ReportType type;
        int pills;
        bool grouping, people, schedules;
        QStringList groups;
    } cases[] = {
        {ReportType::summary,
         5,
         false,
         true,
         false,
         {"currency", "type", "status", "role", "amount_min", "include_deleted"}},
        {ReportType::statement,
         5,
         false,
         false,
         false,
         {"currency", "type", "status", "role", "amount_min", "include_deleted"}},
        {ReportType::payments,
         5,
         true,
         true,
         false,
         {"currency", "type", "status", "role", "amount_min", "include_deleted"}},
        {ReportType::monthly,
         3,
         false,
         true,
         false,
         {"currency", "type", "status", "role", "amount_min", "include_deleted"}},
        {ReportType::upcoming, 4, false, true, false, {"currency", "type", "role", "amount_min", "include_deleted"}},
        {ReportType::overdue, 0, false, true, false, {"currency", "type", "role", "amount_min", "include_deleted"}},
        {ReportType::installments, 0, false, true, true, {"currency", "role", "amount_min", "include_deleted"}},
    };
    for (const Case& c : cases) {
        // The same panel is switched from type to type, so rows left over from the previous type
        // would show up as a mismatch.
        panel.setReport(c.type.api());
        EXPECT_EQ(panel.pills().size(), c.pills) << c.type.api().toStdString();
        EXPECT_EQ(panel.showPeriod(), c.pills > 0);
        EXPECT_EQ(panel.showGrouping(), c.grouping);
        EXPECT_EQ(panel.showPeople(), c.people);
        EXPECT_EQ(panel.showSchedules(), c.schedules);
        EXPECT_EQ(keys(), c.groups) << c.type.api().toStdString();
        EXPECT_EQ(panel.filterBar()->showSortButton(), false);
    }
    // By-friend shows the sort button, unlike the types in the table, and starts with
    // "owed_to_me".
    panel.setReport(QStringLiteral("by-friend"));
    EXPECT_TRUE(panel.filterBar()->showSortButton());
    EXPECT_EQ(panel.filterBar()->currentSort(), QStringLiteral("owed_to_me"));
}

// Drives the panel with scripted pickers and reads the effect from the filters, the labels and the
// values handed to the pickers.
TEST_F(Reports, PanelChangesAreOneSetEach) {
    ReportFilterPanelModel panel;
    panel.setContainer(container.get());
    panel.setReport(QStringLiteral("payments"));
    // These two keep what the panel passes to its pickers, so the test can check the starting
    // values as well as the results.
    std::optional<DateSpan> offered;
    QList<PublicUser> handed;
    // Both pickers answer at once with fixed values, whatever they are offered.
    panel.setPickers(
        [&](QObject*, std::optional<DateSpan> initial) -> QCoro::Task<std::optional<DateSpan>> {
            offered = initial;
            co_return DateSpan{QDate(2025, 1, 5), QDate(2025, 2, 10)};
        },
        [&](QObject*, QList<PublicUser> selected) -> QCoro::Task<std::optional<QList<PublicUser>>> {
            handed = selected;
            co_return QList<PublicUser>{friendOf(3, "Soran"), friendOf(9, "Lana"), friendOf(4, "Hevi")};
        });
    runCommand(panel.choosePreset(QStringLiteral("custom")));
    // The range offered at the start is that of the period in force, this month, so the picker
    // does not open empty.
    EXPECT_EQ(offered, (DateSpan{QDate(2025, 3, 1), QDate(2025, 3, 31)}));
    // The custom choice is the last pill, and it shows the chosen range instead of a fixed name.
    const ReportPeriodPill custom = panel.pills().last();
    EXPECT_TRUE(custom.selected);
    // Each date is isolated on its own with the dash between them, so in right-to-left text the
    // dates change places while their digits stay in order.
    EXPECT_EQ(custom.label, QChar(0x2066) + QStringLiteral("2025-01-05") + QChar(0x2069) + QStringLiteral(" – ") +
                                QChar(0x2066) + QStringLiteral("2025-02-10") + QChar(0x2069));
    runCommand(panel.choosePreset(QStringLiteral("lastMonth")));
    // Going back to a preset has to drop the custom start date, or it would stay in the filters
    // beside the new period.
    EXPECT_FALSE(filters(ReportType::payments)->state().from);
    panel.chooseGrouping(QStringLiteral("day"));
    EXPECT_EQ(filters(ReportType::payments)->state().grouping, PaymentsGrouping::day);

    // No chosen people means no restriction, hence the label "Everyone".
    EXPECT_EQ(panel.peopleLabel(), QStringLiteral("Everyone"));
    runCommand(panel.pickPeople());
    EXPECT_EQ(panel.peopleLabel(), QStringLiteral("Who?"));
    // Removes Lana, who is in the middle; the other two keep their order.
    panel.removePerson(9);
    QStringList names;
    for (const ReportPersonRow& r : panel.peopleRows()) names << r.name;
    EXPECT_EQ(names, (QStringList{"Soran", "Hevi"}));
    runCommand(panel.pickPeople());
    // The second call is handed the two people left after the removal. The three it returns are
    // its answer and not counted here.
    EXPECT_EQ(handed.size(), 2);
}

// The picker's choice is a list in the order of tapping, and a second tap takes a person out
// again.
TEST_F(Reports, PickerChoiceOrderAndButton) {
    PeoplePickerState multi(true, {friendOf(3, "Soran"), friendOf(9, "Lana")});
    EXPECT_EQ(multi.doneLabel(), QStringLiteral("Done · 2"));
    EXPECT_TRUE(multi.showClear());
    // Soran is already in the choice, so this tap removes him. With several people allowed,
    // tapPerson returns false whether it adds or removes.
    EXPECT_FALSE(multi.tapPerson(friendOf(3, "Soran")));
    EXPECT_FALSE(multi.tapPerson(friendOf(4, "Hevi")));
    QList<qint64> ids;
    for (const PublicUser& p : multi.choice()) ids << p.id;
    // From 3 and 9 the first tap takes out 3 and the second adds 4 at the end, which leaves 9 and
    // 4.
    EXPECT_EQ(ids, (QList<qint64>{9, 4}));
    multi.clear();
    // An empty choice is a valid answer here, and the button names what it means.
    EXPECT_EQ(multi.doneLabel(), QStringLiteral("Everyone"));
    EXPECT_FALSE(multi.showClear());
    EXPECT_EQ(multi.title(), QStringLiteral("Who?"));

    PeoplePickerState single(false, {});
    EXPECT_EQ(single.title(), QStringLiteral("Choose a friend"));
    // With one person allowed the tap itself settles the choice, and tapPerson returns true.
    EXPECT_TRUE(single.tapPerson(friendOf(5, "Soran")));
    EXPECT_EQ(single.picked()->id, 5);
    EXPECT_FALSE(single.showClear());
}

}  // namespace
