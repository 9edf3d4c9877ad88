// The filter bar's decisions (sort label, chips and the queries they leave) and the filters sheet's selection.
#include "app/core/lists/filter_bar.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/widgets/date_pickers.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// Tests the model behind the filter bar and the one behind its sheet. The bar model turns a query
// and the groups into a sort label and chips, and reports each edit as a new query through a
// callback without adopting it, so successive edits all start from the query last set. The sheet
// model edits a selection that starts from the filters it is given, and hands it back through
// cleaned or applied. Pickers and sheets open through replaceable global functions, which the
// tests swap for fakes.
FilterGroup currencyGroup() {
    return {"currency", "Currency", {{"IQD", "Dinar", {}, {}}, {"USD", "Dollar", {}, {}}}, false, FilterKind::choice,
            {},         {}};
}
// The flag after the options is true here, so several values can be chosen together; the currency
// group has false and keeps one.
FilterGroup statusGroup() {
    return {"status", "Status", {{"active", "Active", {}, {}}, {"paid", "Paid", {}, {}}}, true, FilterKind::choice,
            {},       {}};
}
// A range spans two query keys: the group's id holds the lower bound and amount_max the upper. The
// last field names the key whose value gives the currency for parsing and formatting.
FilterGroup amountGroup() {
    return {"amount_min", "Amount", {}, false, FilterKind::amountRange, QString("amount_max"), QString("currency")};
}
FilterGroup dueGroup() { return {"due_from", "Due", {}, false, FilterKind::dateRange, QString("due_to"), {}}; }

// The order is part of the tests: toggle, editAmount and pickDates take these positions, 0
// currency, 1 status, 2 amount and 3 due, and the chips follow it too.
QList<FilterGroup> allGroups() { return {currencyGroup(), statusGroup(), amountGroup(), dueGroup()}; }

struct Bar {
    FilterBarModel model;
    QList<ListQuery> reported;
    explicit Bar(const ListQuery& query, QList<FilterGroup> groups = allGroups()) {
        model.setGroups(std::move(groups));
        model.setSorts({{"newest", "Newest", {}, {}}, {"amount", "Largest amount", {}, {}}}, QString("newest"));
        model.setQuery(query);
        // The callback holds this, so a Bar has to stay at the address where it was built.
        model.setOnChanged([this](const ListQuery& q) { reported << q; });
    }
    QStringList labels() const {
        QStringList out;
        for (const auto& c : model.chipList()) out << c.label;
        return out;
    }
};

// U+2066 and U+2069 are the left-to-right isolate and its closing mark. They keep a date such as
// 2026-03-01 in reading order inside right-to-left text.
const QString kIsolateStart = QString(QChar(0x2066));
const QString kIsolateEnd = QString(QChar(0x2069));

}  // namespace

TEST(FilterBar, WithoutSortsAndGroupsThereAreNoButtonsAndNoChips) {
    FilterBarModel bar;
    bar.setQuery(ListQuery("", std::nullopt, {{"status", {"active"}}}));
    EXPECT_FALSE(bar.showButtons());
    EXPECT_TRUE(bar.chipList().isEmpty());
    EXPECT_TRUE(bar.filtersActive());  // the query still filters; the bar just shows no chip for it
}

TEST(FilterBar, DefaultSortLabelsTheButtonAndChoosingItDiffersFromNoSort) {
    Bar bar{ListQuery()};
    EXPECT_EQ(bar.model.sortLabel(), "Newest");
    const QVariantList options = bar.model.sortOptions();
    EXPECT_TRUE(options.at(0).toMap().value("selected").toBool());
    EXPECT_FALSE(options.at(1).toMap().value("selected").toBool());

    bar.model.chooseSort("newest");
    ASSERT_EQ(bar.reported.size(), 1);
    EXPECT_EQ(bar.reported.last().sort(), QString("newest"));
    // Choosing the default sort writes it into the query, while the untouched query has none. The
    // button reads the same for both, but the two queries are not equal.
    EXPECT_FALSE(bar.reported.last() == ListQuery());

    Bar unknown{ListQuery("", QString("oldest"))};
    EXPECT_EQ(unknown.model.sortLabel(), "Sort");
}

TEST(FilterBar, ChipsInOrderWithDateAmountAndRawLabels) {
    // The search text and the sort give no chip. Both amount bounds join in one chip, where 1500
    // becomes $1,500.00, and a range with only its lower end reads as from.
    Bar bar{ListQuery("rent", QString("amount"),
                      {{"status", {"paid", "from-link"}},
                       {"currency", {"usd"}},
                       {"amount_min", {"12.50"}},
                       {"amount_max", {"1500"}},
                       {"due_from", {"2026-03-01"}}})};
    // Range chips first in group order, then each choice value in group order and set order.
    EXPECT_EQ(bar.labels(), (QStringList{
                                "Amount: $12.50 – $1,500.00", "Due: from " + kIsolateStart + "2026-03-01" + kIsolateEnd,
                                "usd",  // option values match exactly; the currency itself reads any case
                                "Paid",
                                "from-link",  // no option: the raw text
                            }));
    EXPECT_TRUE(bar.model.filtersActive());
}

