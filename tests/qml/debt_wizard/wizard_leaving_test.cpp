// The wizard on its real route inside the navigation host, answered by the demo world: Enter on a friend row picks
// that friend and moves on, Escape on the third step goes back to the second, and Escape on the first step leaves
// at once without input but asks first with it (Cancel stays, Discard leaves).
#include "app/composition/app_composition.h"
#include "app/core/data/friends_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/world_fixture.h"
#include "tests/support/qml/qml_harness.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// The first item at or below `item` that the keyboard reaches.
QQuickItem* focusable(QQuickItem* item) {
    // value(0) gives null for an empty list, so an item without a Tab stop fails the caller's
    // check instead of being read past the end.
    return findItems(item, [](QQuickItem* i) { return i->activeFocusOnTab(); }).value(0);
}

// Puts the app's router, over the demo world, behind a navigation host in a real window. The
// constructor loads the host on the router's navigation model, onFriendStep() pushes the wizard's
// route and picks a type, and the tests then press keys and read the model's step, the location
// and the sheets asked for. root stays null when the host could not be loaded, so each test checks
// it before going on.
struct WizardOnItsRoute {
    QObject owner;
    QmlHarness harness{QSize(1280, 900)};
    QTemporaryDir dir;
    fw::SheetHost sheets;
    // Records each request for a sheet: argument 0 is the id that sheets.finish() needs for the
    // answer, argument 1 the sheet's URL. It connects to sheets and so must be declared after it.
    QSignalSpy opened{&sheets, &fw::SheetHost::openRequested};
    FixtureScope* scope = nullptr;
    std::shared_ptr<AppRouter> app;
    QQuickItem* root = nullptr;

    WizardOnItsRoute() {
        FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
        const auto client = demoWorldClient("en");
        scope =
            new FixtureScope(context, {appRegistryProvider.overrideWithValue(composeAppRegistry()),
                                       debtsRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<DebtsRepository>(std::make_shared<DebtsRepository>(client))),
                                       friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(
                                           std::make_shared<FriendsRepository>(client)))});
        scope->signIn(fixtureUser());
        fw::setRootSheetHost(&sheets);
        app = scope->container().read(routerProvider);
        auto* navigation = new fw::NavigationModel(&app->router(), scope);
        const QString file = dir.filePath("Host.qml");
        QFile qml(file);
        // Leaving here keeps root null, and the tests stop at their first check.
        if (!qml.open(QIODevice::WriteOnly)) return;
        // BranchStacks takes the navigation model from two parents up. The test for a null parent
        // keeps that binding from raising an error while the item has no parent yet.
        qml.write(
            "import QtQuick\nimport Kivora.Ui\n"
            "NavigationHost { shell: Component { BranchStacks { navigation: parent ? parent.parent.navigation : null } "
            "} }\n");
        // Closing writes the buffered text to disk, which must happen before the engine reads the
        // file.
        qml.close();
        root = harness.load(QUrl::fromLocalFile(file), {{"navigation", QVariant::fromValue<QObject*>(navigation)}});
        harness.window().requestActivate();
        // A fatal ASSERT cannot be used in a constructor, so the failure is recorded and the setup
        // goes on.
        if (!QTest::qWaitForWindowActive(&harness.window())) ADD_FAILURE() << "window not active";
        harness.settle();
    }
    // sheets is a member, so the registered pointer has to be cleared before it goes away.
    ~WizardOnItsRoute() { fw::setRootSheetHost(nullptr); }

    QString location() { return app->router().currentLocation(); }
    QQuickItem* item(const QString& name) { return findVisibleItem(harness.window().contentItem(), name); }
    // Reaches the model through the page on screen, so the result is null when the wizard is not
    // visible or its page holds a model of another type.
    CreateDebtScreenModel* wizard() {
        QQuickItem* page = item("createDebtScreen");
        return page ? qobject_cast<CreateDebtScreenModel*>(page->property("model").value<QObject*>()) : nullptr;
    }
    // The wizard opened on its route, a one-time loan picked by click: the friend step with its rows loaded.
    CreateDebtScreenModel* onFriendStep() {
        app->router().push(QStringLiteral("/debts/new"));
        harness.settle();
        QQuickItem* card = item("debtTypeCard-oneTime");
        if (!card) return nullptr;
        harness.click(card);
        harness.settle();
        // The rows arrive after the step itself. Each try settles once and looks for row 106;
        // after five seconds without it the caller gets null.
        if (!QTest::qWaitFor(
                [&] {
                    harness.settle(1);
                    return item("friendRow-106") != nullptr;
                },
                5000))
            return nullptr;
        return wizard();
    }
    // Settling after the key lets a change of step finish before the next check or key.
    void press(int key) {
        harness.key(key);
        harness.settle();
    }
};

}  // namespace

