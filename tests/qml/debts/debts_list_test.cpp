// The debts tab with real input over a sample list: a queued write heading the list (compact, desktop table and
// card column) and its waiting sheet, a friend link's filters and chip, the chips' and the empty view's "Clear
// all", the quick filters, the search toggle, "More"; on the desktop a table row opening the card column beside the
// detail and closing it again, the right-click menu (its items by whether a debt takes payment by QR, where it
// opens, its width), and the card's QR button opening the receive-by-QR sheet, never the card.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/debts/application/receive_by_qr_ports.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/widgets/keyboard_panes.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/payment_qr/receive_by_qr_sheet.h"
#include "app/features/debts/presentation/debts_screen.h"
#include "app/features/debts/presentation/desktop/selected_debt.h"
#include "framework/ui/sheet_host.h"
#include "tests/qml/debts/listed_repositories.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/fixtures/sample_debts.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QPointer>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

QString text(const ListQuery& q) {
    QStringList parts{QStringLiteral("q=") + q.search(), QStringLiteral("sort=") + q.sort().value_or("-")};
    for (const auto& [k, v] : q.filters()) parts << k + u'=' + v.join(u',');
    return parts.join(u' ');
}

// A list long enough to scroll: "Debt 0" … owed to the user with a principal on every second one.
class ManyDebts : public ListedDebts {
public:
    explicit ManyDebts(int count) {
        for (int i = 0; i < count; ++i) {
            Debt d;
            d.id = QStringLiteral("dbt_%1").arg(i);
            d.title = QStringLiteral("Debt %1").arg(i);
            d.type = i % 2 ? DebtType::open : DebtType::oneTime;
            d.status = DebtStatus::active;
            d.currency = Currency::usd;
            if (d.type != DebtType::open) d.principal = Money(1000 + i, d.currency);
            d.myRole = DebtRole::lender;
            d.otherParty.id = 500 + i;
            d.otherParty.name = QStringLiteral("Person %1").arg(i);
            d.balance.remaining = Money(500 + i, d.currency);
            d.balance.totalLent = Money(1000 + i, d.currency);
            d.balance.totalRepaid = d.balance.pendingIn = d.balance.pendingOut = Money(0, d.currency);
            d.balance.direction = BalanceDirection::theyOweMe;
            d.canReceiveByQr = i % 3 == 0;
            all.append(d);
        }
    }
};

// Answers the list, the waiting items and one person's summary from the sample records.
class FixtureDebts : public DebtsRepository {
public:
    QList<Debt> list = sampleDebts();
    bool waiting = true;

    QCoro::Task<ApiResponse<QList<Debt>>> debts(int, ListQuery query, fw::CancelToken,
                                                std::optional<int> perPage) override {
        const auto status = query.filter(QStringLiteral("status"));
        const auto friendId = query.filter(QStringLiteral("friend"));
        QList<Debt> out;
        for (const Debt& d : list) {
            if (status && !status->isEmpty() && !status->contains(QString::fromLatin1(wireWordOf(d.status)))) continue;
            if (friendId && !friendId->isEmpty() && friendId->value(0) != QString::number(d.otherParty.id)) continue;
            if (!query.search().isEmpty() && !d.title.contains(query.search(), Qt::CaseInsensitive)) continue;
            out.append(d);
            if (perPage && out.size() >= *perPage) break;
        }
        co_return ApiResponse<QList<Debt>>{out, std::nullopt, std::nullopt, std::nullopt};
    }
    // The detail pane's own load: the listed copy.
    QCoro::Task<Debt> debt(QString id) override {
        for (const Debt& d : list)
            if (d.id == id) co_return d;
        throw ApiException(404, QStringLiteral("NOT_FOUND"));
    }
    // The pane's tabs: nothing recorded yet.
    QCoro::Task<ApiResponse<QList<Entry>>> entries(QString, int, ListQuery, fw::CancelToken,
                                                   std::optional<int>) override {
        co_return ApiResponse<QList<Entry>>{};
    }
    QCoro::Task<ApiResponse<QList<Activity>>> activity(QString, fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Activity>>{};
    }
    QCoro::Task<QList<Installment>> installments(QString) override { co_return QList<Installment>(); }
    QCoro::Task<PendingActions> pendingActions() override {
        PendingActions p;
        if (waiting) p.debts = {list.value(3)};
        co_return p;
    }
    QCoro::Task<FriendSummary> friendSummary(qint64 userId) override {
        FriendSummary s;
        s.user = someone(userId, "Aram Karim");
        s.isFriend = true;
        CurrencyBalance iqd;
        iqd.currency = Currency::iqd;
        iqd.theyOweMe = Money(500000, Currency::iqd);
        iqd.iOweThem = Money(0, Currency::iqd);
        iqd.net = Money(500000, Currency::iqd);
        iqd.direction = BalanceDirection::theyOweMe;
        CurrencyBalance usd;
        usd.currency = Currency::usd;
        usd.theyOweMe = usd.iOweThem = usd.net = Money(0, Currency::usd);
        s.balances = {iqd, usd};
        qint64 total = 0;
        for (const Debt& d : list) total += d.otherParty.id == userId;
        s.debts.insert(QStringLiteral("total"), total);
        co_return s;
    }
};

