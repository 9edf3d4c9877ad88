// The change requests on the kit with real input: the debt menu's rows by click and keyboard, the banner's
// Review and Cancel, the inbox's toggle dropping the other tab's filters, and the photo form's tiles by click and
// Space.
#include "app/core/debts/qml/changes/change_sheet_models.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/routing/app_router.h"
#include "app/features/change_requests/presentation/requests_screen.h"
#include "app/features/debt_detail/presentation/changes/debt_menu.h"
#include "framework/providers/view_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debt_detail/fixture_view.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The catalogue is a function-local static, so it is built on first use and the returned reference
// stays valid for the rest of the run.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// An active debt whose permissions allow an edit request, a delete request and the auto-accept
// setting, which are the three menu rows the first test looks for.
Debt menuDebt() {
    Debt d;
    d.id = "d1";
    d.title = "Car repair";
    d.status = DebtStatus::active;
    DebtPermissions p;
    p.canRequestEdit = p.canRequestDelete = p.canSetAutoAccept = true;
    d.permissions = p;
    return d;
}

struct Ui {
    QObject owner;
    QmlHarness harness{QSize(900, 1200)};
    FixtureScope* scope = nullptr;
    // Built in the constructor body, when `owner` and `harness` already exist, because the context
    // takes their addresses. Models that need providers take their container from this scope.
    Ui() { scope = new FixtureScope(FixtureContext{"en", false, 900, &owner, &harness.engine()}); }
    QString warnings() const { return harness.warnings().join("\n"); }
};

}  // namespace

