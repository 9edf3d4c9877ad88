// The activity screen on the kit with real input: removing a filter chip or clearing them all changes the
// list's query, and the empty view follows it ("Nothing matches" under filters, the rows without them).
#include "app/features/debts/presentation/activity_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Shows the activity screen from a named fixture, which decides the events and the filters it
// starts with. Tests click chips and tiles through the harness, then compare the list's query and
// row count in the model with the tiles, chips and empty view on screen. Lists reload after a
// click, so those results are waited for. root and model stay null if the fixture is unknown or
// does not load.
struct ActivityView {
    QObject owner;
    QmlHarness harness{QSize(800, 700)};
    QQuickItem* root = nullptr;
    ActivityScreenModel* model = nullptr;

    explicit ActivityView(const char* name, const char* language = "en") {
        const ScreenFixture* fixture = findScreenFixture(QString::fromLatin1(name));
        if (!fixture) return;
        FixtureContext context{language, false, 800, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        if (!root) return;
        model = qobject_cast<ActivityScreenModel*>(root->property("model").value<QObject*>());
        harness.grab();
        harness.settle();
    }
    QQuickItem* content() { return harness.window().contentItem(); }
    // An empty string means that no empty view is visible, so one call tests both whether it shows
    // and what it says.
    QString emptyTitle() {
        const auto empty = findVisibleItems(content(), "activityEmpty");
        return empty.isEmpty() ? QString() : empty[0]->property("title").toString();
    }
};

}  // namespace

TEST(ActivityScreen, RemovingAFilterChipOrClearingThemChangesTheQueryAndTheEmptyViewFollows) {
    ActivityView s("activity-no-match");
    ASSERT_TRUE(s.root && s.model) << s.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(s.emptyTitle().toStdString(), "Nothing matches");
    EXPECT_TRUE(findVisibleItems(s.content(), "globalActivityTile").isEmpty());
    const auto chips = findVisibleItems(s.content(), "filterBarChip");
    ASSERT_EQ(chips.size(), 2) << "the kind and the friend";

    // The friend's chip goes: the photos of every friend remain.
    const auto remove = findVisibleItems(chips[1], "filterChipRemove");
    // Only the second chip is searched, as each chip may have a remove button of its own.
    ASSERT_EQ(remove.size(), 1);
    s.harness.click(remove[0]);
    // The query changes at the click but the rows come later, so the first visible tile marks the
    // end of the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !findVisibleItems(s.content(), "globalActivityTile").isEmpty(); }, 10000));
    const ListQuery kindOnly = s.model->list()->query();
    EXPECT_EQ(kindOnly.filter(QStringLiteral("kind")), QStringList{QStringLiteral("photos")});
    // A filter that is absent and one with an empty list both mean "no friend chosen"; value_or
    // makes them equal here.
    EXPECT_TRUE(kindOnly.filter(QStringLiteral("friend")).value_or(QStringList()).isEmpty());
    EXPECT_TRUE(s.emptyTitle().isEmpty());
    // Kept as the lower bound for the next reload: without the kind filter the list must have more
    // rows than this.
    const int photos = s.model->list()->model()->rowCount();

    QQuickItem* clear = findItem(s.content(), "filterBarClear");
    ASSERT_TRUE(clear);
    s.harness.click(clear);
    // Two waits, because an empty query does not yet mean new rows; a count read right after it
    // could still be the filtered one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.model->list()->query().hasFilters(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.model->list()->model()->rowCount() > photos; }, 10000));
    EXPECT_TRUE(findVisibleItems(s.content(), "filterBarChip").isEmpty());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ActivityScreen, AnAccountWithoutEventsShowsTheEmptyViewUnderTheFilterBar) {
    ActivityView s("activity-empty");
    ASSERT_TRUE(s.root && s.model) << s.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(s.emptyTitle().toStdString(), "No activity yet");
    EXPECT_EQ(findVisibleItems(s.content(), "filterBarFilters").size(), 1) << "filters stay reachable";
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ActivityScreen, AServiceEventShowsTheClockAndATapOpensTheDebt) {
    ActivityView s("activity");
    ASSERT_TRUE(s.root && s.model) << s.harness.warnings().join("\n").toStdString();
    const auto tiles = findVisibleItems(s.content(), "globalActivityTile");
    // The checks below read the tiles at index 0 and 2, so fewer than three must stop the test
    // here.
    ASSERT_GE(tiles.size(), 3);
    // The demo's third event is the service's own.
    EXPECT_EQ(findVisibleItems(tiles[2], "activitySystemIcon").size(), 1);
    // The service has no person behind its events, so the clock takes the avatar's place; the
    // first tile shows the opposite case.
    EXPECT_TRUE(findVisibleItems(tiles[2], "activityAvatar").isEmpty());
    EXPECT_EQ(findVisibleItems(tiles[0], "activityAvatar").size(), 1);

    // The signal is named by a string because a plain QQuickItem pointer offers no C++ member for
    // it; QSignalSpy finds it at run time.
    QSignalSpy opened(tiles[0], SIGNAL(opened(QString)));
    s.harness.click(tiles[0]);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString().toStdString(), "dbt_demo_1");
}