class OneFriend : public FriendsRepository {
public:
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery) override {
        Friend f;
        f.person = someone(101, "Aram Karim");
        co_return ApiResponse<QList<Friend>>{{f}, std::nullopt, std::nullopt, std::nullopt};
    }
};

struct ListSetup {
    QVariantMap query;
    bool empty = false;
    std::optional<QString> selected;
    bool queued = false;  // a payment waiting to send
};

QVariantMap sampleScreen(const FixtureContext& c, const ListSetup& setup) {
    auto repo = std::make_shared<FixtureDebts>();
    if (setup.empty) {
        repo->list.clear();
        repo->waiting = false;
    }
    std::vector<fw::Override> overrides{
        debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
        friendsRepositoryProvider.overrideWithValue(std::shared_ptr<FriendsRepository>(std::make_shared<OneFriend>()))};
    if (setup.queued) overrides.push_back(queuedPayment(fixtureUser().id, "dbt_fx_1", "Rent"));
    // The QR button opens the real sheet through the debt screens' port.
    auto ports = std::make_shared<AppRegistry>();
    ports->bind<ReceiveByQrPorts>().receiveByQr = &openReceiveByQrSheet;
    overrides.push_back(appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(ports)));
    auto* scope = new FixtureScope(c, std::move(overrides));
    scope->signIn(fixtureUser());
    // The list starts from an empty query each time: the controller is kept by the screen only.
    if (setup.selected) scope->container().read(selectedDebtProvider.notifier())->select(*setup.selected);
    return {{"route", QVariantMap{{"query", setup.query}}}};
}

struct DebtsTab : ::testing::Test {
    QObject owner;
    std::unique_ptr<QmlHarness> harness;
    fw::SheetHost host;
    QQuickItem* root = nullptr;

    // The debts tab over the sample list: as it opens ("debts", with a payment waiting to send), from a friend's
    // link ("debts-filtered") or with the second debt selected ("debts-selected").
    void open(const char* name, int width, const char* language = "en") {
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(QSize(width, 800));
        const std::string which = name;
        ListSetup setup{{}, false, std::nullopt, true};
        if (which == "debts-filtered")
            setup = {{{"friend", "101"}, {"name", "Aram Karim"}, {"status", "active"}, {"currency", "IQD"}}};
        if (which == "debts-selected") setup.selected = QStringLiteral("dbt_fx_2");
        root = harness->load(kivoraQml("Debts/DebtsScreen.qml"),
                             sampleScreen(FixtureContext{language, false, width, &owner, &harness->engine()}, setup));
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(width, 800));
        settle();
    }
    void TearDown() override {
        if (harness) EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
    void settle() {
        harness->settle();
        harness->grab();
        harness->settle();
    }
    DebtsScreenModel* model() const { return root->findChild<DebtsScreenModel*>(); }
    QString query() const { return text(model()->query()); }
    QList<QQuickItem*> all(const QString& name) const {
        return findVisibleItems(harness->window().contentItem(), name);
    }
    QQuickItem* first(const QString& name) const {
        const auto items = all(name);
        return items.isEmpty() ? nullptr : items.first();
    }
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_TRUE(item);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&harness->window(), button, Qt::NoModifier, at.toPoint());
        settle();
    }
    QStringList chips() const {
        QStringList out;
        for (QQuickItem* chip : all("filterBarChip")) out << chip->property("label").toString();
        return out;
    }
    QString location() const { return model()->container()->read(routerProvider)->router().currentLocation(); }
    // Taps a waiting-to-send card: the waiting sheet opens with the item's hint.
    void expectWaitingSheet(QQuickItem* tile) {
        QSignalSpy opened(&host, &fw::SheetHost::openRequested);
        click(tile);
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened[0][2].toMap().value("message").toString().toStdString(),
                  lookupAppLocalizations(u"en")
                      ->frameTexts()
                      .outboxWaitingHint(QString::fromUtf8("\u2068Aram Karim\u2069"))
                      .toStdString());
        host.finishDismissed(opened[0][0].toInt());
        settle();
    }
};

TEST_F(DebtsTab, AFriendLinkFiltersTheListAndItsChipsClearWithClearAll) {
    open("debts-filtered", 800);
    EXPECT_EQ(query().toStdString(), "q= sort=- currency=IQD status=active friend=101");
    EXPECT_EQ(chips(), (QStringList{"IQD", "Active", "Aram Karim"}));
    EXPECT_EQ(all("debtListCard").size(), 1);

    click(first("filterBarClear"));
    EXPECT_EQ(query().toStdString(), "q= sort=-");
    EXPECT_TRUE(chips().isEmpty());
    EXPECT_EQ(model()->list()->model()->count(), 8);
}

