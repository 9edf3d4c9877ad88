// The debts screen's view model over a scripted debts repository: links laid over the list on the first show,
// new inputs on the live screen, the quick filters, the empty view's "Clear all", and the desktop selection,
// which an account change clears; the waiting-to-send section over every debt, in the screen's language.
#include "app/core/data/account_scope.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/debts/presentation/debts_screen.h"
#include "app/features/debts/presentation/desktop/selected_debt.h"
#include "app/features/home/application/home_registration.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Checks the debts screen model by reading back the query it leaves in the list provider,
// flattened to one line of text. SetUp puts the fake repositories, in-memory preferences and a
// two-item outbox into a provider container, then signs a user in. The show helper gives the list
// a starting query, hands the model its route and then its container, and drains the event loop,
// because the link is applied in a later turn. Tests then act on the model, drain again, and
// compare query text, chips or selection.
QString text(const ListQuery& q) {
    QStringList parts{QStringLiteral("q=") + q.search(), QStringLiteral("sort=") + q.sort().value_or("-")};
    // Pairs print in the order the query holds them, not alphabetically: a link for friend 12 over
    // a lender filter reads "role=lender friend=12". The expected strings below depend on that
    // order.
    for (const auto& [k, v] : q.filters()) parts << k + u'=' + v.join(u',');
    return parts.join(u' ');
}

QVariantMap route(QVariantMap query) { return {{"query", query}}; }

struct DebtsScreen : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    std::shared_ptr<debts_test::FakeDebtsRepository> repo = std::make_shared<debts_test::FakeDebtsRepository>();
    std::shared_ptr<debts_test::FakeFriendsRepository> friends = std::make_shared<debts_test::FakeFriendsRepository>();
    // The model gets a raw pointer to this container, so the container has to outlive it.
    std::unique_ptr<fw::ProviderContainer> c;
    std::unique_ptr<DebtsScreenModel> model;

    void SetUp() override {
        registerDebts(*registry);
        registerHome(*registry);
        c = std::make_unique<fw::ProviderContainer>(parts.with({
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
            debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
            friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(friends)),
            outboxItemsProvider.overrideWith([](fw::Ref&, fw::StreamSink<QList<OutboxItem>> sink) {
                // Neither item matches a listed debt: "other" names a debt the repository does not
                // return, and "fresh" is a debt still to be created, with no debtId set. A section
                // filtered by the list's debts would therefore lose both.
                OutboxItem other;
                other.id = QStringLiteral("obx_2");
                other.kind = OutboxKind::recordEntry;
                other.debtId = QStringLiteral("not-listed");
                other.display.entryKind = EntryKind::payment;
                OutboxItem fresh;
                fresh.id = QStringLiteral("obx_1");
                fresh.kind = OutboxKind::createDebt;
                fresh.display.debtType = DebtType::oneTime;
                sink.add(QList<OutboxItem>{fresh, other});
                return fw::StreamHandle();
            }),
        }));
        testing_support::TestSession::signIn(*c, testing_support::testUser(1));
        // Filled before a test first loads the list, so that load already returns both debts.
        repo->list = {debts_test::demoDebt("d1"), debts_test::demoDebt("d2")};
    }
    void TearDown() override {
        // The model goes first because it was given the container's raw pointer. The drain comes
        // last, so that work still queued by either one runs while the repositories and registry
        // are alive.
        model.reset();
        c.reset();
        drainEvents();
    }

    // A screen shown with the route, on a list already holding `before`.
    void show(const QVariantMap& r, const ListQuery& before = ListQuery()) {
        // Awaited before the model exists, so the query stands for filters left from earlier use,
        // not for a change made on the live screen.
        runTask(c->read(debtsListProvider.notifier())->setQuery(before));
        model = std::make_unique<DebtsScreenModel>();
        model->setRoute(r);
        // The route is set before this call, so the link is known by the time the model can reach
        // the providers. The drain below then lets the link be applied.
        model->setContainer(c.get());
        drainEvents();
    }
    QString query() const { return text(c->read(debtsListProvider).query); }
};