TEST(WizardLeaving, EnterOnAFriendRowPicksItAndEscapeOnTheThirdStepGoesBackToTheSecond) {
    WizardOnItsRoute w;
    ASSERT_TRUE(w.root) << w.harness.warnings().join("\n").toStdString();
    CreateDebtScreenModel* model = w.onFriendStep();
    ASSERT_TRUE(model) << w.harness.warnings().join("\n").toStdString();
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Friend);

    QQuickItem* row = focusable(w.item("friendRow-106"));
    ASSERT_TRUE(row);
    // Focus is given directly with the Tab reason, as if the keyboard had walked there; Return
    // then has to be handled by the row itself.
    row->forceActiveFocus(Qt::TabFocusReason);
    w.press(Qt::Key_Return);
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Amount);
    ASSERT_TRUE(model->state().friend_);
    EXPECT_EQ(model->state().friend_->id, 106);

    w.press(Qt::Key_Escape);
    EXPECT_EQ(model->step(), CreateDebtScreenModel::Step::Friend);
    // The steps share one route, so going back a step leaves the location as it was.
    EXPECT_EQ(w.location(), "/debts/new");
    EXPECT_TRUE(w.opened.isEmpty()) << "a step back asks nothing";
}

// The friend list by keys alone: the arrows move its current row, Return or Space picks that row's friend, and on
// coming back the picked row reads as picked and picking it again keeps it.
TEST(WizardLeaving, TheFriendListsCurrentRowIsPickedByReturnOrSpaceAndReadsAsPicked) {
    WizardOnItsRoute w;
    ASSERT_TRUE(w.root) << w.harness.warnings().join("\n").toStdString();
    CreateDebtScreenModel* model = w.onFriendStep();
    ASSERT_TRUE(model) << w.harness.warnings().join("\n").toStdString();
    // The list with the keyboard, its current row moved by Down from the first to Soran's.
    const auto listOnSoran = [&]() -> QQuickItem* {
        QQuickItem* step = w.item("friendStep");
        QQuickItem* list = step ? findItem(step, "pagedListViewList") : nullptr;
        if (!list) return nullptr;
        list->forceActiveFocus(Qt::TabFocusReason);
        w.harness.settle();
        // Home makes the first row current, so the walk does not depend on where an earlier pick
        // left the list. The second call, made after Soran was picked, needs this.
        w.press(Qt::Key_Home);
        // At most 20 rows are tried, and each Down must raise the index by exactly one. From index
        // 3 the next must be 4; staying at 3 or jumping to 5 ends the search with null.
        for (int i = 0; i < 20; ++i) {
            auto* current = list->property("currentItem").value<QQuickItem*>();
            // The current item is the list's delegate, so the named row is searched for inside it.
            if (current && findItem(current, "friendRow-106")) return list;
            const int before = list->property("currentIndex").toInt();
            w.press(Qt::Key_Down);
            if (list->property("currentIndex").toInt() != before + 1) return nullptr;
        }
        return nullptr;
    };

    QQuickItem* list = listOnSoran();
    ASSERT_TRUE(list) << "Down never reaches Soran's row";
    EXPECT_TRUE(list->hasActiveFocus());
    w.press(Qt::Key_Return);
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Amount);
    ASSERT_TRUE(model->state().friend_);
    EXPECT_EQ(model->state().friend_->id, 106);

    w.press(Qt::Key_Escape);
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Friend);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            w.harness.settle(1);
            return w.item("friendRow-106") != nullptr;
        },
        5000));
    // Reads the state that assistive tools are given, not a colour or a property of the row. A
    // missing tile or one without an accessible interface counts as not picked.
    const auto picked = [](QQuickItem* tile) {
        QAccessibleInterface* iface = tile ? QAccessible::queryAccessibleInterface(tile) : nullptr;
        return iface && iface->state().selected;
    };
    EXPECT_TRUE(picked(w.item("friendRow-106"))) << "the picked row reads as picked";
    const QList<QQuickItem*> others = findItems(w.item("friendStep"), [](QQuickItem* i) {
        return i->objectName().startsWith(QLatin1String("friendRow-")) && i->objectName() != u"friendRow-106";
    });
    // Without other rows the loop below would check nothing and pass.
    ASSERT_FALSE(others.isEmpty());
    for (QQuickItem* other : others) EXPECT_FALSE(picked(other)) << other->objectName().toStdString();

    // The step was left and entered again, so the list is looked up anew; the old pointer may
    // refer to an item that is gone.
    list = listOnSoran();
    ASSERT_TRUE(list);
    w.press(Qt::Key_Space);
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Amount) << "Space on the picked row keeps it and moves on";
    EXPECT_EQ(model->state().friend_->id, 106);
    EXPECT_TRUE(w.harness.warnings().isEmpty()) << w.harness.warnings().join("\n").toStdString();
}

