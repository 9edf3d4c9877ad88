// The debts list's rules as tables: links into the list, the query they make, the filter groups, the empty
// view, the card's amount and progress, the table's header sort and width rule, balances and the shared-debts
// section's visibility.
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/debts/qml/widgets/debt_list_card.h"
#include "app/core/debts/qml/widgets/debt_row.h"
#include "app/core/debts/qml/widgets/shared_debts_section.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/network/api_exception.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/emphasis.h"
#include "app/core/widgets/widget_rules_qml.h"
#include "app/features/debts/presentation/debts_filters.h"
#include "app/features/debts/presentation/desktop/desktop_debts_table.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <gtest/gtest.h>

namespace {

using F = ListQuery::Filters;

// The static keeps the catalog alive for the whole run, so the returned reference stays valid.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// Writes filters as "key=a,b" pairs in the order the container yields them. A key with an empty
// value list prints as "currency=", which keeps it distinct from a key that is absent.
QString text(const F& filters) {
    QStringList parts;
    for (const auto& [k, v] : filters) parts << k + u'=' + v.join(u',');
    return parts.join(u' ');
}

// A missing sort prints as "-". Trimming removes the space that is left when there are no filters,
// so an unfiltered query reads "q=rent sort=oldest".
QString text(const ListQuery& q) {
    return QStringLiteral("q=%1 sort=%2 %3").arg(q.search(), q.sort().value_or("-"), text(q.filters())).trimmed();
}

Friend friendOf(qint64 id, const QString& name) {
    Friend f;
    f.person.id = id;
    f.person.name = name;
    return f;
}

// QVariantMap sorts its keys, so "archived" would come first if the incoming map set the order.
// The expected text starts with currency, which shows that the link's own reading order decides. A
// friend that is not a number is dropped without affecting the other keys, an unknown status such
// as "x y" passes through as it is, and an empty name stays an empty string rather than becoming
// no name.
TEST(DebtsLink, ReadsFriendNameAndTheFiveLinkKeysInOrder) {
    struct Case {
        QVariantMap query;
        std::optional<qint64> friendId;
        std::optional<QString> name;
        QString filters;  // the link filters, "friend" included
    } cases[] = {
        {{{"friend", "12"}, {"name", "Neighbour"}}, 12, "Neighbour", "friend=12"},
        {{{"friend", "abc"}, {"status", "active"}}, std::nullopt, std::nullopt, "status=active"},
        {{{"archived", "true"}, {"status", "x y"}, {"overdue", "true"}, {"role", "lender"}, {"currency", "USD"}},
         std::nullopt,
         std::nullopt,
         "currency=USD role=lender status=x y overdue=true archived=true"},
        // Nothing else can be preset by a link.
        {{{"type", "open"}, {"sort", "oldest"}, {"q", "rent"}, {"amount_min", "5"}, {"has_missed", "true"}},
         std::nullopt,
         std::nullopt,
         ""},
        {{{"friend", "7"}, {"name", ""}}, 7, "", "friend=7"},
    };
    for (const Case& c : cases) {
        const DebtsLink link = DebtsLink::fromQuery(c.query);
        EXPECT_EQ(link.friendId, c.friendId);
        EXPECT_EQ(link.name, c.name);
        EXPECT_EQ(text(link.linkFilters()).toStdString(), c.filters.toStdString());
    }
}

// The friend filter appears once, with the id from friendId: 12 wins over the 3 in the filters,
// and role is kept.
TEST(DebtsLink, TheFriendIdReplacesAFriendFilterOfTheLink) {
    DebtsLink link;
    link.friendId = 12;
    link.filters = {{"friend", {"3"}}, {"role", {"lender"}}};
    EXPECT_EQ(text(link.linkFilters()), "friend=12 role=lender");
}

// The order of the keys does not matter, but the order of the values under a key does: role and
// friend swapped are the same, while "active, settled" and "settled, active" differ. A key present
// on one side only also makes the sets differ.
TEST(DebtsLink, SameFiltersComparesKeysAndValuesInTheirOrder) {
    struct Case {
        F a, b;
        bool same;
    } cases[] = {
        {{}, {}, true},
        {{{"role", {"lender"}}, {"friend", {"12"}}}, {{"friend", {"12"}}, {"role", {"lender"}}}, true},
        {{{"status", {"active", "settled"}}}, {{"status", {"settled", "active"}}}, false},
        {{{"role", {"lender"}}}, {{"status", {"lender"}}}, false},
        {{{"role", {"lender"}}}, {{"role", {"lender"}}, {"friend", {"1"}}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameFilters(c.a, c.b), c.same) << text(c.a).toStdString();
}

// Only the friend id and the filters count, so a new name for friend 12 does not reset the list.
// "friend=abc" yields no id and therefore equals the bare link.
TEST(DebtsLink, LiveInputsResetUnlessTheFriendAndFiltersAreTheSame) {
    const auto link = [](QVariantMap q) { return DebtsLink::fromQuery(q); };
    const DebtsLink twelve = link({{"friend", "12"}, {"name", "Neighbour"}});
    EXPECT_FALSE(linkChanged(twelve, link({{"friend", "12"}, {"name", "Other name"}})));
    EXPECT_TRUE(linkChanged(twelve, link({})));
    EXPECT_TRUE(linkChanged(twelve, link({{"friend", "13"}})));
    EXPECT_TRUE(linkChanged(link({{"status", "active"}}), link({{"status", "settled"}})));
    EXPECT_FALSE(linkChanged(link({}), link({{"friend", "abc"}})));
}

TEST(DebtsQuery, SanitiseAndLayingLinkFilters) {
    // The starting point for most cases. It is const, and withFilter returns a changed copy, so
    // the cases cannot affect one another.
    const ListQuery bounded(
        "rent", QStringLiteral("oldest"),
        {{"currency", {"IQD"}}, {"amount_min", {"5"}}, {"amount_max", {"9"}}, {"role", {"lender"}}});
    // Amount bounds make sense only within a single currency, so they are dropped with none or
    // with two. They are also dropped when a link swaps IQD for USD: there is still one currency,
    // but 5 and 9 were entered for the other. The last argument of withLinkFilters chooses between
    // laying the link over the present filters (false) and replacing them (true); search and sort
    // survive both, even with an empty link.
    struct Case {
        const char* what;
        ListQuery result;
        QString expected;
    } cases[] = {
        {"one currency keeps the bounds", sanitizeDebtsQuery(bounded), text(bounded)},
        {"no currency drops them", sanitizeDebtsQuery(bounded.withFilter("currency", {})),
         "q=rent sort=oldest currency= role=lender"},
        {"two currencies drop them", sanitizeDebtsQuery(bounded.withFilter("currency", {"IQD", "USD"})),
         "q=rent sort=oldest currency=IQD,USD role=lender"},
        {"first show lays the link over the list's filters",
         withLinkFilters(ListQuery("", std::nullopt, {{"role", {"lender"}}}), {{"status", {"active"}}}, false),
         "q= sort=- role=lender status=active"},
        {"a reset drops the list's filters but keeps search and sort",
         withLinkFilters(bounded, {{"friend", {"12"}}}, true), "q=rent sort=oldest friend=12"},
        {"the bare path's reset clears everything", withLinkFilters(bounded, {}, true), "q=rent sort=oldest"},
        {"a link changing the currency drops the bounds", withLinkFilters(bounded, {{"currency", {"USD"}}}, false),
         "q=rent sort=oldest currency=USD role=lender"},
        {"the same currency keeps them", withLinkFilters(bounded, {{"currency", {"IQD"}}}, false), text(bounded)},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.result).toStdString(), c.expected.toStdString()) << c.what;
}

// A sort or a filter key without values does not count as narrowing, since neither can hide a
// debt. A search text or a filter with a value does. Clearing therefore drops the search and the
// filters but leaves the sort.
TEST(DebtsQuery, EmptyViewChoiceAndItsClearAll) {
    EXPECT_FALSE(debtsQueryNarrowed(ListQuery()));
    EXPECT_FALSE(debtsQueryNarrowed(ListQuery("", QStringLiteral("oldest"), {{"status", {}}})));
    EXPECT_TRUE(debtsQueryNarrowed(ListQuery("rent")));
    EXPECT_TRUE(debtsQueryNarrowed(ListQuery("", std::nullopt, {{"currency", {"USD"}}})));
    EXPECT_EQ(text(clearedDebtsQuery(ListQuery("rent", QStringLiteral("oldest"), {{"role", {"lender"}}}))),
              "q= sort=oldest");
}

TEST(DebtsFilters, GroupsSortsAndFriendOptions) {
    DebtsLink link;
    link.friendId = 12;
    link.name = QStringLiteral("Neighbour");
    // Friend 12 comes from the link and is deliberately not among the loaded friends, so the
    // friend group has to add an option for it.
    const auto groups = debtFilterGroups(en(), AppTheme::light(), link, {friendOf(3, "Karwan"), friendOf(4, "Shilan")});
    QStringList keys;
    // A range group has two keys, one for each bound, which are joined here with a slash.
    for (const auto& g : groups) keys << g.keys().join(u'/');
    EXPECT_EQ(keys.join(u' '),
              "currency type role status overdue archived has_missed friend due_from/due_to "
              "amount_min/amount_max");
    // The indexes used below follow the order just checked, with 3 for status, 7 for friend, 8 for
    // the due dates and 9 for the amounts. Moving a group means changing them as well.
    EXPECT_TRUE(groups[3].multi);
    EXPECT_EQ(groups[9].kind, FilterKind::amountRange);
    // The amount range names the filter that supplies its currency, in line with the rule that
    // bounds need exactly one.
    EXPECT_EQ(groups[9].currencyKey, QStringLiteral("currency"));
    EXPECT_EQ(groups[8].kind, FilterKind::dateRange);
    QStringList types;
    for (const auto& o : groups[1].options) types << o.value + u':' + o.label;
    EXPECT_EQ(types.join(u' '), "one_time:One-time loan open:Open account installment:Installments");

    QStringList friends;
    for (const auto& o : groups[7].options) friends << o.value + u':' + o.label;
    // The link's friend comes first, under the name the link carried, followed by the loaded
    // friends in their given order.
    EXPECT_EQ(friends.join(u' '), "12:Neighbour 3:Karwan 4:Shilan");
    // A loaded friend is offered once, under their own name.
    EXPECT_EQ(friendFilterOptions(link, {friendOf(12, "Ari")}).size(), 1);
    EXPECT_EQ(friendFilterOptions(link, {friendOf(12, "Ari")})[0].label, "Ari");

    QStringList sorts;
    for (const auto& o : debtSortOptions(en())) sorts << o.value;
    // The table header's sorts, due_soon, amount_desc and amount_asc, are among these values.
    EXPECT_EQ(sorts.join(u' '), "newest oldest due_soon amount_desc amount_asc");
}

// Every amount differs, so a result shows which field it came from: principal $100.00, remaining
// $60.00, total lent $120.00 and repaid $40.00, all given in cents. The installments summary is
// cleared, so a test that needs one has to add it.
Debt debtWith(DebtType type, DebtStatus status) {
    Debt d = debts_test::demoDebt("d1", 1, status);
    d.type = type;
    d.currency = Currency::usd;
    d.principal = Money(10000, Currency::usd);
    d.balance.remaining = Money(6000, Currency::usd);
    d.balance.totalLent = Money(12000, Currency::usd);
    d.balance.totalRepaid = Money(4000, Currency::usd);
    d.balance.direction = BalanceDirection::theyOweMe;
    d.installmentsSummary.reset();
    return d;
}

// An active debt shows what remains, and only a one-time loan marks it as "left". An open account
// that is settled up shows nothing, although its remaining amount is still set. The other statuses
// tested show the principal; without one, a settled debt falls back to the total lent, while a
// pending or deleted debt shows no amount.
TEST(DebtCard, AmountByStatusAndType) {
    Debt squareOpen = debtWith(DebtType::open, DebtStatus::active);
    squareOpen.balance.direction = BalanceDirection::settledUp;
    Debt pendingNoPrincipal = debtWith(DebtType::oneTime, DebtStatus::pending);
    pendingNoPrincipal.principal.reset();
    Debt settledNoPrincipal = debtWith(DebtType::open, DebtStatus::settled);
    settledNoPrincipal.principal.reset();
    struct Case {
        const char* what;
        Debt debt;
        // Empty when the card shows no amount at all, which is different from an amount of zero.
        std::optional<DebtCardAmount> amount;
    } cases[] = {
        {"active one-time: remaining, left", debtWith(DebtType::oneTime, DebtStatus::active),
         DebtCardAmount{Money(6000, Currency::usd), true}},
        {"active open: remaining", debtWith(DebtType::open, DebtStatus::active),
         DebtCardAmount{Money(6000, Currency::usd), false}},
        {"active open settled up: none", squareOpen, std::nullopt},
        {"pending: principal", debtWith(DebtType::installment, DebtStatus::pending),
         DebtCardAmount{Money(10000, Currency::usd), false}},
        {"pending without principal: none", pendingNoPrincipal, std::nullopt},
        {"settled: principal", debtWith(DebtType::oneTime, DebtStatus::settled),
         DebtCardAmount{Money(10000, Currency::usd), false}},
        {"settled without principal: total lent", settledNoPrincipal,
         DebtCardAmount{Money(12000, Currency::usd), false}},
        {"rejected: principal", debtWith(DebtType::oneTime, DebtStatus::rejected),
         DebtCardAmount{Money(10000, Currency::usd), false}},
        {"deleted without principal: none",
         [] {
             // The lambda is called on the spot, so the debt can be altered inside the table's
             // initializer.
             Debt d = debtWith(DebtType::open, DebtStatus::deleted);
             d.principal.reset();
             return d;
         }(),
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(debtCardAmount(c.debt), c.amount) << c.what;
}

// The bar and the caption are worked out separately. The plan has 3 of 12 installments paid, which
// would be 0.25, yet the bar is at 0.4, the repaid share of 4000 out of 10000; only the caption
// uses the counts. A settled debt has a full bar whatever was repaid, so its caption can still
// read $40.00 of $100.00. Without a principal, a settled open account is measured against the
// $120.00 lent.
TEST(DebtCard, ProgressByStatusAndType) {
    Debt plan = debtWith(DebtType::installment, DebtStatus::active);
    // debtWith cleared the summary, so one has to exist before its counts can be set.
    plan.installmentsSummary = InstallmentsSummary{};
    plan.installmentsSummary->paidCount = 3;
    plan.installmentsSummary->totalCount = 12;
    struct Case {
        const char* what;
        Debt debt;
        std::optional<double> value;
        QString caption;
    } cases[] = {
        {"active one-time: repaid share", debtWith(DebtType::oneTime, DebtStatus::active), 0.4,
         "$40.00 of $100.00 paid"},
        {"settled: full", debtWith(DebtType::oneTime, DebtStatus::settled), 1.0, "$40.00 of $100.00 paid"},
        {"installments with a summary: counts", plan, 0.4, "3 of 12 installments paid"},
        {"active open: none", debtWith(DebtType::open, DebtStatus::active), std::nullopt, ""},
        {"settled open: full, caption of total lent",
         [] {
             Debt d = debtWith(DebtType::open, DebtStatus::settled);
             d.principal.reset();
             return d;
         }(),
         1.0, "$40.00 of $120.00 paid"},
        {"pending: never", debtWith(DebtType::oneTime, DebtStatus::pending), std::nullopt, ""},
        {"cancelled: never", debtWith(DebtType::oneTime, DebtStatus::cancelled), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto p = debtCardProgress(en(), c.debt);
        // Stops the test on a mismatch, because the lines below dereference both optionals. When
        // both are empty there is nothing more to compare.
        ASSERT_EQ(p.has_value(), c.value.has_value()) << c.what;
        if (!p) continue;
        EXPECT_DOUBLE_EQ(p->value, *c.value) << c.what;
        EXPECT_EQ(p->caption.toStdString(), c.caption.toStdString()) << c.what;
    }
}

// The row values computed together are the roles one by one, for debts of every status and type.
TEST(DebtCard, RowValuesAtOnceAreTheRolesOneByOne) {
    Debt overdue = debtWith(DebtType::installment, DebtStatus::active);
    overdue.isOverdue = true;
    // A fixed date in the past keeps the debt overdue on whatever day the test runs.
    overdue.nextDueDate = QDate(2020, 1, 1);
    for (const Debt& debt :
         {debtWith(DebtType::oneTime, DebtStatus::active), debtWith(DebtType::open, DebtStatus::settled),
          debtWith(DebtType::installment, DebtStatus::pending), overdue}) {
        const QHash<int, QVariant> values = debtRowValues(en(), debt);
        // Equal sizes rule out a value stored under a role that is not declared, which the loop
        // over the declared roles would not notice.
        EXPECT_EQ(values.size(), debtRowRoles().size());
        for (int role : debtRowRoles().keys()) {
            if (role == DebtRecordRole) continue;  // a copy of the record
            EXPECT_EQ(values.value(role), debtRowData(en(), debt, role)) << debtRowRoles().value(role).toStdString();
        }
    }
    // Checks a few values against literals as well, since the comparison above would also pass if
    // both ways gave the same wrong answer.
    const QHash<int, QVariant> active = debtRowValues(en(), debtWith(DebtType::oneTime, DebtStatus::active));
    EXPECT_EQ(active.value(CardTypeRole).toString().toStdString(), "oneTime");
    EXPECT_TRUE(active.value(HasAmountRole).toBool());
    EXPECT_TRUE(active.value(AmountLeftRole).toBool());
    EXPECT_EQ(active.value(CaptionRole).toString().toStdString(), "$40.00 of $100.00 paid");
}

// Amount starts with the largest first and then flips between the two directions; coming from
// another sort, such as due_soon, it starts again at amount_desc. Due has a single direction.
// Title and status cannot be sorted, so a tap on them gives no sort, even while another is active.
TEST(DebtsTable, HeaderSortAndTableWidth) {
    using C = DebtsColumn;
    struct Case {
        C column;
        std::optional<QString> current;
        std::optional<QString> next;
    } cases[] = {
        {C::amount, std::nullopt, "amount_desc"}, {C::amount, "amount_desc", "amount_asc"},
        {C::amount, "amount_asc", "amount_desc"}, {C::amount, "due_soon", "amount_desc"},
        {C::due, "amount_desc", "due_soon"},      {C::due, std::nullopt, "due_soon"},
        {C::title, "amount_desc", std::nullopt},  {C::status, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sortAfterHeaderTap(c.column, c.current), c.next);
    int flex = 0;
    // Packs the column widths into one number, a digit per column in display order: 3, then 34,
    // then 342, up to 3423332. This works only while each width is a single digit.
    for (C c : kDebtsColumns) flex = flex * 10 + flexOf(c);
    EXPECT_EQ(flex, 3423332);
    // The width limit includes 820 itself. When the first argument is false, no width turns the
    // table on, not even 1400.
    EXPECT_FALSE(debtsTableMode(true, 819));
    EXPECT_TRUE(debtsTableMode(true, 820));
    EXPECT_FALSE(debtsTableMode(false, 1400));
}

// The amounts are wrapped in U+2066 and U+2069, which keep them left to right inside right-to-left
// text. An open account without a principal gives an empty string, so the dash in the label is not
// part of the value. A settled debt keeps its remaining amount but loses the direction colour, and
// it is the only case here with a status kind.
TEST(DebtsTable, RowCellsByStatusAndType) {
    Debt open = debtWith(DebtType::open, DebtStatus::active);
    open.principal.reset();
    Debt owing = debtWith(DebtType::installment, DebtStatus::active);
    owing.balance.direction = BalanceDirection::iOweThem;
    struct Case {
        const char* what;
        Debt debt;
        const char* type;
        const char* principal;
        const char* remaining;
        // Not compared with a role; it only selects the colour expected below, and an empty string
        // stands for the neutral one.
        const char* direction;
        const char* kind;
    } cases[] = {
        {"active one-time owed to me", debtWith(DebtType::oneTime, DebtStatus::active), "oneTime",
         "\u2066$100.00\u2069", "\u2066$60.00\u2069", "theyOweMe", ""},
        {"open without principal: dash", open, "open", "", "\u2066$60.00\u2069", "theyOweMe", ""},
        {"installments the user owes", owing, "installment", "\u2066$100.00\u2069", "\u2066$60.00\u2069", "iOweThem",
         ""},
        {"settled: no direction colour", debtWith(DebtType::oneTime, DebtStatus::settled), "oneTime",
         "\u2066$100.00\u2069", "\u2066$60.00\u2069", "", "settled"},
    };
    for (const Case& c : cases) {
        // A role without a value also converts to an empty string, so the empty expectations
        // accept either.
        const auto cell = [&](int role) { return debtTableRowData(en(), c.debt, role).toString().toStdString(); };
        EXPECT_EQ(cell(TableTypeRole), c.type) << c.what;
        EXPECT_EQ(cell(TablePrincipalTextRole), c.principal) << c.what;
        EXPECT_EQ(cell(TableRemainingTextRole), c.remaining) << c.what;
        // The colour role takes no theme argument, so the expected colour is read from the
        // controller's current theme.
        const ThemeData theme = ThemeController::instance().current();
        const std::string direction = c.direction;
        const QColor colour = direction == "theyOweMe"  ? theme.colors.positive
                              : direction == "iOweThem" ? theme.colors.negative
                                                        : theme.scheme.onSurface;
        EXPECT_EQ(debtTableRowData(en(), c.debt, DirectionColorRole).value<QColor>(), colour) << c.what;
        EXPECT_EQ(cell(TableStatusKindRole), c.kind) << c.what;
        // The table's data also answers the card's roles, so a table row can use both sets.
        EXPECT_EQ(cell(DebtIdRole), "d1") << c.what << ": the card's roles come through";
    }
    // QML delegates bind to these names as text, so renaming one would break them without a
    // compile error.
    EXPECT_EQ(debtTableRoles().value(TableStatusKindRole), "statusKind");
    EXPECT_EQ(debtTableRoles().value(TitleRole), "title");
}

// The typed row delegates bind to carries every role under the role's own name, for card and table rows (a
// field left out or filled from the wrong role would show a blank or another value).
TEST(DebtsTable, TypedRowIsEveryRoleByName) {
    // Sets the days until deletion and a due date, fields the other two debts leave as debtWith
    // made them, so those roles are compared with real values too.
    Debt deleting = debtWith(DebtType::installment, DebtStatus::active);
    deleting.otherParty.deletionDaysLeft = 3;
    deleting.nextDueDate = QDate(2020, 1, 1);
    const QMetaObject& meta = DebtRow::staticMetaObject;
    for (const Debt& debt :
         {debtWith(DebtType::oneTime, DebtStatus::active), debtWith(DebtType::open, DebtStatus::settled), deleting}) {
        const QHash<int, QVariant> values = debtTableRowValues(en(), debt);
        const DebtRow row = values.value(EntryRole).value<DebtRow>();
        // value<DebtRow>() returns a default row when the variant holds another type, and an empty
        // id would give that away.
        EXPECT_FALSE(row.debtId().isEmpty());
        const QHash<int, QByteArray> roles = debtTableRoles();
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            // Neither the record nor the row itself is a property of the row, so there is nothing
            // to look up for them.
            if (it.key() == DebtRecordRole || it.key() == EntryRole) continue;
            const int index = meta.indexOfProperty(it.value().constData());
            // indexOfProperty returns -1 when the row has no property with the role's name. The
            // test stops there, because the read that follows needs a valid index.
            ASSERT_GE(index, 0) << it.value().toStdString();
            // The row is a gadget, not a QObject, so its properties are read through the
            // meta-object and a pointer to the value.
            const QVariant shown = meta.property(index).readOnGadget(&row);
            const QVariant role = values.value(it.key());
            EXPECT_TRUE(shown == role) << it.value().toStdString();
        }
    }
    // A card's row (no table roles) takes the card's values and leaves the table's empty.
    const DebtRow card = debtRowValues(en(), deleting).value(EntryRole).value<DebtRow>();
    // The day count comes from the other party's record and is filled for cards too, whereas the
    // initials belong to the table.
    EXPECT_EQ(card.deletionDays(), 3);
    EXPECT_TRUE(card.initials().isEmpty());
}

// The net is signed and the direction is set independently, so callers must pass a pair that
// agrees, such as -2500 with iOweThem.
CurrencyBalance balance(Currency currency, qint64 net, BalanceDirection direction) {
    CurrencyBalance b;
    b.currency = currency;
    b.net = Money(net, currency);
    b.direction = direction;
    return b;
}

TEST(Balances, LinesSkipSettledCardsShowEveryCurrency) {
    // IQD is listed twice on purpose: each entry gets its own card, and entries are not merged by
    // currency.
    const QList<CurrencyBalance> balances{balance(Currency::iqd, 0, BalanceDirection::settledUp),
                                          balance(Currency::usd, -2500, BalanceDirection::iOweThem),
                                          balance(Currency::iqd, 75000, BalanceDirection::theyOweMe)};
    const auto lines = balanceLines(en(), QStringLiteral("ئاری"), balances);
    ASSERT_EQ(lines.size(), 2);
    const EmphasisParts owe = splitEmphasis(lines[0].sentence);
    EXPECT_EQ(lines[0].direction, BalanceDirection::iOweThem);
    // The name sits between U+2068 and U+2069, which isolate it so that a right-to-left name does
    // not reorder the English words around it.
    EXPECT_EQ(owe.before.toStdString(), QStringLiteral("You owe \u2068ئاری\u2069 ").toStdString());
    // The sentence already says who owes, so the amount loses its sign: -2500 cents is shown as
    // 25.00.
    EXPECT_EQ(lines[0].amount.contains(u'-'), false);
    EXPECT_TRUE(lines[0].amount.contains(QStringLiteral("25.00")));
    // The marker holds the place where the amount goes, and splitEmphasis cuts the sentence there.
    EXPECT_TRUE(lines[1].sentence.endsWith(QStringLiteral(" owes you ") + QChar(kEmphasisMarker)));

    const auto cards = friendBalanceCards(en(), QStringLiteral("Ari"), balances);
    // Cards keep the settled entry that the lines left out. Their sentences carry no marker,
    // because the amount is a separate field.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].sentence, "You're all square");
    EXPECT_EQ(cards[0].currency, "IQD");
    EXPECT_EQ(cards[1].sentence, QStringLiteral("You owe \u2068Ari\u2069"));
    // The card's net is positive as well; only the sentence tells the direction.
    EXPECT_EQ(cards[1].net, Money(2500, Currency::usd));
    EXPECT_EQ(cards[2].sentence, QStringLiteral("\u2068Ari\u2069 owes you"));
    EXPECT_TRUE(balanceLines(en(), "Ari", {}).isEmpty());
    EXPECT_TRUE(friendBalanceCards(en(), "Ari", {}).isEmpty());
}

// The words a balance line brings are those the kit's emphasised text would place for the sentence in the
// catalog's direction (right to left in Kurdish and Arabic, where a Latin name keeps its own order), with the
// sentence screen readers hear.
TEST(Balances, LinesBringTheWordsTheKitsFlowPlaces) {
    const QList<CurrencyBalance> balances{balance(Currency::usd, -2500, BalanceDirection::iOweThem),
                                          balance(Currency::iqd, 75000, BalanceDirection::theyOweMe)};
    const WidgetRulesQml rules;
    const struct {
        const char16_t* language;
        bool rightToLeft;
    } languages[] = {{u"en", false}, {u"ckb", true}, {u"ar", true}};
    // Guards the test itself: if both directions always gave the same words, the comparisons below
    // would pass even for a view that ignored the direction.
    int placedByDirection = 0;  // lines whose words the other direction would place otherwise
    // Three languages, two names and two balances make twelve lines, with left-to-right and
    // right-to-left names in catalogs of both directions.
    for (const auto& language : languages)
        for (const QString name : {QStringLiteral("Ari Karim"), QStringLiteral("ئاری")}) {
            const auto l10n = lookupAppLocalizations(language.language);
            const QList<BalanceLineView> view = balanceLinesView(*l10n, AppTheme::light(), name, balances);
            ASSERT_EQ(view.size(), 2);
            for (const BalanceLineView& line : view) {
                const QString sentence = line.sentence;
                const QString amount = line.amount;
                const QString context = QString::fromUtf16(language.language) + " " + name + ": " + sentence;
                QString spoken;
                // The spoken text is the kit's runs joined in order, so it has the amount in place
                // of the marker.
                for (const EmphasisRunView& run : rules.emphasisRuns(sentence, amount)) spoken += run.text;
                EXPECT_EQ(line.spoken, spoken) << context.toStdString();
                EXPECT_TRUE(spoken.contains(amount)) << context.toStdString();

                // The expected words come from the kit's own rules with the catalog's direction,
                // so a change in those rules moves both sides together.
                const QList<EmphasisWordView> expected =
                    rules.emphasisWords(sentence, amount, {}, language.rightToLeft);
                // Lays the same line out the other way round and counts it if the result differs.
                if (expected != rules.emphasisWords(sentence, amount, {}, !language.rightToLeft)) ++placedByDirection;
                EXPECT_EQ(line.wordCount(), line.words.size()) << context.toStdString();
                EXPECT_EQ(line.words, expected) << context.toStdString();
            }
        }
    EXPECT_GT(placedByDirection, 0) << "no line where the direction decides the words";
}

// The section disappears when the person is gone, even for a friend with five debts loaded, and
// for a non-friend without debts; a friend without debts still sees an empty section. Any part can
// fail alone: a 500 on the summary removes only the balances and a failed debts request only the
// cards. While a non-friend's data loads, the section already shows, with a placeholder for the
// balances.
TEST(SharedDebts, Visibility) {
    using V = SharedDebtsView;
    using S = fw::AsyncValue<FriendSummary>;
    using D = fw::AsyncValue<ApiResponse<QList<Debt>>>;
    FriendSummary none;
    FriendSummary twelve;
    // The count shown is the summary's total, so twelve shared debts give 12 although only five
    // are loaded. A summary without that key counts as 0.
    twelve.debts.insert("total", 12);
    // Both errors are ApiExceptions; the status and code are what separate a missing person from
    // an ordinary failure.
    const auto gone = std::make_exception_ptr(ApiException(404, QStringLiteral("USER_NOT_FOUND")));
    const auto other = std::make_exception_ptr(ApiException(500, QStringLiteral("SERVER_ERROR")));
    // Five copies of one debt are enough, since the view holds a count and states but no rows.
    const D five = D::data(ApiResponse<QList<Debt>>{QList<Debt>(5, debts_test::demoDebt("x")), {}, {}, {}});
    const D empty = D::data(ApiResponse<QList<Debt>>{});
    struct Case {
        const char* what;
        S summary;
        D debts;
        bool isFriend;
        V view;
    } cases[] = {
        {"a friend with no debts", S::data(none), empty, true, {true, 0, V::Balances::cards, V::Debts::empty}},
        {"a non-friend with no debts", S::data(none), empty, false, {}},
        {"a non-friend while loading",
         S::loading(),
         D::loading(),
         false,
         {true, 0, V::Balances::placeholder, V::Debts::none}},
        {"twelve shared, five loaded", S::data(twelve), five, false, {true, 12, V::Balances::cards, V::Debts::cards}},
        {"the person is gone", S::error(gone), five, true, {}},
        {"another summary failure", S::error(other), five, false, {true, 0, V::Balances::none, V::Debts::cards}},
        {"failed first debts", S::data(twelve), D::error(other), true, {true, 12, V::Balances::cards, V::Debts::none}},
    };
    for (const Case& c : cases) EXPECT_EQ(sharedDebtsView(c.summary, c.debts, c.isFriend), c.view) << c.what;
}

}  // namespace