TEST(FilterBar, RangeBoundsWithoutAKnownCurrencyShowUnchanged) {
    Bar noCurrency{ListQuery("", std::nullopt, {{"amount_max", {"1500"}}})};
    EXPECT_EQ(noCurrency.labels(), QStringList{"Amount: up to 1500"});
    // EUR is not among the currencies the amounts can be formatted in, so 7 stays as typed.
    Bar unknown{ListQuery("", std::nullopt, {{"currency", {"EUR"}}, {"amount_min", {"7"}}})};
    EXPECT_EQ(unknown.labels(), (QStringList{"Amount: from 7", "EUR"}));
    Bar badDate{ListQuery("", std::nullopt, {{"due_to", {"soon"}}})};
    EXPECT_EQ(badDate.labels(), QStringList{"Due: up to soon"});
}

TEST(FilterBar, RemovingChipsAndClearingAll) {
    const ListQuery query("rent", QString("amount"),
                          {{"status", {"paid", "active"}}, {"amount_min", {"1"}}, {"amount_max", {"9"}}});
    Bar bar{query};
    bar.model.removeChip(0);  // the amount range: both keys go
    ASSERT_EQ(bar.reported.size(), 1);
    EXPECT_FALSE(bar.reported[0].filter("amount_min"));
    EXPECT_FALSE(bar.reported[0].filter("amount_max"));
    EXPECT_EQ(bar.reported[0].filter("status"), (QStringList{"paid", "active"}));

    // The bar still holds the original query, since the callback only records. Its chips are again
    // the amount, Paid and Active, so index 1 is Paid and the amount bounds are back.
    bar.model.removeChip(1);  // "Paid": only that value
    EXPECT_EQ(bar.reported[1].filter("status"), QStringList{"active"});
    EXPECT_EQ(bar.reported[1].filter("amount_min"), QStringList{"1"});

    bar.model.clearAll();
    EXPECT_FALSE(bar.reported[2].hasFilters());
    EXPECT_EQ(bar.reported[2].search(), "rent");
    EXPECT_EQ(bar.reported[2].sort(), QString("amount"));

    bar.model.search("a+b");
    EXPECT_EQ(bar.reported[3].search(), "a+b");
    EXPECT_EQ(bar.reported[3].filters(), query.filters());
}

TEST(FiltersSheet, SingleChoiceReplacesMultiChoiceKeepsAndDeselectingEmpties) {
    FiltersSheetModel sheet(allGroups(), {});
    sheet.toggle(0, "IQD", true);
    sheet.toggle(0, "USD", true);
    EXPECT_EQ(sheet.selected("currency"), QStringList{"USD"});
    sheet.toggle(0, "USD", false);
    EXPECT_EQ(sheet.selected("currency"), QStringList{});

    sheet.toggle(1, "active", true);
    sheet.toggle(1, "paid", true);
    EXPECT_EQ(sheet.selected("status"), (QStringList{"active", "paid"}));
    sheet.toggle(1, "active", false);
    EXPECT_EQ(sheet.selected("status"), QStringList{"paid"});
}

TEST(FiltersSheet, AmountFieldsParsePerCurrencyAndCleaningDropsThemWithoutOne) {
    FiltersSheetModel sheet(allGroups(), {{"currency", {"USD"}}});
    // The second argument picks the bound: false for the lower, true for the upper. With dollars
    // 12.5 is stored with two decimals, and text that is no number stores nothing.
    sheet.editAmount(2, false, "12.5");
    EXPECT_EQ(sheet.selected("amount_min"), QStringList{"12.50"});
    sheet.editAmount(2, true, "abc");
    EXPECT_EQ(sheet.selected("amount_max"), QStringList{});

    sheet.toggle(0, "IQD", true);
    // The call returns the text for the field, with grouping, while the selection keeps the plain
    // number 1500.
    EXPECT_EQ(sheet.editAmount(2, true, "1,500"), "1,500");
    EXPECT_EQ(sheet.selected("amount_max"), QStringList{"1500"});

    auto keys = [](const ListQuery::Filters& f) {
        QStringList out;
        for (const auto& e : f) out << e.first;
        return out;
    };
    // Groups without a choice are listed too, with empty values, so status and both due keys
    // appear.
    EXPECT_EQ(keys(sheet.cleaned()),
              (QStringList{"currency", "status", "amount_min", "amount_max", "due_from", "due_to"}));

    sheet.toggle(0, "IQD", false);  // no currency: the bounds typed before are dropped
    EXPECT_EQ(keys(sheet.cleaned()), (QStringList{"currency", "status", "due_from", "due_to"}));

    FiltersSheetModel unknown(allGroups(), {{"currency", {"EUR"}}, {"amount_min", {"5"}}});
    // An unknown currency counts as none: the amount keys go, though the currency key itself
    // stays.
    EXPECT_FALSE(unknown.groupsView().at(2).hasCurrency);
    EXPECT_EQ(keys(unknown.cleaned()), (QStringList{"currency", "status", "due_from", "due_to"}));
}

