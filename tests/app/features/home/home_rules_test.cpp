// The home's rules without QML: which rows each page shows, the analytics currency, the desktop grid, the
// analytics arithmetic and the section texts (hidden amounts, due labels, pending line).
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/features/home/presentation/analytics_sections.h"
#include "app/features/home/presentation/desktop/desktop_home_layout.h"
#include "app/features/home/presentation/home_page_model.h"
#include "app/features/home/presentation/home_sections.h"
#include "tests/app/features/home/home_fixtures.h"
#include "tests/support/fake_api/home_routes.h"

#include <QAbstractItemModelTester>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace home_test;

namespace {

const auto en = lookupAppLocalizations(u"en");

// Flattens a row list into one string, so a single comparison covers both the kinds and their
// order. Item rows get their index, as in "overdueItem1". For an analytics card the index holds
// the card kind, which is written as a word, as in "analyticsCard:timeline".
QString kinds(const QList<HomeRow>& rows) {
    QStringList out;
    for (const HomeRow& r : rows) {
        QString k = nameOf(r.kind);
        if (r.kind == HomeRowKind::OverdueItem || r.kind == HomeRowKind::ActivityItem) k += QString::number(r.index);
        if (r.kind == HomeRowKind::AnalyticsCard) k += ":" + nameOf(AnalyticsCardKind(r.index));
        out << k;
    }
    return out.join(' ');
}

// The defaults describe analytics that are neither present nor loading. The currency is the one
// chosen by the user, which may have no card on the dashboard.
HomeInputs inputs(Dashboard d, std::optional<DashboardAnalytics> a = std::nullopt, bool loading = false,
                  Currency currency = Currency::iqd) {
    return {std::move(d), std::move(a), loading, currency};
}

// The compact layout needs the card specs up front, because each analytics card is a row of its
// own. Without a block for the analytics currency it gets an empty list, and so no card rows.
QList<HomeRow> compact(const HomeInputs& in) {
    const auto block = currencyAnalyticsOf(in);
    return compactHomeRows(in, block ? analyticsCards(*en, *block) : QList<AnalyticsCardSpec>{});
}

}  // namespace

TEST(HomeRows, EachSectionFollowsItsConditionInBothLayouts) {
    // The block is empty apart from its currency, which leaves the timeline as its one card.
    const DashboardAnalytics analytics{{block(Currency::iqd)}};
    Dashboard full = started();
    full.pendingActions.total = 2;
    full.overdue = {due("o1", iqd(100)), due("o2", iqd(200))};
    for (int i = 0; i < 5; ++i) full.recentActivity.append(activity(i));
    full.plan = DashboardPlan{};
    // The currencies from started() stay, with 3 dinar debts among them, while the counts say 1
    // friend and 0 debts. The case thus shows that the counts decide between getting started and
    // the balances.
    Dashboard friendsOnly = started();
    friendsOnly.counts = {1, 0};
    Dashboard twoCards = twoCurrencies();

    struct Case {
        const char* name;
        HomeInputs in;
        QString compact;
        QString desktop;
    };
    const std::vector<Case> cases = {
        {"everything, five activities give three rows", inputs(full, analytics),
         "header banners balancesHeader carousel waiting overdueHeader overdueItem0 overdueItem1 analyticsHeader "
         "analyticsCard:timeline activityHeader activityItem0 activityItem1 activityItem2 plan",
         "banners summaryRow waiting overdueHeader overdueItem0 overdueItem1 grid"},
        {"friends but no debts: getting started, no analytics even when loaded", inputs(friendsOnly, analytics),
         "header banners gettingStarted", "banners gettingStarted"},
        {"analytics loading on a started dashboard: the placeholder", inputs(started(), std::nullopt, true),
         "header banners balancesHeader carousel analyticsPlaceholder", "banners summaryRow analyticsPlaceholder"},
        {"analytics failed before any value: neither", inputs(started(), std::nullopt, false),
         "header banners balancesHeader carousel", "banners summaryRow"},
        {"no block for the analytics currency and not loading: left out",
         inputs(started(), DashboardAnalytics{{block(Currency::usd)}}), "header banners balancesHeader carousel",
         "banners summaryRow"},
        {"two card currencies: the switch",
         inputs(twoCards, DashboardAnalytics{{block(Currency::usd)}}, false, Currency::usd),
         "header banners balancesHeader carousel analyticsHeader currencySwitch analyticsCard:timeline",
         "banners summaryRow grid"},
    };
    // The trace puts the case's name on a failure of either layout, and the standard strings make
    // the two row lists readable in the output.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(kinds(compact(k.in)).toStdString(), k.compact.toStdString());
        EXPECT_EQ(kinds(desktopHomeRows(k.in)).toStdString(), k.desktop.toStdString());
    }
}