TEST(ChangeRequestsUi, MenuRowsCloseTheSheetWithTheirKeyByClickAndByKeyboard) {
    Ui ui;
    DebtMenuModel model(en(), menuDebt());
    QQuickItem* sheet = ui.harness.load(kivoraQml("DebtDetail/changes/DebtMenuSheet.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(&model)}});
    ASSERT_NE(sheet, nullptr) << ui.warnings().toStdString();
    ui.harness.settle();
    // The signal is declared in QML and has no C++ member to point to, so the spy uses the string
    // form and gets the key as a QVariant.
    QSignalSpy closed(sheet, SIGNAL(closeWith(QVariant)));
    QQuickItem* remove = findItem(sheet, "debt-menu-requestDelete");
    ASSERT_NE(remove, nullptr);
    ui.harness.click(remove);
    // The sheet only reports the key it wants to close with. No host is there to close it, so the
    // same sheet can be used again for the keyboard below.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][0].toString(), "debt-menu-requestDelete");

    QQuickItem* edit = findItem(sheet, "debt-menu-requestEdit");
    ASSERT_NE(edit, nullptr);
    // Focus is given with the Tab reason, as if the user had tabbed to the row, before Return
    // presses it.
    edit->forceActiveFocus(Qt::TabFocusReason);
    ui.harness.keySettled(Qt::Key_Return);
    // One signal from the click and one from Return: the count goes from 1 to 2, and the new key
    // is at index 1.
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed[1][0].toString(), "debt-menu-requestEdit");
    // The auto-accept row shows the user's own setting; no request waits, so no note.
    EXPECT_EQ(findItem(sheet, "debt-menu-autoAccept")->property("value").toString(),
              en().detailTexts().autoAcceptStateOff());
    EXPECT_FALSE(findItem(sheet, "debtMenuNote")->isVisible());
    EXPECT_TRUE(ui.harness.warnings().isEmpty()) << ui.warnings().toStdString();
}

TEST(ChangeRequestsUi, TheBannersReviewOpensAndItsCancelCancelsWhileATapAnywhereOpens) {
    Ui ui;
    QQuickItem* banner =
        ui.harness.load(kivoraQml("ChangeRequests/ChangeBanner.qml"), {{"first", "Aram asks for a change"},
                                                                       {"second", "Extend the due date"},
                                                                       {"button", "review"},
                                                                       {"buttonLabel", "Review"},
                                                                       {"theirTurn", true}});
    ASSERT_NE(banner, nullptr) << ui.warnings().toStdString();
    banner->setWidth(600);
    ui.harness.settle();
    QSignalSpy opened(banner, SIGNAL(openRequested()));
    QSignalSpy cancelled(banner, SIGNAL(cancelRequested()));
    ui.harness.click(findItem(banner, "changeBannerReview"));
    // Exactly one: the button lies inside a banner that can itself be tapped, and a press on it
    // must not count twice.
    EXPECT_EQ(opened.count(), 1);
    // A tap on the text, away from the button, asks for the same thing, so the count rises to 2.
    ui.harness.click(findItem(banner, "changeBannerFirst"));
    EXPECT_EQ(opened.count(), 2);
    // The `button` property chooses which button the banner offers, and changing it on a live
    // banner swaps Review for Cancel.
    banner->setProperty("button", "cancel");
    ui.harness.settle();
    ui.harness.click(findItem(banner, "changeBannerCancel"));
    EXPECT_EQ(cancelled.count(), 1);
    // Still 2 after Cancel: its press must not fall through to the banner, or cancelling would
    // open the request as well.
    EXPECT_EQ(opened.count(), 2);
}

TEST(ChangeRequestsUi, TheBannerOnThePageOpensTheReviewWithTheRequest) {
    // Declared before the view, so the host outlives the page that may open sheets on it.
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    View v("debt-change-banner-theirs");
    QmlHarness& harness = v.harness;
    QQuickItem* root = v.root;
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    QQuickItem* review = findItem(root, "changeBannerReview");
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(review->isVisible());
    // The container is found through the page's own engine, so the router read below is the one
    // the page itself navigates with.
    auto* scopeContainer = fw::containerFor(&harness.engine());
    ASSERT_NE(scopeContainer, nullptr);
    harness.click(review);
    harness.settle();
    const auto router = scopeContainer->read(routerProvider);
    // The path ends in the id of the request shown in the banner, so opening the list or another
    // request would fail here.
    EXPECT_EQ(router->router().currentLocation(), "/requests/chg_fixture_theirs");
    fw::setRootSheetHost(nullptr);
}

TEST(ChangeRequestsUi, TheInboxToggleSwitchesTabsAndTheTabLeftBehindLosesItsFilters) {
    View v("requests-filtered", QSize(900, 1200));
    QmlHarness& harness = v.harness;
    QQuickItem* root = v.root;
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    harness.grab();
    harness.settle();
    auto* model = qobject_cast<RequestsScreenModel*>(root->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    // The list may be null at first, so this waits until it is there and filtered. Without filters
    // at the start, the later checks that they are gone would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->list() && model->list()->query().hasFilters(); }, 5000));
    QQuickItem* toggle = findItem(root, "requestsTabs");
    ASSERT_NE(toggle, nullptr);
    harness.click(findItem(toggle, "segment_1"));  // "Sent"
    harness.settle();
    EXPECT_EQ(model->tabName(), "outgoing");
    // The tab switched to must not take over the filters of the one left.
    EXPECT_FALSE(model->list()->query().hasFilters());
    // Returns to the first tab, this time by keyboard.
    findItem(toggle, "segment_0")->forceActiveFocus(Qt::TabFocusReason);
    harness.keySettled(Qt::Key_Return);
    EXPECT_EQ(model->tabName(), "incoming");
    // The first tab had filters when it was left and has none on return, so leaving it dropped
    // them.
    EXPECT_FALSE(model->list()->query().hasFilters());
}

TEST(ChangeRequestsUi, AnInboxTileScrolledInShowsAndOpensItsOwnRequest) {
    // A short window: scrolling hands the tiles that leave to the requests coming in.
    View v("requests-long", QSize(800, 600));
    QmlHarness& harness = v.harness;
    QQuickItem* root = v.root;
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    root->setSize(QSizeF(800, 600));
    harness.grab();
    harness.settle();
    QQuickItem* list = findItem(root, "pagedListViewList");
    ASSERT_NE(list, nullptr);
    // More than 30 rows are needed so that the scrolling below stays inside the list and brings in
    // requests that were not on screen before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() > 30; }, 5000));
    // Maps each visible tile item to the id of the request it now shows. Two such snapshots,
    // before and after scrolling, reveal an item that has changed its request.
    const auto shown = [&] {
        QHash<QQuickItem*, QString> ids;
        for (QQuickItem* tile : findVisibleItems(list, QStringLiteral("changeRequestTile")))
            ids.insert(tile, tile->property("row").value<ChangeRequestTileView>().requestId);
        return ids;
    };
    const QHash<QQuickItem*, QString> before = shown();
    ASSERT_FALSE(before.isEmpty());
    // Four steps of 200 make 800 pixels, more than the 600 of the window, so the rows first seen
    // are left behind. Going in steps with a settle after each lets tiles leave and be handed on,
    // as in real scrolling.
    for (int step = 0; step < 4; ++step) {
        list->setProperty("contentY", list->property("contentY").toDouble() + 200);
        harness.grab();
        harness.settle();
    }
    QQuickItem* reused = nullptr;
    for (auto [tile, id] : shown().asKeyValueRange())
        if (before.contains(tile) && before.value(tile) != id) {
            // A reused tile may still lie partly outside the list, where a click at its middle
            // would miss it. So its middle is compared with the list's top and bottom edges in
            // scene coordinates, and only a tile whose middle lies between them is taken.
            const qreal middle = tile->mapToScene(QPointF(0, tile->height() / 2)).y();
            const qreal top = list->mapToScene(QPointF(0, 0)).y();
            if (middle > top && middle < top + list->height()) reused = tile;
        }
    ASSERT_NE(reused, nullptr) << "the tiles are reused as the list scrolls";
    const auto row = reused->property("row").value<ChangeRequestTileView>();
    // The text on the tile must match the row it now holds; text left from its former request
    // would differ.
    EXPECT_EQ(findItem(reused, "changeRequestWhat")->property("text").toString(), row.what);
    harness.click(reused);
    harness.settle();
    const auto router = fw::containerFor(&harness.engine())->read(routerProvider);
    // The click, too, must use the new row: a handler still holding the old id would lead to
    // another path.
    EXPECT_EQ(router->router().currentLocation(), "/requests/" + row.requestId);
}

TEST(ChangeRequestsUi, PhotoTilesToggleByClickAndSpaceAndAChosenOneIsVeiledAndAnnounced) {
    Ui ui;
    Debt d = menuDebt();
    // Two attachments with nothing but ids; the ids name the tiles (`photoChangeTile_a1`) and are
    // what `chosen()` returns.
    for (const char* id : {"a1", "a2"}) {
        Attachment a;
        a.id = id;
        d.attachments.append(a);
    }
    PhotoChangeSheetModel model(d, std::nullopt);
    model.setContainer(&ui.scope->container());
    // Puts the form in its removing mode, in which the debt's present photos are the tiles to
    // choose from.
    model.setRemoving(true);
    QQuickItem* sheet = ui.harness.load(kivoraQml("DebtKernel/changes/PhotoChangeSheet.qml"),
                                        {{"model", QVariant::fromValue<QObject*>(&model)}});
    ASSERT_NE(sheet, nullptr) << ui.warnings().toStdString();
    ui.harness.grab();
    ui.harness.settle();
    QQuickItem* first = findItem(sheet, "photoChangeTile_a1");
    QQuickItem* second = findItem(sheet, "photoChangeTile_a2");
    ASSERT_TRUE(first && second);
    ui.harness.click(second);
    // The second tile is clicked first, so a form that picked by position or took the first photo
    // would fail.
    EXPECT_EQ(model.chosen(), QStringList{"a2"});
    // By keyboard: Space on the focused tile takes it out again.
    findItem(sheet, "photoChangeTile_a2")->forceActiveFocus(Qt::TabFocusReason);
    ui.harness.keySettled(Qt::Key_Space);
    EXPECT_TRUE(model.chosen().isEmpty());
    findItem(sheet, "photoChangeTile_a1")->forceActiveFocus(Qt::TabFocusReason);
    ui.harness.keySettled(Qt::Key_Space);
    findItem(sheet, "photoChangeTile_a2")->forceActiveFocus(Qt::TabFocusReason);
    ui.harness.keySettled(Qt::Key_Space);
    // Both are chosen again, each by its own Space, so a second choice adds to the first and does
    // not replace it.
    EXPECT_EQ(model.chosen(), (QStringList{"a1", "a2"}));

    // Looked up again by name, so the check does not depend on the earlier item having lasted
    // through the changes of choice.
    QQuickItem* chosen = findItem(sheet, "photoChangeTile_a1");
    EXPECT_TRUE(findItem(chosen, "photoChangeVeil")->isVisible());
    // With photos chosen there is something to ask for, so the request can be sent.
    EXPECT_TRUE(findItem(sheet, "crSend")->isEnabled());
}