// The kinds tapped in the filters sheet reach the list's query together when the sheet's Apply closes it.
TEST(ActivityScreen, KindsTappedInTheFiltersSheetFilterTheList) {
    // Built by hand instead of with ActivityView, because the sheet needs an OverlayHost in the
    // same window as the screen.
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    const ScreenFixture* fixture = findScreenFixture(QStringLiteral("activity"));
    ASSERT_TRUE(fixture);
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    // Taken once and used twice: the model read here is the same object that the wrapper QML is
    // given further down.
    const QVariantMap properties = fixture->properties(context);
    auto* model = qobject_cast<ActivityScreenModel*>(properties.value("model").value<QObject*>());
    ASSERT_TRUE(model);
    // Owned by owner, which is declared before the harness and so outlives the window that shows
    // the sheets.
    auto* host = new fw::SheetHost(&owner);
    fw::setRootSheetHost(host);
    // The screen under the overlay, as the root app stacks them.
    QTemporaryDir dir;
    QFile file(dir.filePath("ActivityWithSheets.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The overlay comes after the screen, and QML stacks later siblings on top, so an open sheet
    // covers the list and gets the clicks.
    file.write(
        "import QtQuick\nimport Kivora.Debts\nimport Kivora.Ui\n"
        "Item {\n    id: root\n    property ActivityScreenModel model: null\n    property SheetHost host: null\n"
        "    ActivityScreen { anchors.fill: parent; model: root.model }\n"
        "    OverlayHost { anchors.fill: parent; host: root.host }\n}\n");
    file.close();
    QQuickItem* root =
        harness.load(QUrl::fromLocalFile(file.fileName()),
                     {{"model", properties.value("model")}, {"host", QVariant::fromValue<QObject*>(host)}});
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    harness.grab();
    harness.settle();
    // The count without filters is the upper bound for the filtered list at the end.
    const int all = model->list()->model()->rowCount();
    ASSERT_GT(all, 0);

    harness.click(findItem(harness.window().contentItem(), "filterBarFilters"));
    harness.settle();
    ASSERT_TRUE(findItem(harness.window().contentItem(), "filtersSheet"));
    // A tap rebuilds the options: each is found anew.
    int tapped = 0;
    for (const QString& label : {QStringLiteral("Created"), QStringLiteral("Photos")}) {
        for (QQuickItem* option : findVisibleItems(harness.window().contentItem(), "filterOption"))
            if (option->property("text").toString() == label) {
                harness.click(option);
                harness.settle();
                ++tapped;
                // Stops after the tap, since the rest of this list may point at options that the
                // tap replaced.
                break;
            }
    }
    // A label that was not found leaves the count at 0 or 1 and stops the test before Apply.
    ASSERT_EQ(tapped, 2);
    harness.click(findItem(harness.window().contentItem(), "filtersApply"));
    harness.settle();
    // The comparison is ordered: the kinds are expected in the order in which they were tapped.
    const QStringList both = {QStringLiteral("created"), QStringLiteral("photos")};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->list()->query().filter(QStringLiteral("kind")).value_or(QStringList()) == both; }, 10000));
    // Two of the kinds must leave some rows but not all, which also rules out reading the list
    // before it has reloaded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->list()->model()->rowCount() > 0 && model->list()->model()->rowCount() < all; }, 10000));
    // Goes through the model and not the tiles, so rows outside the view are checked as well.
    for (int i = 0; i < model->list()->model()->rowCount(); ++i) {
        const QString text = model->list()
                                 ->model()
                                 ->data(model->list()->model()->index(i), ActivityScreenModel::DescriptionRole)
                                 .toString();
        EXPECT_FALSE(text.contains(u"payment")) << text.toStdString();
    }
    // host goes away with owner when the test ends, so the registered pointer is cleared first.
    fw::setRootSheetHost(nullptr);
}

TEST(ActivityScreen, TheBackArrowStaysInItsButtonInBothDirections) {
    // "ckb" is Central Kurdish, written from right to left, so the second pass checks the mirrored
    // header.
    for (const char* language : {"en", "ckb"}) {
        SCOPED_TRACE(language);
        ActivityView s("activity", language);
        ASSERT_TRUE(s.root) << s.harness.warnings().join("\n").toStdString();
        // Set by hand, as no page lies behind the screen in this window.
        s.root->setProperty("canGoBack", true);
        s.harness.settle();
        QQuickItem* back = findItem(s.root, "activityBack");
        QQuickItem* title = findItem(s.root, "activityTitle");
        ASSERT_TRUE(back && title);
        QQuickItem* arrow = back->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(arrow);
        // The drawn arrow, its transform included, inside the button and clear of the title.
        const QRectF drawn = arrow->mapRectToScene(QRectF(0, 0, arrow->width(), arrow->height()));
        // Mapping to the scene applies the items' transforms, so an arrow flipped around the wrong
        // point would show up outside its button.
        const QRectF button = back->mapRectToScene(QRectF(0, 0, back->width(), back->height()));
        // Half a pixel on each side allows for rounding: a button 40 wide accepts an arrow within
        // 41.
        EXPECT_TRUE(button.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn));
        EXPECT_FALSE(drawn.intersects(title->mapRectToScene(QRectF(0, 0, title->width(), title->height()))));
    }
}
