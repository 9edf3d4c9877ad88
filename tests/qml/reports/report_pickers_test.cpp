// The report's sheets over the app's overlay under real input: the panel's people chosen by mouse (two toggled,
// "Done · 2", one removed) and Escape leaving them as they were; the statement's friend chosen by a tap; the
// filters sheet and the grouping of a panel on screen.
#include "app/core/data/friends_repository.h"
#include "app/features/reports/application/reports_providers.h"
#include "app/features/reports/presentation/people_picker.h"
#include "app/features/reports/presentation/report_filter_panel.h"
#include "app/features/reports/presentation/report_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/world_fixture.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Drives the report pickers through a real window and reads the results back from the report
// filters in the scope's container. Overlay signs a user in over the demo world, makes its sheet
// host the root one and loads a page that shows this host. A test starts a picker from a panel or
// screen model, calls shownPeople to wait for the rows, taps, and waits for the watched command to
// end before it reads the filters. The destructor clears the root host, so the next test does not
// start with this one's.
struct Overlay {
    QObject owner;
    QmlHarness harness{QSize(800, 900)};
    // Holds pointers to owner and to the harness's engine, so it has to stay declared after both:
    // members are built in the order of declaration.
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    std::shared_ptr<ApiClient> client = demoWorldClient(QStringLiteral("en"));
    FixtureScope* scope =
        new FixtureScope(context, {friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(
                                      std::make_shared<FriendsRepository>(client)))});
    fw::SheetHost* host = new fw::SheetHost(scope);

    Overlay() {
        scope->signIn(fixtureUser());
        fw::setRootSheetHost(host);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function in
        // a way a constructor does not allow.
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}),
                  nullptr)
            << harness.warnings().join("\n").toStdString();
        // Key events such as Escape go to the focused window, so the tests must not start before
        // it is active.
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    ~Overlay() { fw::setRootSheetHost(nullptr); }
    // Searches the whole window and not just the loaded page, so a sheet is found wherever in the
    // window it is parented. Gives null when there is no such item.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    // The picker's rows once its first page is on screen: the people's ids in list order.
    QList<qint64> shownPeople() {
        QList<qint64> ids;
        // A function that returns a list cannot use ASSERT. After a timeout it goes on and returns
        // the rows it finds, perhaps none, so callers check the size before they index.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // The picker is looked up anew at each poll, since it may not exist yet at the
                // first ones.
                harness.settle(2);
                QQuickItem* picker = find(QStringLiteral("peoplePicker"));
                auto* state =
                    picker ? qobject_cast<PeoplePickerState*>(qvariant_cast<QObject*>(picker->property("pickerState")))
                           : nullptr;
                return state && state->list() && state->list()->model()->rowCount() >= 2;
            },
            5000));
        harness.settle();
        const auto onScreen = [&](QQuickItem* item) {
            // The row's middle has to lie in the window, because a click further out would miss
            // it. In a window 900 high, a row with its middle at 910 is left out.
            const qreal y = item->mapToScene(QPointF(0, item->height() / 2)).y();
            return item->objectName().startsWith(QLatin1String("peoplePickerRow-")) && item->isVisible() && y > 0 &&
                   y < harness.window().height();
        };
        for (QQuickItem* row : findItems(harness.window().contentItem(), onScreen))
            ids << row->objectName().section(u'-', 1).toLongLong();
        // The ids go back in ascending order whatever the order of the rows, so people[0] is the
        // smallest id shown.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The row must be on screen, so take the id from shownPeople.
    void tap(qint64 id) { harness.click(find(QStringLiteral("peoplePickerRow-%1").arg(id))); }
    ReportFilters filters(ReportType type) { return scope->container().read(reportFiltersProvider(type)); }
};

TEST(ReportPickers, PeopleByMouseAndEscapeChangesNothing) {
    Overlay o;
    auto* panel = inScope<ReportFilterPanelModel>(o.scope, o.context);
    panel->setReport(QStringLiteral("payments"));
    // The command runs for as long as the sheet is open. It is watched instead of waited for, so
    // that the test can click in the meantime.
    testing_support::CommandWatch picking(panel->pickPeople());
    const QList<qint64> people = o.shownPeople();
    ASSERT_GE(people.size(), 2) << o.harness.warnings().join("\n").toStdString();
    o.tap(people[0]);
    o.tap(people[1]);
    EXPECT_EQ(o.find(QStringLiteral("peoplePickerDone"))->property("label").toString(), QStringLiteral("Done · 2"));
    o.harness.click(o.find(QStringLiteral("peoplePickerDone")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picking.ended(); }, 5000));
    ASSERT_EQ(o.filters(ReportType::payments).people.size(), 2);
    // people[0] was tapped first and also has the smaller id, so this holds whether the filters
    // keep the order of taps or of ids.
    EXPECT_EQ(o.filters(ReportType::payments).people[0].id, people[0]);
    panel->removePerson(double(people[0]));
    ASSERT_EQ(o.filters(ReportType::payments).people.size(), 1);

    // Opened again over the one left: a toggle, then Escape; the filters keep that one person.
    o.harness.settle();
    testing_support::CommandWatch again(panel->pickPeople());
    o.shownPeople();
    o.tap(people[0]);
    // At this point the sheet has two people chosen, the one it opened with and the one just
    // tapped. Escape must drop the sheet's choice as a whole.
    o.harness.keySettled(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.ended(); }, 5000));
    EXPECT_EQ(o.find(QStringLiteral("peoplePicker")), nullptr);
    ASSERT_EQ(o.filters(ReportType::payments).people.size(), 1);
    EXPECT_EQ(o.filters(ReportType::payments).people[0].id, people[1]);
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