TEST_F(DebtsScreen, TheFirstShowLaysTheLinkOverTheListsFilters) {
    show(route({{"status", "active"}}), ListQuery("", std::nullopt, {{"role", {"lender"}}}));
    EXPECT_EQ(query(), "q= sort=- role=lender status=active");
    // The repository saw the merged query too, so the filters were sent with a request and not
    // just stored in the provider's state.
    EXPECT_EQ(text(repo->queries.last()), "q= sort=- role=lender status=active");
}

TEST_F(DebtsScreen, LiveInputsResetOnlyWhenTheLinkChanged) {
    // The name is only a label for the friend. It never becomes a filter, which is why the query
    // below gains friend=12 and nothing else.
    show(route({{"friend", "12"}, {"name", "Neighbour"}}),
         ListQuery("rent", QStringLiteral("oldest"), {{"role", {"lender"}}}));
    EXPECT_EQ(query(), "q=rent sort=oldest role=lender friend=12");
    // The friend's chip reads the link's name while friend 12 is not loaded.
    const auto chips = model->filterBar()->chipList();
    // One chip for the role and one for the friend; the search text and the sort make none.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[1].label, "Neighbour");

    const int requests = repo->count("debts");
    // Only the label differs and the friend is still 12, so the link counts as unchanged: no
    // request goes out and the lender filter survives.
    model->setRoute(route({{"friend", "12"}, {"name", "Another"}}));
    drainEvents();
    EXPECT_EQ(repo->count("debts"), requests);
    EXPECT_EQ(query(), "q=rent sort=oldest role=lender friend=12");

    // An empty link does differ from the last one. It drops every filter, including the role that
    // never came from a link, while the search and sort stay.
    model->setRoute(route({}));
    drainEvents();
    EXPECT_EQ(query(), "q=rent sort=oldest");
}

TEST_F(DebtsScreen, AScreenGoneBeforeTheMicrotaskDropsTheLink) {
    runTask(c->read(debtsListProvider.notifier())->setQuery(ListQuery()));
    model = std::make_unique<DebtsScreenModel>();
    model->setRoute(route({{"status", "active"}}));
    model->setContainer(c.get());
    // The show helper cannot be used here because it drains. The model has to go between
    // setContainer and the first turn of the event loop, while the link is still waiting to be
    // applied.
    model.reset();
    drainEvents();
    EXPECT_EQ(query(), "q= sort=-");
}

TEST_F(DebtsScreen, QuickFiltersAndTheEmptyViewsClearAll) {
    show(route({}), ListQuery("rent", QStringLiteral("oldest"), {{"currency", {"USD"}}, {"role", {"lender"}}}));
    // Joins the labels of all selected pills, so no selection gives "" and two selected at once
    // would show up as a comma.
    auto selected = [this] {
        QStringList out;
        for (const QVariant& pill : model->quickFilters())
            if (pill.toMap().value("selected").toBool()) out << pill.toMap().value("label").toString();
        return out.join(u',');
    };
    // A lender role without a status matches no pill, and because filters are set, "All" is not
    // selected either.
    EXPECT_EQ(selected(), "");
    // The pill adds status=active beside role=lender and leaves the currency, search and sort
    // alone.
    model->chooseQuickFilter(1);  // They owe me
    drainEvents();
    EXPECT_EQ(query(), "q=rent sort=oldest currency=USD role=lender status=active");
    EXPECT_EQ(selected(), "They owe me");
    model->chooseQuickFilter(0);
    drainEvents();
    EXPECT_EQ(selected(), "All");
    // Choosing "All" does not empty the query: the search is still there for "Clear all" to remove
    // below.
    EXPECT_TRUE(model->emptyNoMatch());
    EXPECT_EQ(model->emptyAction(), "Clear all");
    model->emptyActionTriggered();
    drainEvents();
    // Clearing removes the search and the filters but keeps the sort, which does not narrow the
    // list.
    EXPECT_EQ(query(), "q= sort=oldest");
    EXPECT_FALSE(model->emptyNoMatch());
    // The repository still holds d1 and d2, so the wording follows the query and does not wait for
    // an empty result.
    EXPECT_EQ(model->emptyTitle(), "No debts yet");
}

