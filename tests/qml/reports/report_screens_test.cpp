// The reports under real input: the period pills by mouse and arrow keys with the custom range's picker, the
// share sheet's rows, and the people picker toggling two people, "Done · 2" and a single-mode tap.
#include "app/core/data/friends_repository.h"
#include "app/core/widgets/date_pickers.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/reports/presentation/report_filter_panel.h"
#include "app/features/reports/presentation/report_screen.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/world_fixture.h"
#include "tests/support/qml/qml_harness.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// One summary with a block; its PDF waits for the gate when there is one.
class HeldFiles : public ReportsRepository {
public:
    // The base gets a null pointer, so a test may use just the two calls overridden here, which
    // take nothing from it.
    HeldFiles() : ReportsRepository(nullptr) {}
    // Null by default, and then file answers at once. Set it before the file is asked for, and
    // release it to let the answer through.
    std::shared_ptr<fake_api::Gate> gate;
    QCoro::Task<reports::ReportData> report(ReportType type, ListQueryParameters,
                                            std::optional<fw::CancelToken>) override {
        reports::ReportData d;
        d.type = type;
        d.generatedAt = *fw::Instant::parseIso(QStringLiteral("2026-12-10T08:00:00Z"));
        // One default block is enough for the screen to report that it has content, which the
        // print test waits for.
        d.currencies.append(reports::SummaryBlock{});
        co_return d;
    }
    QCoro::Task<QByteArray> file(ReportType, ListQueryParameters, reports::ReportFileFormat, AppLanguage) override {
        QTimer timer;
        // Each turn gives control back to the event loop for about a millisecond. The test
        // releases the gate on this same thread, so a blocking wait here would never end.
        while (gate && !gate->released()) {
            timer.start(1);
            co_await qCoro(&timer, &QTimer::timeout);
        }
        co_return QByteArray("%PDF-1.4");
    }
};

// A signed-in scope over the demo world with no page loaded yet. Tests build their model from
// scope first and then hand it to show, so the page has its model from the start.
struct Screen {
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    std::shared_ptr<ApiClient> client = demoWorldClient(QStringLiteral("en"));
    FixtureScope* scope =
        new FixtureScope(context, {friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(
                                      std::make_shared<FriendsRepository>(client)))});

    Screen() { scope->signIn(fixtureUser()); }
    // Loads a page from the Reports folder and makes the window active, which the key tests need.
    // It returns null when the load fails, so callers assert on the result before they search in
    // it.
    QQuickItem* show(const QString& file, const QVariantMap& properties) {
        QQuickItem* root = harness.load(kivoraQml("Reports/" + file), properties);
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
        return root;
    }
    ReportFilters filters(ReportType type) { return scope->container().read(reportFiltersProvider(type)); }
};

}  // namespace

TEST(ReportScreens, PeriodPillsByMouseAndKeys) {
    Screen s;
    auto* panel = inScope<ReportFilterPanelModel>(s.scope, s.context);
    panel->setReport(QStringLiteral("payments"));
    // Stays empty until the fake picker is called, so the check further down also proves that the
    // custom pill went through the picker.
    std::optional<DateSpan> offered;
    // The fake answers at once with a fixed range, so no calendar has to be clicked. It writes to
    // offered by reference, which therefore has to live as long as the panel may call it.
    panel->setPickers(
        [&](QObject*, std::optional<DateSpan> initial) -> QCoro::Task<std::optional<DateSpan>> {
            offered = initial;
            co_return DateSpan{QDate(2026, 1, 5), QDate(2026, 2, 10)};
        },
        {});
    QQuickItem* root =
        s.show("ReportFilterPanel.qml", {{"model", QVariant::fromValue<QObject*>(panel)}, {"width", 760}});
    ASSERT_NE(root, nullptr) << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(root, "reportPeriod-lastMonth"));
    EXPECT_EQ(s.filters(ReportType::payments).period, PeriodPreset::lastMonth);

    // The arrow keys walk the pills; Space chooses; the custom pill asks for a range.
    QQuickItem* last = findItem(root, "reportPeriod-lastMonth");
    // Puts the focus on a known pill, with the reason a Tab key would give, so that the count of
    // arrow presses starts from there.
    last->forceActiveFocus(Qt::TabFocusReason);
    // Three steps lead from lastMonth to custom; a pill added between the two changes this count.
    s.harness.keySettled(Qt::Key_Right);
    s.harness.keySettled(Qt::Key_Right);
    s.harness.keySettled(Qt::Key_Right);
    EXPECT_TRUE(findItem(root, "reportPeriod-custom")->hasActiveFocus());
    s.harness.keySettled(Qt::Key_Space);
    // The period turns to custom after the picker's coroutine has answered, so it is polled for
    // instead of read right after the key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.filters(ReportType::payments).period == PeriodPreset::custom; }, 5000));
    // The picker is handed a span to start from even though no custom range has been chosen
    // before.
    ASSERT_TRUE(offered);
    EXPECT_EQ(s.filters(ReportType::payments).from, QDate(2026, 1, 5));
    s.harness.settle();
    // The label has to show the range that came back: 2026-02-10 is the end date of the fake
    // picker's answer.
    EXPECT_TRUE(
        findItem(root, "reportPeriod-custom")->property("label").toString().contains(QStringLiteral("2026-02-10")));

    // The grouping.
    QQuickItem* toggle = findItem(root, "reportGrouping");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ReportScreens, TheShareSheetClosesWithTheFormat) {
    Screen s;
    QQuickItem* sheet = s.show("ReportShareSheet.qml", {});
    ASSERT_NE(sheet, nullptr) << s.harness.warnings().join("\n").toStdString();
    // The signal is declared in QML and has no C++ member to point to, so the spy finds it by its
    // text signature. It must exist before the click to record it.
    QSignalSpy closed(sheet, SIGNAL(closeWith(QVariant)));
    s.harness.click(findItem(sheet, "reportShareCsv"));
    // Stops the test here if nothing was recorded, because the next line reads the first record.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0].toString(), QStringLiteral("csv"));
}