// One person's debts are headed by what that person waits on only (Soran's new debt waits): nothing over Aram's,
// Soran's card over his, and everyone's again over everyone's debts.
TEST_F(DebtsTab, AFriendsListShowsOnlyThatFriendsWaitingCards) {
    const auto titles = [&] {
        QStringList out;
        if (QQuickItem* waiting = first("debtsWaiting"))
            for (QQuickItem* title : findVisibleItems(waiting, "waitingCardTitle"))
                out << title->property("text").toString();
        return out;
    };
    for (int width : {800, 1440}) {
        SCOPED_TRACE(width);
        open("debts-filtered", width);
        ASSERT_EQ(model()->listPeople(), QStringList{"101"});
        EXPECT_TRUE(titles().isEmpty()) << titles().join(" | ").toStdString();

        model()->setQuery(ListQuery().withFilter(QStringLiteral("friend"), {QStringLiteral("106")}));
        settle();
        ASSERT_EQ(titles().size(), 1);
        EXPECT_TRUE(titles().first().contains("Soran Mahmoud")) << titles().first().toStdString();
        model()->setQuery(ListQuery());
        settle();
        EXPECT_EQ(titles().size(), 1);
    }
}

TEST_F(DebtsTab, PillsSearchToggleAndTheEmptyViewsClearAll) {
    open("debts", 800);
    ASSERT_TRUE(first("quickFilter0"));
    EXPECT_TRUE(first("quickFilter0")->property("selected").toBool());
    click(first("quickFilter4"));  // Paid off
    EXPECT_EQ(query().toStdString(), "q= sort=- status=settled");
    EXPECT_TRUE(first("quickFilter4")->property("selected").toBool());
    EXPECT_FALSE(first("quickFilter0")->property("selected").toBool());
    EXPECT_EQ(all("debtListCard").size(), 1);

    EXPECT_FALSE(first("filterBarSearch"));
    click(first("debtsSearchToggle"));
    EXPECT_TRUE(first("filterBarSearch"));
    EXPECT_TRUE(model()->searchVisible());
    click(first("debtsSearchToggle"));
    EXPECT_FALSE(first("filterBarSearch"));

    model()->setQuery(ListQuery("nothing like this", QStringLiteral("oldest")));
    settle();
    ASSERT_TRUE(first("debtsEmpty"));
    EXPECT_EQ(first("debtsEmpty")->property("title").toString().toStdString(), "No matching debts");
    // Below the waiting cards, past the window's end: by keyboard.
    first("stateAction")->forceActiveFocus(Qt::TabFocusReason);
    harness->keySettled(Qt::Key_Return);
    EXPECT_EQ(query().toStdString(), "q= sort=oldest");
}

// A search typed in the desktop layout stays applied in the compact one: its field stays in view with its text,
// and hiding the field ends the search. The filters stand above the waiting items.
TEST_F(DebtsTab, AnAppliedSearchKeepsItsFieldAndTheFiltersStandAboveTheWaitingItems) {
    open("debts", 800);
    QQuickItem* waiting = first("debtsWaiting");
    ASSERT_TRUE(waiting && first("quickFilter0"));
    EXPECT_LT(first("quickFilter0")->mapToScene(QPointF()).y(), waiting->mapToScene(QPointF()).y());

    model()->setQuery(ListQuery("Debt 1"));
    settle();
    QQuickItem* search = first("filterBarSearch");
    ASSERT_TRUE(search) << "an applied search shows its field";
    EXPECT_TRUE(model()->searchVisible());
    click(first("debtsSearchToggle"));
    EXPECT_EQ(query().toStdString(), "q= sort=-");
    EXPECT_FALSE(first("filterBarSearch"));
}

// Narrowed below the master-detail layout, the debt open in the pane goes on as its own page.
TEST_F(DebtsTab, NarrowingTheWindowKeepsTheOpenDebtOpen) {
    open("debts-selected", 1280);
    root->setProperty("current", true);
    ASSERT_EQ(model()->selectedId(), "dbt_fx_2");
    harness->resize(QSize(860, 800));
    root->setSize(QSizeF(860, 800));
    settle();
    EXPECT_FALSE(model()->desktop());
    EXPECT_EQ(location().toStdString(), "/debts/dbt_fx_2");
    EXPECT_TRUE(model()->selectedId().isEmpty());
}

TEST_F(DebtsTab, MoreOffersTheRequestsInboxInAMenuThatFitsItsLabel) {
    open("debts", 800, "ckb");
    click(first("debtsMore"));
    QQuickItem* requests = first("actionMenu_requests");
    ASSERT_TRUE(requests);
    EXPECT_GE(requests->width(), requests->implicitWidth());
    click(requests);
    EXPECT_EQ(location().toStdString(), "/requests");
}