TEST(HomeRows, TheAnalyticsCurrencyIsTheChosenCardCurrencyElseTheFirst) {
    const Dashboard two = twoCurrencies();  // dollars first
    EXPECT_EQ(analyticsCurrencyOf(two, Currency::iqd), Currency::iqd);
    EXPECT_EQ(analyticsCurrencyOf(started(), Currency::usd), Currency::iqd) << "dollars have no card here";
    // An empty dashboard has no card to fall back on, so there is no analytics currency at all.
    EXPECT_EQ(analyticsCurrencyOf(Dashboard{}, Currency::iqd), std::nullopt);
    const DashboardAnalytics both{{block(Currency::iqd), block(Currency::usd)}};
    EXPECT_EQ(currencyAnalyticsOf(inputs(two, both, false, Currency::usd))->currency, Currency::usd);
    // The block follows the resolved currency, not the chosen one: a dollar block exists, but
    // dollars have no card here, so the dinar block is returned.
    EXPECT_EQ(currencyAnalyticsOf(inputs(started(), both, false, Currency::usd))->currency, Currency::iqd);
}

TEST(HomeRows, ANewRowListKeepsTheRowsItShares) {
    HomePageModel model;
    // The tester checks the model's signals and indexes at each change and aborts on a mismatch,
    // so a wrong insert or remove position fails here even if the final rows look right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The function given here makes the map that RowDataRole returns. The index in it later tells
    // which overdue row was kept.
    model.setDataOf([](const HomeRow& r) { return QVariantMap{{"index", r.index}}; });
    const QList<HomeRow> before{{HomeRowKind::Header},
                                {HomeRowKind::OverdueItem, 0},
                                {HomeRowKind::OverdueItem, 1},
                                {HomeRowKind::Plan, 0, 24}};
    model.setRows(before);
    // The recorders are connected after the first setRows, so they see only the change from the
    // old list to the new one.
    QList<int> removed, inserted;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](auto, int first, int) { removed << first; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](auto, int first, int) { inserted << first; });
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Against the old list, the waiting row is new and overdue 0 is gone. The insert at 1 comes
    // first and moves overdue 0 from 1 to 2, which is where it is then removed. The header,
    // overdue 1 and the plan stay in place, so their views need not be rebuilt.
    model.setRows({{HomeRowKind::Header},
                   {HomeRowKind::Waiting, 0, 16},
                   {HomeRowKind::OverdueItem, 1},
                   {HomeRowKind::Plan, 0, 24}});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, QList<int>{1});
    EXPECT_EQ(removed, QList<int>{2}) << "overdue 0, after the waiting strip went in";
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(1), HomePageModel::KindRole).toInt(), int(HomeRowKind::Waiting));
    EXPECT_EQ(model.data(model.index(1), HomePageModel::KindNameRole).toString(), "waiting");
    // The third value of a row is its gap, here 16.
    EXPECT_EQ(model.data(model.index(1), HomePageModel::GapRole).toInt(), 16);
    EXPECT_EQ(model.data(model.index(2), HomePageModel::RowDataRole).toMap()["index"].toInt(), 1);
}

TEST(HomeGrid, ColumnsByWidthAndCardsDealtRoundRobin) {
    // The pairs sit on both sides of each threshold: 760 is the first width with two columns and
    // 1120 the first with three. A width of 0 still gives one column, so cards can be dealt into
    // it.
    const std::pair<double, int> widths[] = {{759, 1}, {760, 2}, {1119, 2}, {1120, 3}, {0, 1}};
    for (auto [width, columns] : widths) EXPECT_EQ(homeGridColumns(width), columns) << width;
    // Card i goes to column i % 3, so cards 0, 3 and 6 share the first column.
    EXPECT_EQ(dealRoundRobin(7, 3), (QList<QList<int>>{{0, 3, 6}, {1, 4}, {2, 5}}));
    // There are as many lists as columns even when the cards run out, so the third one is present
    // and empty.
    EXPECT_EQ(dealRoundRobin(2, 3), (QList<QList<int>>{{0}, {1}, {}}));
    EXPECT_EQ(dealRoundRobin(3, 1), (QList<QList<int>>{{0, 1, 2}}));
}