TEST(FiltersSheet, OpensWithTheQueryValuesFormattedForInput) {
    FiltersSheetModel sheet(allGroups(),
                            {{"currency", {"iqd"}}, {"amount_min", {"1500000"}}, {"due_from", {"2026-02-01"}}});
    EXPECT_EQ(sheet.amountText("amount_min"), "1,500,000");
    EXPECT_EQ(sheet.amountText("amount_max"), "");
    const FilterGroupView due = sheet.groupsView().at(3);
    EXPECT_EQ(due.dateText, kIsolateStart + "2026-02-01" + kIsolateEnd);  // one date alone
    EXPECT_EQ(sheet.one(QString("due_to")), std::nullopt);
}

TEST(FiltersSheet, UntouchedApplyGivesAnUnequalQueryWithoutFilters) {
    Bar bar{ListQuery("x")};
    FiltersSheetModel sheet(bar.model.groups(), bar.model.query().filters());
    bar.model.applyFilters(sheet.applied());
    ASSERT_EQ(bar.reported.size(), 1);
    // Applying the untouched sheet writes empty entries for currency, status and the due dates.
    // Nothing is filtered, yet the query differs from one without those keys.
    EXPECT_FALSE(bar.reported[0] == ListQuery("x"));
    EXPECT_FALSE(bar.reported[0].hasFilters());
    EXPECT_EQ(bar.reported[0].filter("amount_min"), std::nullopt);  // no currency: no amount keys

    bar.model.applyFilters({});  // the sheet's "Clear all"
    EXPECT_TRUE(bar.reported[1].filters().empty());
    EXPECT_EQ(bar.reported[1].search(), "x");
}

TEST(FiltersSheet, DateRangeIsPickedAndStoredAsIsoDates) {
    std::optional<QVariantMap> opened;
    // Stands in for the date sheet: it notes the properties it was opened with and answers at once
    // with two fixed dates. It refers to the local opened, so it must be removed before the test
    // ends.
    setDateSheetOpener([&](QObject*, QUrl, QVariantMap props) -> QCoro::Task<QVariant> {
        opened = props;
        co_return QVariantMap{{"start", QDate(2026, 1, 5)}, {"end", QDate(2026, 2, 9)}};
    });
    FiltersSheetModel sheet(allGroups(), {{"due_from", {"2025-12-01"}}});
    testing_support::runCommand(sheet.pickDates(3));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->contains("initialStart"));  // one end alone: no starting range
    EXPECT_EQ(sheet.selected("due_from"), QStringList{"2026-01-05"});
    EXPECT_EQ(sheet.selected("due_to"), QStringList{"2026-02-09"});

    testing_support::runCommand(sheet.pickDates(3));
    EXPECT_EQ(opened->value("initialStart").toString(), "2026-01-05");
    sheet.clearDates(3);
    EXPECT_EQ(sheet.selected("due_from"), QStringList{});
    setDateSheetOpener({});
}

TEST(FiltersSheet, SpeaksTheLanguageOfTheBarThatOpensIt) {
    // Declared before the bar, which is given a pointer to it, so that it is destroyed after the
    // bar.
    L10nScope scope(AppLanguage::ckb, localizationsDelegatesFor(Numerals::western));
    Bar bar{ListQuery()};
    bar.model.setL10nScope(&scope);
    QStringList shown;
    setListSheetOpener([&shown](QObject*, QUrl, QVariantMap properties) -> QCoro::Task<QVariant> {
        if (auto* sheet = qobject_cast<FiltersSheetModel*>(properties.value("model").value<QObject*>())) {
            shown << sheet->title() << sheet->applyLabel() << sheet->clearLabel() << sheet->removeTooltip();
            for (const FilterGroupView& g : sheet->groupsView()) {
                if (g.kind == FilterGroupKind::DateRange) shown << g.dateText;
                if (g.kind == FilterGroupKind::AmountRange) shown << g.minLabel << g.maxLabel << g.needsCurrencyText;
            }
        }
        co_return QVariant();
    });
    bar.model.openFilters();
    drainEvents();
    setListSheetOpener(nullptr);
    const auto& ckb = *scope.catalog();
    // The expected texts come from the same catalog, so a changed translation does not break the
    // test. The amount group precedes the dates, which puts its three texts first.
    EXPECT_EQ(shown, (QStringList{ckb.frameTexts().filtersTitle(), ckb.frameTexts().filtersApply(),
                                  ckb.frameTexts().filtersClear(), ckb.frameTexts().filterRemove(),
                                  ckb.frameTexts().rangeMin(), ckb.frameTexts().rangeMax(),
                                  ckb.frameTexts().amountRangeNeedsCurrency(), ckb.frameTexts().rangeAnyTime()}));
}