TEST(ReportPickers, TheStatementsFriendByATap) {
    Overlay o;
    auto* screen = inScope<ReportScreenState>(o.scope, o.context);
    screen->setReport(QStringLiteral("statement"));
    // No friend is chosen yet, so the statement has to ask for one before it can show anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->results() == ReportScreenState::PickFriend; }, 5000));
    testing_support::CommandWatch choosing(screen->chooseFriend());
    const QList<qint64> people = o.shownPeople();
    ASSERT_FALSE(people.isEmpty()) << o.harness.warnings().join("\n").toStdString();
    QQuickItem* done = o.find(QStringLiteral("peoplePickerDone"));
    EXPECT_FALSE(done && done->isVisible());  // one person: a tap chooses
    o.tap(people.last());
    ASSERT_TRUE(QTest::qWaitFor([&] { return choosing.ended(); }, 5000));
    ASSERT_TRUE(o.filters(ReportType::statement).friendUser);
    EXPECT_EQ(o.filters(ReportType::statement).friendUser->id, people.last());
    // Nothing is called on the screen after the choice: it has to leave PickFriend by following
    // the filters.
    EXPECT_NE(screen->results(), ReportScreenState::PickFriend);
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

TEST(ReportPickers, TheFiltersSheetAndTheGroupingOfThePanel) {
    Overlay o;
    auto* panel = inScope<ReportFilterPanelModel>(o.scope, o.context);
    panel->setReport(QStringLiteral("payments"));
    // The panel under the overlay, as on the report screen.
    QTemporaryDir dir;
    // The harness loads from a URL, so the page is written to a real file. The temporary directory
    // removes it when the test ends.
    QFile file(dir.filePath(QStringLiteral("PanelOverOverlay.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // OverlayHost comes after the panel because later siblings are drawn on top and get the mouse
    // first. Both properties start as null and are filled by the load below.
    file.write(
        "import QtQuick\nimport Kivora.Reports\nimport Kivora.Ui\n"
        "Item {\n    id: root\n    property ReportFilterPanelModel model: null\n    property SheetHost host: null\n"
        "    ReportFilterPanel { width: parent.width; model: root.model }\n"
        "    OverlayHost { anchors.fill: parent; host: root.host }\n}\n");
    // Closing writes out what QFile still buffers; without it the engine could read an incomplete
    // page.
    file.close();
    QQuickItem* root =
        o.harness.load(QUrl::fromLocalFile(file.fileName()), {{"model", QVariant::fromValue<QObject*>(panel)},
                                                              {"host", QVariant::fromValue<QObject*>(o.host)}});
    ASSERT_NE(root, nullptr) << o.harness.warnings().join("\n").toStdString();
    o.harness.settle();

    // The grouping by its segment.
    QQuickItem* grouping = findItem(root, "reportGrouping");
    ASSERT_NE(grouping, nullptr);
    // Segments are numbered from zero, so this is the second one, which stands for week.
    o.harness.click(findItem(grouping, "segment_1"));
    EXPECT_EQ(o.filters(ReportType::payments).grouping, PaymentsGrouping::week);

    // The filters sheet: one option tapped and applied is one filter of the report's query.
    o.harness.click(findItem(root, "filterBarFilters"));
    o.harness.settle();
    ASSERT_NE(o.find(QStringLiteral("filtersSheet")), nullptr) << o.harness.warnings().join("\n").toStdString();
    const QList<QQuickItem*> options =
        findVisibleItems(o.harness.window().contentItem(), QStringLiteral("filterOption"));
    ASSERT_FALSE(options.isEmpty());
    // Whichever option comes first will do, since the check below asks just whether the query has
    // filters.
    o.harness.click(options.first());
    o.harness.settle();
    o.harness.click(o.find(QStringLiteral("filtersApply")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.filters(ReportType::payments).query.hasFilters(); }, 5000));
    EXPECT_EQ(o.filters(ReportType::payments).grouping, PaymentsGrouping::week);  // the other parts stay
    EXPECT_TRUE(o.harness.warnings().isEmpty()) << o.harness.warnings().join("\n").toStdString();
}

}  // namespace