TEST(AnalyticsCards, WhichCardsShowAndTheirTitles) {
    CurrencyAnalytics b = block(Currency::iqd);
    // The lambda holds the block by reference, so each call reads the titles of the block as
    // filled up to that point.
    auto titles = [&] {
        QStringList out;
        for (const auto& c : analyticsCards(*en, b)) out << c.title;
        return out.join(" | ");
    };
    EXPECT_EQ(titles(), "Next 30 days");
    b.months = {{"2026-11", iqd(0), iqd(0), iqd(500), std::nullopt}};
    EXPECT_EQ(titles(), "Next 30 days") << "discounts alone give no months card";
    // A single received amount in one month is enough to bring in the months card.
    b.months.append({"2026-12", iqd(10), iqd(0), std::nullopt, std::nullopt});
    // With only this list filled, the people card asks whom the user owes. Once topOweMe is filled
    // too, its title changes to who owes the user.
    b.topIOwe = {{person(1, "Aso"), iqd(10), 1}};
    b.onTimeByMe = {2, 3};
    EXPECT_EQ(titles(), "Next 30 days | Last 6 months | Whom do you owe most? | Paid on time");
    // The types were filled after the people, yet their card comes before them: the order of the
    // cards is fixed and does not follow the data.
    b.byType = {{DebtType::open, 1, iqd(5), iqd(0)}};
    b.topOweMe = {{person(2, "Bako"), iqd(20), 1}};
    EXPECT_EQ(titles(), "Next 30 days | Last 6 months | By type of debt | Who owes you most? | Paid on time");
}

// QML picks a card's icon and body by its kind: each analytics kind maps to its own, and keeps its word for the
// card's name.
TEST(AnalyticsCards, EachKindReachesQmlAsItsOwnKindAndWord) {
    const std::pair<AnalyticsCardKind, HomeCardKind::Value> kinds[] = {
        {AnalyticsCardKind::timeline, HomeCardKind::Timeline},
        {AnalyticsCardKind::months, HomeCardKind::Months},
        {AnalyticsCardKind::types, HomeCardKind::Types},
        {AnalyticsCardKind::people, HomeCardKind::People},
        {AnalyticsCardKind::onTime, HomeCardKind::OnTime}};
    CurrencyAnalytics block;
    block.currency = Currency::iqd;
    for (const auto& [kind, shown] : kinds) {
        const HomeCard card =
            analyticsCardData(*en, {kind, QStringLiteral("t")}, block, {}, QDate(2026, 12, 15), false, false);
        EXPECT_EQ(card.kind(), shown) << nameOf(kind).toStdString();
        EXPECT_EQ(card.name(), nameOf(kind));
    }
    // Activity and plan are not analytics kinds, so these cards are built directly instead of
    // through analyticsCardData.
    EXPECT_EQ(HomeCard({.kind = HomeCardKind::Activity}).name(), "activity");
    EXPECT_EQ(HomeCard({.kind = HomeCardKind::Plan}).name(), "plan");
    EXPECT_EQ(HomeCard().kind(), HomeCardKind::None) << "a card not given yet draws nothing";
}

TEST(AnalyticsCards, TheTimelineDuesAreTheFirstThreeOfTheBlocksCurrency) {
    // The currency filter must come before the limit of three. Of these five, b is in dinars and
    // drops out, and e is the fourth in dollars and is cut. Limiting first would leave only a and
    // c.
    const QList<DueItem> upcoming{due("a", usd(1)), due("b", iqd(1)), due("c", usd(2)), due("d", usd(3)),
                                  due("e", usd(4))};
    QStringList ids;
    for (const DueItem& d : timelineDues(upcoming, Currency::usd)) ids << d.debtId;
    EXPECT_EQ(ids, (QStringList{"a", "c", "d"}));
}