TEST_F(DebtsScreen, FilterBarChangesAreSanitised) {
    show(route({}), ListQuery("", std::nullopt, {{"currency", {"IQD"}}, {"amount_min", {"5"}}}));
    const auto chips = model->filterBar()->chipList();
    // The chip is found by its label, so the test does not rely on chip order. The -1 makes the
    // assertion stop the test before removeChip could get a bad index.
    int currencyChip = -1;
    for (int i = 0; i < chips.size(); ++i)
        if (chips[i].label == QStringLiteral("IQD")) currencyChip = i;
    ASSERT_GE(currencyChip, 0);
    model->filterBar()->removeChip(currencyChip);
    drainEvents();
    // Only the currency chip was removed, yet amount_min=5 is gone as well: an amount bound does
    // not stay without its currency.
    EXPECT_EQ(query().toStdString(), "q= sort=- currency=");
}

TEST_F(DebtsScreen, DesktopOpensIntoTheSelectionAndAnAccountChangeClearsIt) {
    show(route({}));
    model->setDesktop(true);
    model->openDebt("d2");
    EXPECT_EQ(model->selectedId(), "d2");
    // The selection also offers the whole debt, not just its id.
    EXPECT_EQ(model->knownDebt().value<Debt>().id, "d2");
    // The first tap on a column sorts it descending and a second tap on the same column turns it
    // to ascending.
    model->headerTap(3);  // amount
    drainEvents();
    EXPECT_EQ(query(), "q= sort=amount_desc");
    model->headerTap(3);
    drainEvents();
    EXPECT_EQ(query(), "q= sort=amount_asc");
    EXPECT_EQ(model->columns()[3].toMap().value("active").toBool(), true);
    EXPECT_EQ(model->columns()[5].toMap().value("active").toBool(), false);

    model.reset();  // leaving the tab keeps the selection
    // The selection lives in a provider of the container, so it survives the model. Only the
    // sign-in as another user below resets it.
    EXPECT_EQ(c->read(selectedDebtProvider), QStringLiteral("d2"));
    testing_support::TestSession::signIn(*c, testing_support::testUser(2));
    EXPECT_EQ(c->read(selectedDebtProvider), std::nullopt);
}

}  // namespace

TEST_F(DebtsScreen, TheOutboxSectionKeepsEveryDebtsItemsAndFollowsTheLanguage) {
    L10nScope scope(AppLanguage::en, localizationsDelegatesFor(Numerals::western));
    model = std::make_unique<DebtsScreenModel>();
    // Set before the container, so the outbox lines are in English from the first build.
    model->setL10nScope(&scope);
    model->setContainer(c.get());
    drainEvents();
    auto* items = qobject_cast<OutboxItemsModel*>(model->outboxItems());
    ASSERT_TRUE(items);
    ASSERT_TRUE(model->outboxActions());
    EXPECT_TRUE(model->outboxShown());
    ASSERT_EQ(items->count(), 2);  // no debt filter
    // Kept as a copy to compare with after the language change.
    const QString english = items->data(items->index(0), OutboxItemsModel::LineRole).toString();

    // The numerals stay western, so a different line below cannot come from the digits alone.
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    drainEvents();
    // Fetched again instead of reusing the old pointer, so the check holds whether the rebuild
    // keeps the items model or replaces it.
    items = qobject_cast<OutboxItemsModel*>(model->outboxItems());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->count(), 2);
    EXPECT_NE(items->data(items->index(0), OutboxItemsModel::LineRole).toString().toStdString(), english.toStdString());
}

// The list's card texts are kept per row, and a language change gives every row its texts anew.
TEST_F(DebtsScreen, TheListsKeptCardTextsFollowTheLanguage) {
    L10nScope scope(AppLanguage::en, localizationsDelegatesFor(Numerals::western));
    model = std::make_unique<DebtsScreenModel>();
    model->setL10nScope(&scope);
    model->setContainer(c.get());
    drainEvents();
    PagedListModel* rows = model->list()->model();
    ASSERT_EQ(rows->count(), 2);
    // Reads through data() on each call, so the second use sees the text as it is after the
    // rebuild.
    const auto label = [&] { return rows->data(rows->index(0), CardTypeLabelRole).toString().toStdString(); };
    const std::string english = label();
    // Without this, a label missing in English would still pass the final "differs" check.
    EXPECT_FALSE(english.empty());

    // Attached after the first load, so the signals it records come from the language change.
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    scope.rebuild(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    drainEvents();
    // A view reads a row again only when told to, so new texts without this signal would leave the
    // old ones on screen.
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_NE(label(), english);
}