TEST_F(DebtsTab, AQueuedWriteHeadsTheListAndItsCardOpensTheWaitingSheet) {
    open("debts", 800);
    ASSERT_TRUE(model()->outboxItems());
    EXPECT_EQ(model()->outboxItems()->count(), 1);
    ASSERT_TRUE(first("outboxHeader"));
    const auto tiles = all("outboxTile");
    ASSERT_EQ(tiles.size(), 1);
    // Under the title row, above the quick filters and the cards.
    ASSERT_TRUE(first("quickFilter0"));
    ASSERT_TRUE(first("debtListCard"));
    const qreal tileY = tiles[0]->mapToScene(QPointF()).y();
    EXPECT_GT(tileY, first("debtsHeading")->mapToScene(QPointF()).y());
    EXPECT_LT(tileY, first("quickFilter0")->mapToScene(QPointF()).y());
    EXPECT_LT(tileY, first("debtListCard")->mapToScene(QPointF()).y());

    expectWaitingSheet(tiles[0]);
}

TEST_F(DebtsTab, TheDesktopListIsHeadedByTheQueuedWriteInTableAndCardModes) {
    open("debts", 1280);
    // Table mode: under the table header, above the waiting items and the first row.
    ASSERT_TRUE(first("debtsTableHeader"));
    ASSERT_TRUE(first("debtsWaiting"));
    ASSERT_EQ(all("outboxTile").size(), 1);
    const auto y = [](QQuickItem* item) { return item->mapToScene(QPointF()).y(); };
    EXPECT_GT(y(first("outboxTile")), y(first("debtsTableHeader")));
    EXPECT_LT(y(first("outboxTile")), y(first("debtsWaiting")));
    EXPECT_LT(y(first("debtsWaiting")), y(first("debtsTableRow")));

    // Card mode beside a selection: the same section heads the 380 column and its card opens the waiting sheet.
    click(all("debtsTableRow").value(1));
    ASSERT_TRUE(all("debtsTableRow").isEmpty());
    ASSERT_EQ(all("outboxTile").size(), 1);
    QQuickItem* tile = first("outboxTile");
    EXPECT_LE(tile->mapToScene(QPointF(tile->width(), 0)).x(), 380);
    EXPECT_LT(y(tile), y(first("debtListCard")));
    expectWaitingSheet(tile);
}

TEST_F(DebtsTab, TheQrButtonOpensTheReceiveByQrSheetNotTheCard) {
    // The compact list and the desktop card column beside a selection.
    for (const auto& [fixture, width] : {std::pair{"debts", 800}, std::pair{"debts-selected", 1280}}) {
        SCOPED_TRACE(fixture);
        open(fixture, width);
        QSignalSpy opened(&host, &fw::SheetHost::openRequested);
        const QString before = location();
        const QString selected = model()->selectedId();
        click(first("debt-card-qr"));
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(opened[0][1].toUrl(), receiveByQrSheetUrl());
        EXPECT_NE(opened[0][2].toMap().value("model").value<ReceiveByQrSheetModel*>(), nullptr);
        EXPECT_EQ(location(), before);
        EXPECT_EQ(model()->selectedId(), selected);
        host.finishDismissed(opened[0][0].toInt());
        settle();
        // The card itself still opens: a page on the compact list, the selection on the desktop.
        click(first("debtListCard"));
        if (width == 800) EXPECT_EQ(location().toStdString(), "/debts/dbt_fx_1");
        else EXPECT_EQ(model()->selectedId().toStdString(), "dbt_fx_1");
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
    }
}

TEST_F(DebtsTab, ATableRowOpensTheCardColumnBesideTheDetailAndClosingBringsTheTableBack) {
    open("debts", 1280);
    const auto rows = all("debtsTableRow");  // those in the view
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(first("debtsTableHeader"));
    click(rows[1]);
    EXPECT_EQ(model()->selectedId().toStdString(), "dbt_fx_2");
    EXPECT_TRUE(all("debtsTableRow").isEmpty());
    ASSERT_TRUE(first("desktopDebtsList"));
    EXPECT_EQ(first("desktopDebtsList")->width(), 380);
    EXPECT_TRUE(first("desktopDebtsDivider"));
    QQuickItem* detail = first("debtDetailScreen");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->property("initialTab").toString(), "entries");
    EXPECT_TRUE(detail->property("debtAtHand").isValid());
    ASSERT_TRUE(first("pageTopBarTitle"));
    EXPECT_EQ(first("pageTopBarTitle")->property("text").toString(), "Laptop");
    int selected = 0;
    for (QQuickItem* frame : all("debtCardFrame"))
        if (QQmlProperty::read(frame, "border.width").toInt() == 2) ++selected;
    EXPECT_EQ(selected, 1);

    click(first("debtDetailClose"));
    EXPECT_EQ(model()->selectedId(), "");
    // The table again from its first row (the rows the view holds: those in it).
    const auto back = all("debtsTableRow");
    ASSERT_FALSE(back.isEmpty());
    EXPECT_TRUE(
        std::any_of(back.begin(), back.end(), [](QQuickItem* r) { return r->property("rowIndex").toInt() == 0; }));
    EXPECT_TRUE(first("debtsTableHeader"));
    EXPECT_FALSE(first("debtDetailScreen"));
}