TEST(Timeline, SplitBarsIndexesAndLabels) {
    const QDate today(2026, 12, 15);
    auto day = [&](int offset, qint64 in, qint64 out) {
        return TimelineDay{today.addDays(offset), iqd(in), iqd(out), 1};
    };
    struct Case {
        const char* name;
        QList<TimelineDay> days;
        qint64 split;
    };
    // The split is the share of the upper half, the receipts, in thousandths: 600 in against 400
    // out gives 600. When both sides have amounts it stays within 250 to 750, so the smaller side
    // remains visible. With one side alone it goes to 0 or 1000, and with no days to 500.
    const std::vector<Case> splits = {
        {"nothing", {}, 500},
        {"only payments: no upper half", {day(1, 0, 50)}, 0},
        {"only receipts: no lower half", {day(1, 50, 0)}, 1000},
        {"a large receipt and a small payment stop at 750", {day(1, 1'000'000, 0), day(2, 0, 1)}, 750},
        {"the reverse at 250", {day(1, 1, 0), day(2, 0, 1'000'000)}, 250},
        {"in between", {day(1, 600, 0), day(2, 0, 400)}, 600},
    };
    for (const Case& k : splits) EXPECT_EQ(timelineGeometry(k.days, today).split, k.split) << k.name;

    // Columns cover the offsets 0 to 29. The days at 30 and -1 therefore get no bar, but they
    // still count in the sums: 1000 + 10 + 400 + 5000 is 6410 in, and 500 + 1 + 2000 is 2501 out.
    const TimelineGeometry g = timelineGeometry(
        {day(0, 1000, 0), day(3, 10, 500), day(3, 400, 0), day(29, 0, 1), day(30, 5000, 0), day(-1, 0, 2000)}, today);
    EXPECT_FALSE(g.empty);
    // Bars are thousandths of the largest amount on their side: 1000 of 5000 gives 200.
    EXPECT_EQ(g.columns[0], (TimelineColumn{200, 0})) << "day 30 still sets maxIn";
    // 400 of 5000 would be 80, which is raised to 120. The earlier entry's 500 out is replaced by
    // the later entry's 0, though both entries are in the sums.
    EXPECT_EQ(g.columns[3], (TimelineColumn{120, 0})) << "the later day of an index wins; tiny bars get 120";
    EXPECT_EQ(g.columns[29], (TimelineColumn{0, 120}));
    EXPECT_EQ(g.sumIn, 6410);
    EXPECT_EQ(g.sumOut, 2501);
    // The labels stand a week apart, at offsets 0, 7, 14 and 21. The marks around each date keep
    // its digits and dashes in left-to-right order inside right-to-left text.
    EXPECT_EQ(timelineLabels(*en, g),
              (QStringList{"Today", "\u206612-22\u2069", "\u206612-29\u2069", "\u206601-05\u2069"}));
    EXPECT_TRUE(timelineGeometry({}, today).empty);
}

// The card hands the painter the geometry's split as it is: 0 (only payments) is a strip without an upper half, not
// a missing value.
TEST(Timeline, TheCardKeepsASplitOfZero) {
    const QDate today(2026, 12, 15);
    CurrencyAnalytics block;
    block.currency = Currency::iqd;
    // One payment and no receipts is the input that gives a split of 0.
    block.timeline = {TimelineDay{today.addDays(1), iqd(0), iqd(50), 1}};
    const AnalyticsCardSpec spec{AnalyticsCardKind::timeline, QStringLiteral("Next 30 days")};
    const HomeCard card = analyticsCardData(*en, spec, block, {}, today, false, false);
    EXPECT_EQ(card.name(), "timeline");
    EXPECT_EQ(card.split(), 0);
    EXPECT_EQ(card.pay().value(1), 1000) << "tomorrow's payment fills its half";
}

