// "Waiting for you" over the demo world's pending actions with real input: a debt card's Accept opens the accept
// sheet and Enter on the card opens its page with the debt; an entry card's Reject opens the entry's answer and a
// dismissal sends nothing; a change card offers Review alone, and Space on it opens the review with the request.
// A long backlog over the debts list makes only the cards the list shows, compact and in the desktop table.
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "app/composition/app_composition.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debts/listed_repositories.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/sample_debts.h"
#include "tests/support/qml/fixtures/world_fixture.h"
#include "tests/support/qml/qml_harness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Shows the waiting cards alone over the demo world, with a sheet host that only records requests.
// If setup fails, `root` or `cards` stays null, so a test has to check both before using the view.
struct WaitingView {
    QObject owner;
    QmlHarness harness{QSize(800, 2400)};
    QTemporaryDir dir;
    fw::SheetHost host;
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    FixtureScope* scope = nullptr;
    QQuickItem* root = nullptr;
    WaitingCardsModel* cards = nullptr;

    WaitingView() {
        fw::setRootSheetHost(&host);
        FixtureContext context{"en", false, 800, &owner, &harness.engine()};
        // The debts repository is replaced by one that reads the demo world's client, and the user
        // is signed in before the QML is loaded, so the cards find their data from the start.
        scope = new FixtureScope(context, {appRegistryProvider.overrideWithValue(composeAppRegistry()),
                                           debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(
                                               std::make_shared<DebtsRepository>(demoWorldClient("en"))))});
        scope->signIn(fixtureUser());
        const QString file = dir.filePath("Waiting.qml");
        QFile qml(file);
        if (!qml.open(QIODevice::WriteOnly)) return;
        // A small wrapper file is written to the temporary directory so that the component can be
        // loaded by itself at a fixed width. It is closed before loading, so its content is on
        // disk by then.
        qml.write("import QtQuick\nimport Kivora.Debts\nDebtsWaiting { width: 760 }\n");
        qml.close();
        root = harness.load(QUrl::fromLocalFile(file));
        if (!root) return;
        cards = qobject_cast<WaitingCardsModel*>(root->property("cardsModel").value<QObject*>());
        harness.window().requestActivate();
        (void)QTest::qWaitForWindowActive(&harness.window());
        (void)QTest::qWaitFor(
            [&] {
                // The cards arrive asynchronously, so the wait ends once the model holds at least
                // one. If none arrive, the constructor still returns and `first` finds nothing.
                harness.settle(1);
                return cards && cards->count() > 0;
            },
            5000);
        harness.settle();
    }
    // Members are destroyed after this body, the host before the harness. Clearing the
    // registration first means the QML still alive in the harness can't reach a destroyed host.
    ~WaitingView() { fw::setRootSheetHost(nullptr); }

    // The first card showing a record of this kind.
    template <typename T>
    std::pair<QQuickItem*, T> first() {
        // A record's position in the model is also the number in its card's object name, so the
        // record at index 3 belongs to waitingCard_3. The record is returned as a copy and stays
        // usable if the model changes later.
        for (int i = 0; cards && i < cards->count(); ++i)
            if (const T* record = std::get_if<T>(&cards->items()[i]))
                return {findItem(root, QStringLiteral("waitingCard_%1").arg(i)), *record};
        // With no record of this kind, the item is null and the record is a default one, so
        // callers check the item first.
        return {nullptr, T()};
    }
    QString location() { return scope->container().read(routerProvider)->router().currentLocation(); }
    void press(QQuickItem* item, int key) {
        item->forceActiveFocus(Qt::TabFocusReason);
        harness.keySettled(key);
    }
};

}  // namespace