// Walking the debts keeps one detail: another selection starts it over on that debt, on its first tab, the last
// debt gone from it.
TEST_F(DebtsTab, AnotherSelectionStartsTheKeptDetailOverOnThatDebt) {
    open("debts-selected", 1280);
    const QPointer<QQuickItem> detail = first("debtDetailScreen");
    ASSERT_TRUE(detail);
    const QPointer<DebtDetailScreenModel> page =
        qobject_cast<DebtDetailScreenModel*>(detail->property("model").value<QObject*>());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->loaded());
    EXPECT_EQ(page->loaded()->id.toStdString(), "dbt_fx_2");
    const QString before = page->title();
    page->chooseTab(QStringLiteral("history"));
    settle();
    ASSERT_EQ(page->effectiveTabName().toStdString(), "history");

    click(first("debtListCard"));
    ASSERT_EQ(model()->selectedId().toStdString(), "dbt_fx_1");
    ASSERT_TRUE(detail);
    EXPECT_EQ(first("debtDetailScreen"), detail.data());
    ASSERT_TRUE(page && page->loaded());
    EXPECT_EQ(page->loaded()->id.toStdString(), "dbt_fx_1");
    EXPECT_EQ(page->effectiveTabName().toStdString(), "entries");
    EXPECT_NE(page->title(), before);
    ASSERT_TRUE(first("pageTopBarTitle"));
    EXPECT_EQ(first("pageTopBarTitle")->property("text").toString(), page->title());
    auto* list = first("debtDetailList");
    ASSERT_TRUE(list);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble());
}

TEST_F(DebtsTab, TheHeaderSortsByAmountThenFlipsThenDue) {
    open("debts", 1280);
    click(first("debtsColumn3"));
    EXPECT_EQ(query().toStdString(), "q= sort=amount_desc");
    click(first("debtsColumn3"));
    EXPECT_EQ(query().toStdString(), "q= sort=amount_asc");
    click(first("debtsColumn5"));
    EXPECT_EQ(query().toStdString(), "q= sort=due_soon");
    const auto arrows = all("debtsSortArrow");
    ASSERT_EQ(arrows.size(), 1);
    EXPECT_EQ(arrows[0]->property("text").toString(), QString::fromUcs4(U"\U000F0045"));
}

// The sortable columns are Tab stops: the one with the keyboard shows where it is, Enter or Space sorts, and the
// keyboard stays on the column it sorted by.
TEST_F(DebtsTab, TheKeyboardsSortColumnShowsItsRingSortsByEnterOrSpaceAndKeepsTheKeyboard) {
    open("debts", 1280);
    QPointer<QQuickItem> amount = first("debtsColumn3");
    ASSERT_TRUE(amount);
    for (int i = 0; i < 40 && harness->window().activeFocusItem() != amount; ++i) harness->keySettled(Qt::Key_Tab);
    ASSERT_EQ(harness->window().activeFocusItem(), amount.data()) << harness->focusedObjectName().toStdString();
    EXPECT_FALSE(findVisibleItems(amount, "debtsColumnFocus").isEmpty()) << "no ring on the focused column";
    harness->keySettled(Qt::Key_Return);
    EXPECT_EQ(query().toStdString(), "q= sort=amount_desc");
    ASSERT_TRUE(amount) << "the sort remade the columns";
    EXPECT_EQ(harness->focusedObjectName().toStdString(), "debtsColumn3");
    harness->keySettled(Qt::Key_Space);
    EXPECT_EQ(query().toStdString(), "q= sort=amount_asc");
    harness->keySettled(Qt::Key_Tab);
    EXPECT_EQ(harness->focusedObjectName().toStdString(), "debtsColumn5");
    EXPECT_FALSE(findVisibleItems(first("debtsColumn5"), "debtsColumnFocus").isEmpty());
    ASSERT_TRUE(amount);
    EXPECT_TRUE(findVisibleItems(amount, "debtsColumnFocus").isEmpty());
}

TEST_F(DebtsTab, ARightClickOffersTheQrItemOnlyWhenTheDebtTakesIt) {
    open("debts", 1280);
    const auto rows = all("debtsTableRow");
    ASSERT_GE(rows.size(), 2);
    const auto offered = [&](QQuickItem* row) {
        click(row, Qt::RightButton);
        QStringList names;
        for (const char* name : {"actionMenu_open", "actionMenu_receiveByQr", "actionMenu_statement"})
            for (QQuickItem* item : all(QString::fromLatin1(name)))
                if (item->height() > 0) names << item->objectName();
        harness->key(Qt::Key_Escape);
        settle();
        return names;
    };
    EXPECT_EQ(offered(rows[0]),
              (QStringList{"actionMenu_open", "actionMenu_receiveByQr", "actionMenu_statement"}));  // they owe me
    EXPECT_EQ(offered(rows[1]), (QStringList{"actionMenu_open", "actionMenu_statement"}));          // the user owes
    EXPECT_EQ(model()->selectedId(), "");
}