TEST(MonthsChart, ScaleValuesReversalMonthNamesAndTheDiscountLine) {
    // The fields after the month are received, paid, discount given and discount got. The last two
    // may be missing.
    const QList<MonthFlow> months{{"2026-10", iqd(500), iqd(1000), iqd(250), std::nullopt},
                                  {"2026-11", iqd(0), iqd(0), std::nullopt, iqd(100)},
                                  {"2026-12", iqd(1), iqd(2000), std::nullopt, std::nullopt}};
    const MonthsGeometry ltr = monthsGeometry(months, false);
    // One scale serves both received and paid: the largest amount in any month, here the 2000 paid
    // in December.
    EXPECT_EQ(ltr.scale, 2000);
    // Bars are thousandths of that scale, so 500 becomes 250 and 1000 becomes 500. The 1 received
    // in December drops to 0, as there is no minimum height like the timeline's.
    EXPECT_EQ(ltr.bars, (QList<MonthBar>{{10, 250, 500}, {11, 0, 0}, {12, 0, 1000}}));
    const MonthsGeometry rtl = monthsGeometry(months, true);
    EXPECT_EQ(rtl.bars.first().month, 12) << "the last month at the left end";
    // With nothing but zeros the scale is 1, which keeps the division for the bars valid.
    EXPECT_EQ(monthsGeometry({{"2026-01", iqd(0), iqd(0), {}, {}}}, false).scale, 1);

    EXPECT_EQ(monthShort(*en, monthNumberOf("2026-01")), "Jan");
    EXPECT_EQ(monthShort(*en, monthNumberOf("2026-11")), "Nov");
    EXPECT_EQ(monthShort(*en, 0), "Dec");
    // A month that cannot be read still ends up with a name instead of failing.
    EXPECT_EQ(monthShort(*en, monthNumberOf("garbage")), "Dec");

    EXPECT_EQ(discountsLine(*en, ltr, Currency::iqd, false),
              "Discounts you gave: \u2066250\u2069 IQD · Discounts you got: \u2066100\u2069 IQD");
    // Hiding replaces the amounts and their currency but keeps the words.
    EXPECT_EQ(discountsLine(*en, ltr, Currency::iqd, true), "Discounts you gave: ••• · Discounts you got: •••");
    // December alone carries no discounts, so there is no line at all, not a line with zeros.
    EXPECT_EQ(discountsLine(*en, monthsGeometry({months[2]}, false), Currency::iqd, false), std::nullopt);
}

TEST(TypesRing, SectionsOnlyForNonZeroTotalsAndPercentagesRoundedApart) {
    const QList<TypeShare> shares{{DebtType::oneTime, 2, iqd(1), iqd(0)},
                                  {DebtType::open, 1, iqd(1), iqd(0)},
                                  {DebtType::installment, 4, iqd(0), iqd(1)},
                                  {DebtType::open, 0, iqd(0), iqd(0)}};
    // A share's total adds what is owed both ways, so the first three count 1 each and the last 0.
    // Each section is 1000 / 3 cut to 333, and together they make 999.
    const TypesGeometry g = typesGeometry(shares);
    EXPECT_EQ(g.whole, 3);
    EXPECT_EQ(g.count, 7);
    // The share with a zero total gets no section but keeps its place among the percentages.
    // Percentages line up with the input by index, while sections must be matched by type.
    EXPECT_EQ(g.sections,
              (QList<TypeSection>{{DebtType::oneTime, 333}, {DebtType::open, 333}, {DebtType::installment, 333}}));
    EXPECT_EQ(g.percents, (QList<qint64>{33, 33, 33, 0})) << "need not add up to 100";
    EXPECT_EQ(roundedPercent(2, 3), 67) << "666 + 5, then tenths dropped";
    EXPECT_EQ(roundedPercent(1, 200), 1) << "5 thousandths round up";
    EXPECT_EQ(en->frameTexts().chartDebtsCount(1), "1 debt");
}

TEST(TopFriends, OneScaleForBothListsAndAFloorOf20) {
    const QList<FriendBalance> oweMe{{person(1, "Aso"), iqd(5000), 1}};
    const QList<FriendBalance> iOwe{{person(2, "Bako"), iqd(2500), 2}, {person(3, "Chra"), iqd(1), 1}};
    // The largest amount of both lists sets the scale, so bars can be compared between the people
    // who owe the user and those the user owes.
    const qint64 scale = topFriendsScale(oweMe, iOwe);
    EXPECT_EQ(scale, 5000);
    EXPECT_EQ(friendBarLength(5000, scale), 1000);
    EXPECT_EQ(friendBarLength(2500, scale), 500);
    // 1 of 5000 would round down to 0, so the floor of 20 keeps the bar visible.
    EXPECT_EQ(friendBarLength(1, scale), 20);
    // Empty lists give 1 and not 0, because the bar lengths divide by the scale.
    EXPECT_EQ(topFriendsScale({}, {}), 1);
}