TEST(WaitingCards, EachKindAnswersByClickAndKeyboard) {
    WaitingView v;
    ASSERT_TRUE(v.root && v.cards) << v.harness.warnings().join("\n").toStdString();

    const auto [debtCard, debt] = v.first<Debt>();
    ASSERT_TRUE(debtCard);
    v.harness.click(findItem(debtCard, "waitingCardAccept"));
    ASSERT_EQ(v.opened.size(), 1);
    EXPECT_EQ(v.opened[0][1].toUrl().fileName(), "AcceptDebtSheet.qml");
    // Finishing the request as dismissed ends the first question before the entry card asks its
    // own.
    v.host.finishDismissed(v.opened[0][0].toInt());
    v.harness.settle();

    const auto [entryCard, entry] = v.first<Entry>();
    ASSERT_TRUE(entryCard);
    ASSERT_TRUE(findItem(entryCard, "waitingCardReject")->isVisible());
    v.harness.click(findItem(entryCard, "waitingCardReject"));
    ASSERT_EQ(v.opened.size(), 2) << "the entry's answer asks first";
    v.host.finishDismissed(v.opened[1][0].toInt());
    v.harness.settle();
    // Neither dismissal may have moved the app to another page, which also gives the route checks
    // below a known start.
    EXPECT_EQ(v.location(), "/home");

    const auto [changeCard, change] = v.first<ChangeRequest>();
    ASSERT_TRUE(changeCard);
    EXPECT_FALSE(findItem(changeCard, "waitingCardAccept")->isVisible());
    EXPECT_FALSE(findItem(changeCard, "waitingCardReject")->isVisible());
    QQuickItem* review = findItem(changeCard, "waitingCardReview");
    ASSERT_TRUE(review && review->isVisible());
    v.press(review, Qt::Key_Space);
    EXPECT_EQ(v.location(), "/requests/" + change.id);

    // The debt card found at the start can still be used, because its sheet was dismissed and the
    // debt therefore remains unanswered.
    v.press(debtCard, Qt::Key_Return);
    EXPECT_EQ(v.location(), "/debts/" + debt.id);
    // Still two requests: Review and Enter on a card go to a page and don't open a sheet.
    EXPECT_EQ(v.opened.size(), 2);
}

namespace {

// The sample list under a backlog of new debts waiting for the user's answer.
class Backlog : public ListedDebts {
public:
    PendingActions pending;
    explicit Backlog(int waiting) {
        all = sampleDebts();
        for (int i = 0; i < waiting; ++i) {
            // Each waiting debt is a copy of the first sample with its own id and title. The
            // copies go into `pending` only, so the ordinary list below them keeps its sample
            // size.
            Debt d = all.first();
            d.id = QStringLiteral("dbt_wait_%1").arg(i);
            d.title = QStringLiteral("Waiting %1").arg(i);
            d.status = DebtStatus::pending;
            pending.debts.append(d);
        }
    }
    QCoro::Task<PendingActions> pendingActions() override { co_return pending; }
};

// Counts the card items that exist, not the records in the model. The underscore in the prefix
// keeps out the buttons inside a card, such as waitingCardAccept.
int madeCards(QQuickItem* from) {
    return int(findItems(from, [](QQuickItem* item) {
                   return item->objectName().startsWith(QLatin1String("waitingCard_"));
               }).size());
}

}  // namespace

TEST(WaitingCards, ALongBacklogMakesOnlyTheCardsTheListShows) {
    constexpr int kWaiting = 400;
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        QObject owner;
        QmlHarness harness(QSize(width, 800));
        FixtureContext context{"en", false, width, &owner, &harness.engine()};
        auto* scope =
            new FixtureScope(context, {debtsRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<DebtsRepository>(std::make_shared<Backlog>(kWaiting))),
                                       friendsRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<FriendsRepository>(std::make_shared<NoFriends>()))});
        scope->signIn(fixtureUser());
        QQuickItem* root = harness.load(kivoraQml("Debts/DebtsScreen.qml"), {{"route", QVariantMap{}}});
        ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
        root->setSize(QSizeF(width, 800));
        QQuickItem* waiting = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                harness.settle(1);
                waiting = findItem(root, "debtsWaiting");
                // This count is of the records waiting, so all 400 are known to the view before
                // the much smaller number of made cards is measured.
                return waiting && waiting->property("count").toInt() == kWaiting;
            },
            10000));
        harness.settle();
        harness.grab();
        const int first = madeCards(root);
        EXPECT_GT(first, 0);
        EXPECT_LT(first, 40) << "the window and the view's cache hold a few dozen cards at most";

        // Scrolled down the backlog a window at a time, the cards coming in are made and those gone let go.
        QQuickItem* list = findItem(root, "pagedListViewList");
        ASSERT_TRUE(list);
        // Tells whether any part of the last card, waitingCard_399, lies inside the list. For a
        // list 700 high and a card 100 high, a top of 699 or -99 counts, while 700 or -100 does
        // not.
        const auto lastShown = [&] {
            QQuickItem* last = findItem(root, QStringLiteral("waitingCard_%1").arg(kWaiting - 1));
            if (!last || !last->isVisible()) return false;
            const double top = last->mapToItem(list, QPointF()).y();
            return top < list->height() && top + last->height() > 0;
        };
        // The steps are capped at 400, or 280,000 pixels in all, so a list that never reaches its
        // last card ends the loop and fails the check after it.
        for (int step = 0; step < 400 && !lastShown(); ++step) {
            list->setProperty("contentY", list->property("contentY").toDouble() + 700);
            harness.settle(1);
            // Checked after each step, because cards that were made but never released would pile
            // up during the scroll and pass 50 long before the end.
            EXPECT_LT(madeCards(root), 50);
        }
        EXPECT_TRUE(lastShown()) << "the last card is made and stands where the list shows it";
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}