TEST_F(DebtsTab, TheMenusOpenSelectsTheDebtOnlyWhileItsRowStillShowsIt) {
    open("debts", 1280);
    auto rows = all("debtsTableRow");
    ASSERT_GE(rows.size(), 2);
    click(rows[1], Qt::RightButton);
    click(first("actionMenu_open"));
    EXPECT_EQ(model()->selectedId().toStdString(), "dbt_fx_2");
    model()->clearSelection();
    settle();

    // The list changes under the open menu: the row it was opened on no longer shows that debt.
    rows = all("debtsTableRow");
    ASSERT_GE(rows.size(), 1);
    click(rows[0], Qt::RightButton);
    ASSERT_TRUE(first("actionMenu_open"));
    model()->setQuery(ListQuery(QString(), std::nullopt, {{QStringLiteral("status"), {QStringLiteral("settled")}}}));
    settle();
    ASSERT_EQ(model()->list()->model()->count(), 1);
    click(first("actionMenu_open"));
    EXPECT_EQ(model()->selectedId(), "");
}

TEST_F(DebtsTab, TheMenuOpensAtThePointerTowardsTheStartSideAndFitsItsLongestRow) {
    for (const char* language : {"en", "ckb"}) {
        SCOPED_TRACE(language);
        open("debts", 1280, language);
        QQuickItem* row = first("debtsTableRow");
        ASSERT_TRUE(row);
        const QPointF pointer = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        click(row, Qt::RightButton);
        QObject* menu = nullptr;
        for (QQuickItem* holder : all("debtContextMenu"))
            if (auto* m = holder->findChild<QObject*>("debtContextMenuPopup"); m && m->property("opened").toBool())
                menu = m;
        ASSERT_TRUE(menu);
        auto* frame = menu->property("background").value<QQuickItem*>();
        ASSERT_TRUE(frame);
        const QRectF box(frame->mapToScene(QPointF()), frame->size());
        EXPECT_NEAR(language == std::string("en") ? box.left() : box.right(), pointer.x(), 1);
        EXPECT_NEAR(box.top(), pointer.y(), 1);
        ASSERT_TRUE(first("actionMenu_receiveByQr"));
        EXPECT_GE(box.width(), first("actionMenu_receiveByQr")->implicitWidth());  // no label cut
        harness->key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
    }
}

TEST_F(DebtsTab, TableRowsScrolledInShowTheirOwnDebtAndTheirMenuActsOnIt) {
    fw::setRootSheetHost(&host);
    harness = std::make_unique<QmlHarness>(QSize(1280, 800));
    const auto repo = std::make_shared<ManyDebts>(120);
    auto* scope = new FixtureScope(FixtureContext{"en", false, 1280, &owner, &harness->engine()},
                                   {debtsRepositoryProvider.overrideWithValue(std::shared_ptr<DebtsRepository>(repo)),
                                    friendsRepositoryProvider.overrideWithValue(
                                        std::shared_ptr<FriendsRepository>(std::make_shared<NoFriends>()))});
    scope->signIn(fixtureUser());
    root = harness->load(kivoraQml("Debts/DebtsScreen.qml"), {{"route", QVariantMap{}}});
    ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
    root->setSize(QSizeF(1280, 800));
    settle();
    QQuickItem* list = first("pagedListViewList");
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 120; }, 5000));

    // Rows in the viewport, each with the debt of its position.
    const auto inView = [&] {
        QList<QQuickItem*> rows;
        const QRectF viewport(list->mapToScene(QPointF()), QSizeF(list->width(), list->height()));
        for (QQuickItem* row : all("debtsTableRow")) {
            const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
            if (viewport.contains(centre)) rows << row;
        }
        return rows;
    };
    for (int step = 0; step < 6; ++step) {
        list->setProperty("contentY", list->property("contentY").toDouble() + 900);
        settle();
        const auto rows = inView();
        ASSERT_GE(rows.size(), 8);
        for (QQuickItem* row : rows) {
            const int index = row->property("rowIndex").toInt();
            ASSERT_TRUE(index >= 0 && index < 120);
            const Debt& debt = repo->all[index];
            EXPECT_EQ(row->findChild<QQuickItem*>("debtsRowTitle")->property("text").toString().toStdString(),
                      debt.title.toStdString());
            EXPECT_EQ(bool(row->findChild<QQuickItem*>("debtsRowAmount")), debt.principal.has_value()) << index;
        }
    }

    // The menu of a scrolled-in row offers and opens that row's debt.
    QQuickItem* row = nullptr;
    for (QQuickItem* candidate : inView())
        if (repo->all[candidate->property("rowIndex").toInt()].canReceiveByQr) row = candidate;
    ASSERT_TRUE(row);
    const Debt& debt = repo->all[row->property("rowIndex").toInt()];
    click(row, Qt::RightButton);
    ASSERT_TRUE(first("actionMenu_receiveByQr"));
    EXPECT_GT(first("actionMenu_receiveByQr")->height(), 0);
    click(first("actionMenu_open"));
    EXPECT_EQ(model()->selectedId().toStdString(), debt.id.toStdString());
}

}  // namespace