TEST(OnTime, PercentDroppedFillInThousandthsAndTheEmptyRing) {
    // 2 of 3 is 666 thousandths, and the percentage drops the rest to 66. The types chart rounds
    // the same fraction to 67 through roundedPercent, so the two functions cannot be swapped.
    const RingValue two = ringValue({2, 3});
    EXPECT_EQ(two.percent, 66);
    EXPECT_EQ(two.fill, 666);
    EXPECT_EQ(ringCentre(*en, two), "66%");
    EXPECT_EQ(ringCaption(*en, {2, 3}, two), "2 of 3");
    // No finished debts means no percentage, which the centre shows as a dash. A 0% would say that
    // debts were paid late.
    const RingValue none = ringValue({0, 0});
    EXPECT_EQ(none.percent, std::nullopt);
    EXPECT_EQ(ringCentre(*en, none), "–");
    EXPECT_EQ(ringCaption(*en, {0, 0}, none), "None yet");
    const auto ckb = lookupAppLocalizations(u"ckb");
    EXPECT_TRUE(ringCentre(*ckb, two).contains(QChar(0x066A))) << "the Arabic percent sign";
}

TEST(AnalyticsArithmetic, SumsAndScalesHoldAtTheEndsOfTheRange) {
    // Amounts and counts come from the server and may be anywhere in 64 bits: each sum stays at the end it
    // passes, never wrapping round to a small or negative figure.
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    const QDate today(2026, 12, 15);
    // The days built here share one date and so one column. The later entry replaces the earlier
    // bar, yet both must reach the sums.
    const auto day = [&](qint64 in, qint64 out) { return TimelineDay{today, iqd(in), iqd(out), 1}; };
    // The discount goes in twice, as given and as got, so one helper serves both sums.
    const auto month = [](qint64 received, qint64 paid, qint64 discount) {
        return MonthFlow{"2026-12", iqd(received), iqd(paid), iqd(discount), iqd(discount)};
    };
    const auto share = [](qint64 debts, qint64 owed, qint64 owe) {
        return TypeShare{DebtType::open, debts, iqd(owed), iqd(owe)};
    };
    // The value is a function, so the calculation runs inside the loop below and a failure names
    // its case.
    struct Case {
        const char* name;
        std::function<qint64()> value;
        qint64 expected;
    };
    const std::vector<Case> cases{
        {"timeline in",
         [&] {
             return timelineGeometry({day(top, 0), day(top, 0)}, today).sumIn;
         },
         top},
        {"timeline out",
         [&] {
             return timelineGeometry({day(0, top), day(0, 1)}, today).sumOut;
         },
         top},
        {"timeline back in range",
         [&] {
             // The true sum is one maximum, and that is the expected result. Capping after each
             // addition would stop at the maximum and then fall to 0, so the limit may be applied
             // only to the finished sum.
             return timelineGeometry({day(top, 0), day(top, 0), day(-top, 0)}, today).sumIn;
         },
         top},
        {"timeline below",
         [&] {
             // The same limit holds at the lower end: one less than the minimum stays the minimum.
             return timelineGeometry({day(bottom, 0), day(-1, 0)}, today).sumIn;
         },
         bottom},
        {"timeline split of two maxima", [&] { return timelineGeometry({day(top, top)}, today).split; }, 500},
        {"months received",
         [&] {
             return monthsGeometry({month(top, 0, 0), month(top, 0, 0)}, false).sumReceived;
         },
         top},
        {"months paid",
         [&] {
             return monthsGeometry({month(0, top, 0), month(0, 1, 0)}, false).sumPaid;
         },
         top},
        {"months discounts given",
         [&] {
             return monthsGeometry({month(0, 0, top), month(0, 0, top)}, false).sumDiscountGiven;
         },
         top},
        {"months discounts got",
         [&] {
             return monthsGeometry({month(0, 0, top), month(0, 0, 1)}, false).sumDiscountReceived;
         },
         top},
        {"types whole",
         [&] {
             // Both levels can overflow: the first share's own total is already two maxima, and
             // the second share then adds 1 to the whole.
             return typesGeometry({share(1, top, top), share(1, 1, 0)}).whole;
         },
         top},
        {"types count",
         [&] {
             return typesGeometry({share(top, 0, 0), share(top, 0, 0)}).count;
         },
         top},
        {"types share", [&] { return share(1, top, 1).total().amount; }, top},
        {"types percent", [&] { return typesGeometry({share(1, top, top)}).percents.value(0); }, 100},
        {"on-time percent",
         [&] {
             // Half of the odd maximum is rounded down, so the fraction is just under one half and
             // the percentage drops to 49. Multiplying such counts by 1000 in 64 bits would
             // overflow. The -1 makes a missing percentage fail the case.
             return ringValue({top / 2, top}).percent.value_or(-1);
         },
         49},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value(), c.expected) << c.name;
}