TEST(WizardLeaving, EscapeOnTheFirstStepAsksBeforeDroppingInputAndDiscardLeaves) {
    {
        // Has a block of its own so that it is destroyed, and the root sheet host cleared, before
        // the second wizard registers its host.
        WizardOnItsRoute w;
        ASSERT_TRUE(w.root);
        w.app->router().push(QStringLiteral("/debts/new"));
        w.harness.settle();
        ASSERT_TRUE(w.wizard());
        w.press(Qt::Key_Escape);
        EXPECT_EQ(w.location(), "/home") << "nothing typed: it leaves without asking";
        EXPECT_TRUE(w.opened.isEmpty());
    }
    WizardOnItsRoute w;
    ASSERT_TRUE(w.root);
    CreateDebtScreenModel* model = w.onFriendStep();
    ASSERT_TRUE(model);
    w.harness.click(w.item("friendRow-106"));
    w.harness.settle();
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Amount);
    // Two Escapes go from Amount to Friend and on to Type. The friend picked on the way stays in
    // the state, so the next Escape has input to lose.
    w.press(Qt::Key_Escape);
    w.press(Qt::Key_Escape);
    ASSERT_EQ(model->step(), CreateDebtScreenModel::Step::Type);

    w.press(Qt::Key_Escape);
    ASSERT_EQ(w.opened.size(), 1);
    EXPECT_EQ(w.opened[0][1].toUrl().fileName(), "ConfirmSheet.qml");
    // Answers the request through the host with its id, where false stands for Cancel; no button
    // is pressed here.
    w.sheets.finish(w.opened[0][0].toInt(), false);
    w.harness.settle();
    EXPECT_EQ(w.location(), "/debts/new") << "Cancel keeps the wizard";
    EXPECT_EQ(model->state().friend_->id, 106);

    w.press(Qt::Key_Escape);
    // The second Escape makes a new request with its own id, so the answer below takes the id from
    // entry 1.
    ASSERT_EQ(w.opened.size(), 2);
    w.sheets.finish(w.opened[1][0].toInt(), true);
    // Leaving follows the answer with a delay, so the location is polled until the wizard's route
    // is gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            w.harness.settle(1);
            return w.location() == "/home";
        },
        5000));
}