TEST(ReportScreens, ThePickerTogglesPeopleAndSaysHowMany) {
    Screen s;
    // true is the mode that keeps several people, and the braces are an empty first choice.
    auto* state = new PeoplePickerState(true, {}, s.scope);
    // No sheet opens this picker, so the test itself has to give the state its l10n scope and
    // container, before the page that shows it loads.
    state->setL10nScope(L10nScope::of(&s.harness.engine()));
    state->setContainer(&s.scope->container());
    QQuickItem* picker = s.show("PeoplePicker.qml", {{"pickerState", QVariant::fromValue<QObject*>(state)}});
    ASSERT_NE(picker, nullptr) << s.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->list() && state->list()->model()->rowCount() >= 2; }, 5000));
    s.harness.settle();
    QSignalSpy closed(picker, SIGNAL(closeWith(QVariant)));
    // Takes the first two people in the list's own order from the model. The role Qt::UserRole + 1
    // holds the whole ReportPersonRow.
    const int first = int(state->list()->model()->index(0, 0).data(Qt::UserRole + 1).value<ReportPersonRow>().userId);
    const int second = int(state->list()->model()->index(1, 0).data(Qt::UserRole + 1).value<ReportPersonRow>().userId);
    // A list view makes delegates just for the part it shows, so the picker's height in the
    // message helps to explain a row that is not there.
    ASSERT_NE(findItem(picker, QStringLiteral("peoplePickerRow-%1").arg(first)), nullptr)
        << picker->height() << " " << s.harness.warnings().join("\n").toStdString();
    s.harness.click(findItem(picker, QStringLiteral("peoplePickerRow-%1").arg(first)));
    s.harness.click(findItem(picker, QStringLiteral("peoplePickerRow-%1").arg(second)));
    EXPECT_EQ(findItem(picker, "peoplePickerDone")->property("label").toString(), QStringLiteral("Done · 2"));
    // A second tap takes the first person out again, so the choice goes from two to one and second
    // is left.
    s.harness.click(findItem(picker, QStringLiteral("peoplePickerRow-%1").arg(first)));
    EXPECT_EQ(state->choice().size(), 1);
    // In this mode taps must not close the picker; Done alone does, below.
    EXPECT_EQ(closed.count(), 0);
    s.harness.click(findItem(picker, "peoplePickerDone"));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(state->choice().at(0).id, second);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

// Does not wait for the report's content, so a warning from bindings that read a model still
// without data is caught as well.
TEST(ReportScreens, TheReportScreenLoadsWarningFree) {
    Screen s;
    auto* model = inScope<ReportScreenState>(s.scope, s.context);
    model->setReport(QStringLiteral("summary"));
    QQuickItem* root = s.show("ReportScreen.qml", {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(root, nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_NE(findItem(root, "reportFilterPanel"), nullptr);
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

// Does its own setup instead of using Screen, because the overrides have to be there when the
// scope is made.
TEST(ReportScreens, PrintShowsItsSpinnerUntilTheFileIsPrinted) {
    QObject owner;
    QmlHarness harness{QSize(800, 760)};
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    auto repo = std::make_shared<HeldFiles>();
    // Closed from the start, so the file cannot arrive before the test has seen the spinner.
    repo->gate = std::make_shared<fake_api::Gate>();
    QStringList printed;
    // Two overrides work together: the repository holds the file back, and ReportFiles gets a
    // printing function that just notes the file's name. Screen, button and ReportFiles stay the
    // real ones.
    auto* scope = new FixtureScope(
        context, {reportsRepositoryProvider.overrideWithValue(std::shared_ptr<ReportsRepository>(repo)),
                  reportFilesProvider.overrideWith([&printed](fw::Ref& ref) {
                      return std::make_shared<ReportFiles>(ref.container(),
                                                           [&printed](QByteArray, QString name) -> QCoro::Task<void> {
                                                               printed << name;
                                                               // Makes the lambda a coroutine; without it the body
                                                               // would have to return a Task itself.
                                                               co_return;
                                                           });
                  })});
    scope->signIn(fixtureUser());
    auto* model = inScope<ReportScreenState>(scope, context);
    model->setReport(QStringLiteral("summary"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasContent(); }, 5000));
    QQuickItem* root =
        harness.load(kivoraQml("Reports/ReportScreen.qml"), {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    harness.settle();
    QQuickItem* print = findItem(root, "reportPrint");
    QQuickItem* share = findItem(root, "reportShare");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    harness.click(print);
    ASSERT_TRUE(QTest::qWaitFor([&] { return print->property("busy").toBool(); }, 5000));
    // Each button has its own busy state, so printing must not set the spinner on Share.
    EXPECT_FALSE(share->property("busy").toBool());
    repo->gate->release();
    // The spinner goes away after the printing function has run, so the name can be checked
    // straight after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !print->property("busy").toBool(); }, 5000));
    EXPECT_EQ(printed.size(), 1);
    // value(0) gives an empty string for an empty list, so this check fails cleanly even when the
    // count above was wrong.
    EXPECT_TRUE(printed.value(0).startsWith(QStringLiteral("kivora-summary-")));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