TEST(DueRows, LabelsLinesAndWhatIsReadAloud) {
    struct Case {
        std::optional<qint64> daysLeft;
        std::optional<qint64> daysOverdue;
        const char* label;
    };
    // Overdue days win over days left, so 1 left and 3 overdue reads as overdue. An overdue count
    // of 0 means today. Negative days left are not turned into overdue but printed as they are.
    const Case cases[] = {{std::nullopt, 0, "Due today"},     {1, std::nullopt, "Due tomorrow"},
                          {1, 3, "Overdue 3 days"},           {9, 1, "Overdue 1 day"},
                          {5, std::nullopt, "Due in 5 days"}, {-2, std::nullopt, "Due in -2 days"}};
    for (const Case& k : cases)
        EXPECT_EQ(dueLabel(*en, due("x", iqd(1), DueDirection::pay, k.daysLeft, k.daysOverdue)), k.label);

    DueItem item = due("d7", iqd(15000), DueDirection::pay, 2);
    item.friend_ = person(9, "Shop Nawroz", true);
    const DueRowTexts shown = dueRowTexts(*en, item, false);
    // The marks around the name let it take its own direction, so a name in another script does
    // not reorder the sentence.
    EXPECT_EQ(shown.headline, "You pay \u2068Shop Nawroz\u2069");
    EXPECT_EQ(shown.dueLine, "Due in 2 days · \u20662026-12-20\u2069");
    EXPECT_FALSE(shown.overdue);
    // Read aloud, the row gives the headline, amount, title and due line in that order.
    EXPECT_EQ(shown.accessibleLabel,
              "You pay \u2068Shop Nawroz\u2069. 15,000 IQD. Debt d7. Due in 2 days · \u20662026-12-20\u2069");
    // With hidden amounts the figure is left out of the spoken text completely, where the visible
    // texts elsewhere show dots.
    EXPECT_EQ(dueRowTexts(*en, item, true).accessibleLabel,
              "You pay \u2068Shop Nawroz\u2069. Debt d7. Due in 2 days · \u20662026-12-20\u2069");
    // Only the direction and the overdue days change. The 2 days left remain, so the row is
    // overdue because of daysOverdue alone.
    item.direction = DueDirection::receive;
    item.daysOverdue = 4;
    const DueRowTexts late = dueRowTexts(*en, item, false);
    EXPECT_EQ(late.headline, "\u2068Shop Nawroz\u2069 pays you");
    EXPECT_TRUE(late.overdue);
}

TEST(SummaryCards, PendingLineSidesAndHiddenAmounts) {
    CurrencySummary s = summary(Currency::usd, 2, -1250);
    EXPECT_EQ(pendingLine(*en, s, false), "") << "both zero: no line";
    // One side with an amount gives one part, without a separator or a zero for the other side.
    s.pendingIn = usd(500);
    EXPECT_EQ(pendingLine(*en, s, false), "Waiting to be accepted: \u2066$5.00\u2069 to you");
    s.pendingOut = usd(125);
    EXPECT_EQ(pendingLine(*en, s, true), "Waiting to be accepted: •••••• to you · •••••• from you");

    // The sentence and the tone carry the direction, which is why the net amount can be shown
    // without its sign.
    const HomeCurrencyCard card = currencyCardData(*en, s, false);
    EXPECT_EQ(card.sentence(), "Overall, you owe");
    EXPECT_EQ(card.tone(), "iOwe");
    EXPECT_EQ(card.net(), 1250) << "without its sign";
    EXPECT_EQ(card.currency(), "USD");
    EXPECT_EQ(card.count(), "2 debts");
    // The role in the route is the user's own: lender lists the debts owed to the user, borrower
    // those the user owes.
    EXPECT_EQ(card.owedToMe().route(), "/debts?currency=USD&role=lender&status=active");
    EXPECT_EQ(card.owedToMe().accessibleLabel(), "They owe me, $0.00");
    EXPECT_EQ(card.iOwe().route(), "/debts?currency=USD&role=borrower&status=active");
    // For the spoken label a hidden amount becomes words, since dots would say nothing when read
    // aloud.
    EXPECT_EQ(currencyCardData(*en, s, true).iOwe().accessibleLabel(), "I owe, Amount hidden");
    // The count text comes from the active debts: it goes empty here although the summary still
    // has 2 debts.
    s.activeDebts = 0;
    EXPECT_EQ(currencyCardData(*en, s, false).count(), "");
}