TEST_F(DebtsTab, TheKeyboardGoesFromTheSearchFieldToTheRowsWhichOpenWithEnterAndTheMenuKey) {
    open("debts", 1280);
    QQuickItem* search = first("searchFieldInput");
    ASSERT_TRUE(search);
    search->forceActiveFocus(Qt::TabFocusReason);
    // Tab goes on through the filter bar's buttons and the table's header to the rows, its place always shown.
    QQuickItem* list = first("pagedListViewList");
    ASSERT_TRUE(list);
    for (int i = 0; i < 12 && !list->hasActiveFocus(); ++i) {
        harness->keySettled(Qt::Key_Tab);
        QQuickItem* at = harness->window().activeFocusItem();
        ASSERT_TRUE(at);
        if (!list->hasActiveFocus()) {
            bool shown = false;
            for (QQuickItem* up = at; up && !shown; up = up->parentItem()) shown = up->property("visualFocus").toBool();
            EXPECT_TRUE(shown) << at->objectName().toStdString();
        }
    }
    EXPECT_TRUE(list->hasActiveFocus());
    // The keyboard's place stays in sight: the current row's ring.
    ASSERT_TRUE(first("kListFocus"));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);

    // The Menu key opens the row's menu; Escape closes it and the list keeps the keyboard.
    harness->keySettled(Qt::Key_Down);
    harness->keySettled(Qt::Key_Menu);
    ASSERT_TRUE(first("actionMenu_open"));
    harness->keySettled(Qt::Key_Escape);
    EXPECT_FALSE(first("actionMenu_open"));
    EXPECT_TRUE(list->hasActiveFocus());

    harness->keySettled(Qt::Key_Return);
    EXPECT_EQ(model()->selectedId().toStdString(), "dbt_fx_2");
    // As cards beside the detail, every row still opens with Enter.
    harness->keySettled(Qt::Key_Up);
    harness->keySettled(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(model()->selectedId().toStdString(), "dbt_fx_1");
}

TEST_F(DebtsTab, PanesGoFromTheListToTheDetailAndBackToWhereTheKeyboardWas) {
    open("debts", 1280);
    QQuickWindow& window = harness->window();
    const auto focusIn = [&](const char* pane) {
        QQuickItem* item = first(QString::fromLatin1(pane));
        for (QQuickItem* up = window.activeFocusItem(); item && up; up = up->parentItem())
            if (up == item) return true;
        return false;
    };
    QQuickItem* list = first("pagedListViewList");
    ASSERT_TRUE(list);
    list->forceActiveFocus(Qt::TabFocusReason);
    harness->keySettled(Qt::Key_Down);
    harness->keySettled(Qt::Key_Return);
    ASSERT_TRUE(first("debtDetailScreen"));
    list->forceActiveFocus(Qt::TabFocusReason);
    // What F6 and Shift+F6 run in the shell.
    EXPECT_TRUE(Panes::move(&window, false));
    settle();
    EXPECT_TRUE(focusIn("debtDetailScreen"));
    EXPECT_TRUE(Panes::move(&window, false));  // round to the list, its current row kept
    settle();
    EXPECT_TRUE(list->hasActiveFocus());
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(Panes::move(&window, true));
    settle();
    EXPECT_TRUE(focusIn("debtDetailScreen"));
}

// Right to left at both desktop widths: the quick filters begin at the right edge (the first pill in view), and
// the amounts stand at the start of their cells, under their column labels.
TEST_F(DebtsTab, RightToLeftTheQuickFiltersStartAtTheRightAndTheAmountsStandUnderTheirLabels) {
    for (const char* language : {"ckb", "ar"})
        for (int width : {1000, 1280}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            open("debts", width, language);
            QQuickItem* bar = first("quickFilterBar");
            QQuickItem* pill = first("quickFilter0");
            ASSERT_TRUE(bar && pill);
            EXPECT_NEAR(pill->mapToItem(bar, QPointF(pill->width(), 0)).x(), bar->width() - 16, 1);

            for (const char* column : {"debtsColumn3", "debtsColumn4"}) {
                QQuickItem* label = findVisibleItems(first(column), "debtsColumnLabel").value(0);
                QQuickItem* value =
                    first(column == std::string("debtsColumn3") ? "debtsRowAmount" : "debtsRowRemaining");
                ASSERT_TRUE(label && value) << column;
                EXPECT_EQ(value->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight)) << column;
                EXPECT_NEAR(label->mapToScene(QPointF(label->width(), 0)).x(),
                            value->mapToScene(QPointF(value->width(), 0)).x(), 1)
                    << column;
            }
        }
}