TEST(Sections, GettingStartedWaitingAndPlanTexts) {
    // One friend and no debts means the first step is done and the second is open, which gives 1
    // of 2 and a fill of 0.5.
    const HomeStart steps = gettingStartedData(*en, {1, 0});
    EXPECT_EQ(steps.progress(), "1 of 2 done");
    EXPECT_EQ(steps.fill(), 0.5);
    ASSERT_EQ(steps.steps().size(), 2);
    const HomeStep first = steps.steps()[0];
    const HomeStep second = steps.steps()[1];
    EXPECT_EQ(first.accessibleLabel(), "Add your first friend, Done");
    EXPECT_FALSE(second.done());
    EXPECT_EQ(second.route(), "/debts/new");
    EXPECT_EQ(second.accessibleLabel(), "Create your first debt");

    EXPECT_EQ(waitingText(*en, 1), "1 thing waiting for you");

    DashboardPlan plan;
    plan.name = "Free";
    // Three active loans and no limit. A missing limit reads as unlimited, and a limit of 5 set
    // below turns the text into "3 of 5".
    plan.lending = {3, std::nullopt};
    EXPECT_EQ(planData(*en, plan).lending(), "Active lending: 3 · unlimited");
    EXPECT_EQ(planData(*en, plan).ends(), "No end date");
    plan.lending.limit = 5;
    // Baghdad is three hours ahead of UTC, so 22:30 on 31 December is 01:30 on 1 January there.
    // The date shown must be taken after that shift.
    plan.endsAt = fw::Instant::parseIso("2026-12-31T22:30:00Z").value();
    EXPECT_EQ(planData(*en, plan).lending(), "Active lending: 3 of 5");
    EXPECT_EQ(planData(*en, plan).ends(), "Expires on \u20662027-01-01\u2069") << "the Baghdad day";
    // The end instant falls on 1 January in Baghdad, but the last free day is passed separately as
    // 31 December. The text uses that day, and the 16 days left are likewise taken as given.
    plan.welcome = WelcomePeriod{QDate(2026, 12, 1), plan.endsAt.value(), QDate(2026, 12, 31), 16, 30, false};
    EXPECT_TRUE(planData(*en, plan).welcome());
    EXPECT_EQ(planData(*en, plan).untilText(), "Free until \u20662026-12-31\u2069");
    EXPECT_EQ(planData(*en, plan).daysLeft(), 16);
}

TEST(DemoHome, TheFakeServersDashboardAndAnalyticsReadBackAsSent) {
    const QDate today(2026, 12, 15);
    // The welcome period is optional, so the round trip through JSON is checked both with and
    // without it.
    for (bool welcome : {false, true}) {
        const Dashboard d = fake_api::demoDashboard(today, welcome);
        // Comparing whole values means that a field lost or changed in writing or reading fails
        // the test, provided the equality covers it.
        EXPECT_EQ(Dashboard::fromJson(JsonReader(d.toJson())), d);
        EXPECT_EQ(d.cardCurrencies().size(), 2);
        EXPECT_EQ(d.plan->welcome.has_value(), welcome);
    }
    const DashboardAnalytics a = fake_api::demoAnalytics(today);
    EXPECT_EQ(DashboardAnalytics::fromJson(JsonReader(a.toJson())), a);
    // The bulk dashboard must hold as many overdue items as asked for, or a test built on it would
    // run with fewer rows than it claims.
    EXPECT_EQ(fake_api::bulkDashboard(today, 1000).overdue.size(), 1000);
}