// The type and status columns fit their content in every language at 1280 and 1440; the others flex.
TEST_F(DebtsTab, TheTypeAndStatusColumnsShowTheirLabelsWhole) {
    for (const char* language : {"ckb", "ar", "en"})
        for (int width : {1280, 1440}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            open("debts", width, language);
            const auto rows = all("debtsTableRow");
            ASSERT_FALSE(rows.isEmpty());
            int chips = 0;
            for (QQuickItem* row : rows) {
                for (QQuickItem* type : findVisibleItems(row, "debtsRowTypeLabel"))
                    EXPECT_FALSE(type->property("truncated").toBool())
                        << type->property("text").toString().toStdString();
                for (QQuickItem* chip : findVisibleItems(row, "debtStatusChip")) {
                    ++chips;
                    EXPECT_GE(chip->width() + 0.5, chip->implicitWidth())
                        << chip->property("label").toString().toStdString();
                }
            }
            EXPECT_GT(chips, 0);
        }
}

// Every row of the table has its status: an active debt with nothing to flag says "Active".
// A running debt with nothing to flag shows no chip; every other row its first kind.
TEST_F(DebtsTab, EachTableRowShowsItsFirstStatusKindAndARunningDebtNone) {
    open("debts", 1440);
    QQuickItem* view = first("pagedListViewList");
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            settle();
            return view->property("count").toInt() == 8;
        },
        5000));
    QStringList labels;
    for (int i = 0; i < 8; ++i) {
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 1));
        settle();
        QQuickItem* cell = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(int, i));
        ASSERT_TRUE(cell) << i;
        const auto chips = findVisibleItems(cell, "debtStatusChip");
        labels << (chips.isEmpty() ? QString() : chips.first()->property("label").toString());
    }
    EXPECT_EQ(labels, (QStringList{"Overdue", "", "", "Your answer", "Paid off", "Rejected", "Cancelled", "Deleted"}))
        << labels.join(" | ").toStdString();
}

TEST_F(DebtsTab, EscapeClosesTheDetailBesideTheCards) {
    open("debts", 1280);
    harness->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness->window()));
    click(all("debtsTableRow").value(1));
    ASSERT_EQ(model()->selectedId().toStdString(), "dbt_fx_2");
    harness->keySettled(Qt::Key_Escape);
    EXPECT_EQ(model()->selectedId(), "");
    EXPECT_TRUE(first("debtsTableHeader"));
}

TEST_F(DebtsTab, TabAndShiftTabLeaveTheListAndReachTheOpenDebtsControls) {
    open("debts", 1280);
    QQuickWindow& window = harness->window();
    const auto focusIn = [&](const char* pane) {
        QQuickItem* item = first(QString::fromLatin1(pane));
        for (QQuickItem* up = window.activeFocusItem(); item && up; up = up->parentItem())
            if (up == item) return true;
        return false;
    };
    QQuickItem* list = first("pagedListViewList");
    ASSERT_TRUE(list);
    list->forceActiveFocus(Qt::TabFocusReason);
    harness->keySettled(Qt::Key_Down);
    harness->keySettled(Qt::Key_Return);
    ASSERT_TRUE(first("debtDetailScreen"));
    list->forceActiveFocus(Qt::TabFocusReason);

    // The rows are one Tab stop: past the list's own header cards the next stops are the detail's, never a
    // button on a row; Shift+Tab leaves the list for the controls above it.
    ASSERT_TRUE(first("debt-card-qr"));  // a row with a button of its own
    const auto where = [&] {
        QStringList path;
        for (QQuickItem* up = window.activeFocusItem(); up; up = up->parentItem())
            if (!up->objectName().isEmpty()) path << up->objectName();
        return path.join("/");
    };
    QStringList stops;
    for (int i = 0; i < 10 && !focusIn("debtDetailScreen"); ++i) {
        harness->keySettled(Qt::Key_Tab);
        stops << where();
    }
    EXPECT_TRUE(focusIn("debtDetailScreen")) << stops.join("\n").toStdString();
    EXPECT_TRUE(stops.filter("debt-card-qr").isEmpty()) << stops.join("\n").toStdString();
    list->forceActiveFocus(Qt::TabFocusReason);
    harness->keySettled(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(window.activeFocusItem(), list);
    EXPECT_FALSE(where().contains("debt-card-qr")) << where().toStdString();
    // From the detail, Tab walks its own buttons: its menu and its actions are reached.
    QStringList walked;
    list->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < 120; ++i) {
        harness->keySettled(Qt::Key_Tab);
        if (!focusIn("debtDetailScreen")) continue;
        // The control's name, on it or on the item that holds its editor.
        QString name;
        for (QQuickItem* up = window.activeFocusItem(); up && name.isEmpty(); up = up->parentItem())
            name = up->objectName();
        walked << name;
    }
    EXPECT_TRUE(walked.contains("debtDetailMore")) << walked.join(", ").toStdString();
    QQuickItem* bar = first("debtActionBar");
    if (bar && bar->isVisible())
        EXPECT_FALSE(walked.filter("debtAction_").isEmpty()) << walked.join(", ").toStdString();
}
