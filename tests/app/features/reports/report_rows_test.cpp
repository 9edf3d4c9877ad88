// The report's flat rows: a currency title only with two or more blocks, the gap from the second block on, and
// the row model's updates (an equal answer signals nothing, a changed row one dataChanged, a longer answer an
// insertion, never a reset) under Qt's model tester.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations.h"
#include "app/features/reports/presentation/report_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

reports::ReportData blocksOf(QList<Currency> currencies) {
    reports::ReportData d;
    for (Currency c : currencies) {
        reports::StatementBlock b;  // still one stand-in line a block
        b.currency = c;
        d.currencies.append(b);
    }
    return d;
}

TEST(ReportRows, TitlesAndGapsByBlockCount) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const auto kinds = [&](const reports::ReportData& d) {
        QList<ReportRow::Kind> out;
        for (const ReportRow& r : reportViewRows(d, PaymentsGrouping::month, *l10n)) out << r.kind;
        return out;
    };
    using K = ReportRow::Kind;
    EXPECT_EQ(kinds(blocksOf({Currency::iqd})), (QList<K>{K::line}));
    EXPECT_EQ(kinds(blocksOf({Currency::iqd, Currency::usd})), (QList<K>{K::currencyTitle, K::line, K::gap, K::currencyTitle, K::line}));
    EXPECT_EQ(reportViewRows(blocksOf({Currency::usd, Currency::iqd}), PaymentsGrouping::day, *l10n).at(0).text, QStringLiteral("US dollar"));
}

TEST(ReportRows, ModelUpdatesInPlace) {
    ReportRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const QList<ReportRow> rows{{ReportRow::Kind::line, QStringLiteral("a"), 0}, {ReportRow::Kind::gap, {}, 24},
                                {ReportRow::Kind::line, QStringLiteral("b"), 0}};
    model.setRows(rows);
    EXPECT_EQ(inserted.count(), 1);
    model.setRows(rows);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 1);

    QList<ReportRow> edited = rows;
    edited[2].text = QStringLiteral("c");
    model.setRows(edited);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);

    edited.append({ReportRow::Kind::line, QStringLiteral("d"), 0});
    model.setRows(edited);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.last()[1].toInt(), 3);
    model.setRows(rows.mid(0, 1));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.index(0).data(ReportRowsModel::TextRole).toString(), QStringLiteral("a"));
}

}  // namespace

namespace {

Money dinars(qint64 amount) { return Money(amount, Currency::iqd); }

reports::SummaryBlock summaryOf(qint64 pendingIn, qint64 pendingOut, qint64 given, qint64 got) {
    reports::SummaryBlock b;
    b.theyOweMe = dinars(5000);
    b.iOweThem = dinars(0);
    b.net = {BalanceDirection::iOweThem, dinars(3000)};
    b.pendingIn = dinars(pendingIn);
    b.pendingOut = dinars(pendingOut);
    b.flows = {dinars(1000), dinars(0), dinars(250), dinars(-400), {dinars(given), dinars(got)}};
    return b;
}

TEST(ReportRows, SummaryCard) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    using K = ReportRow::Kind;
    const auto rows = summaryRows(summaryOf(0, 700, 0, 500), *l10n);
    QList<K> kinds;
    for (const ReportRow& r : rows) kinds << r.kind;
    EXPECT_EQ(kinds, (QList<K>{K::headline, K::netAmount, K::amountLine, K::amountLine, K::waitingLine, K::divider, K::sectionTitle,
                               K::amountLine, K::amountLine, K::amountLine, K::amountLine, K::amountLine, K::amountLine}));
    EXPECT_TRUE(rows.first().cardFirst);
    EXPECT_TRUE(rows.last().cardLast);
    EXPECT_EQ(rows[0].text, QStringLiteral("Overall, you owe"));
    EXPECT_EQ(rows[1].tone, ReportTone::negative);
    EXPECT_EQ(rows[1].icon, ReportIcon::moneyOut);
    // A zero amount is muted without its icon, whatever the line asks for.
    EXPECT_EQ(rows[3].text, QStringLiteral("I owe"));
    EXPECT_EQ(rows[3].tone, ReportTone::muted);
    EXPECT_EQ(rows[3].icon, ReportIcon::none);
    EXPECT_EQ(rows[2].tone, ReportTone::positive);
    // The waiting line shows only the amount that is not zero.
    EXPECT_TRUE(rows[4].amountIn.isEmpty());
    EXPECT_FALSE(rows[4].amountOut.isEmpty());
    // Both discount lines, the zero one muted without icon.
    EXPECT_EQ(rows[11].icon, ReportIcon::none);
    EXPECT_EQ(rows[12].icon, ReportIcon::discount);
    // No amount carries a sign.
    for (const ReportRow& r : rows) EXPECT_FALSE(r.amount.contains(u'-')) << r.amount.toStdString();
    EXPECT_EQ(summaryRows(summaryOf(0, 0, 0, 0), *l10n).size(), 10);
}

TEST(ReportRows, StatusPillsInTheirFixedOrder) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::SummaryBlock b = summaryOf(0, 0, 0, 0);
    b.counts = {{DebtStatus::active, 2}, {DebtStatus::pending, 1}, {DebtStatus::rejected, 0}};
    const auto rows = summaryRows(b, *l10n);
    EXPECT_EQ(rows.last().kind, ReportRow::Kind::pills);
    EXPECT_EQ(rows.last().items, (QStringList{QStringLiteral("Pending · 1"), QStringLiteral("Active · 2")}));
    EXPECT_EQ(rows.at(rows.size() - 2).text, QStringLiteral("New debts by status"));
}

}  // namespace

namespace {

TEST(ReportRows, ByFriendCard) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::ByFriendBlock b;
    b.theyOweMe = dinars(900);
    b.iOweThem = dinars(0);
    b.net = {BalanceDirection::theyOweMe, dinars(900)};
    EXPECT_EQ(byFriendRows(b, *l10n).size(), 4);  // no people: the divider and the three totals

    PublicUser shop;
    shop.id = 5;
    shop.name = QStringLiteral("Baban Bakery");
    shop.accountType = AccountType::business;
    PublicUser gone = shop;
    gone.isDeleted = true;
    b.rows = {{shop, {BalanceDirection::settledUp, dinars(0)}, 1}, {gone, {BalanceDirection::iOweThem, dinars(-300)}, 3}};
    const auto rows = byFriendRows(b, *l10n);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].kind, ReportRow::Kind::personRow);
    EXPECT_EQ(rows[0].subtitle, QStringLiteral("You're all square · 1 debt"));
    EXPECT_EQ(rows[0].icon, ReportIcon::settled);
    EXPECT_EQ(rows[0].tone, ReportTone::muted);
    EXPECT_TRUE(rows[0].business);
    EXPECT_EQ(rows[1].kind, ReportRow::Kind::peopleDivider);
    EXPECT_FALSE(rows[2].business);  // a deleted account shows no mark
    EXPECT_EQ(rows[2].subtitle, QStringLiteral("You owe ") + QChar(0x2068) + QStringLiteral("Baban Bakery") + QChar(0x2069) +
                                    QStringLiteral(" · 3 debts"));
    EXPECT_FALSE(rows[2].amount.contains(u'-'));
    EXPECT_TRUE(rows.last().strong);
    EXPECT_EQ(rows.last().text, QStringLiteral("Net"));
    EXPECT_EQ(rows.last().icon, ReportIcon::moneyIn);
}

}  // namespace

namespace {

TEST(ReportRows, DuesDayTexts) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    PublicUser soran;
    soran.id = 106;
    soran.name = QStringLiteral("Soran");
    reports::DuesBlock b;
    b.receive = dinars(100);
    b.pay = dinars(0);
    const auto due = [&](qint64 days, reports::DueSide side, bool deleted = false) {
        reports::DueItem item;
        item.date = QDate(2026, 12, 20);
        item.days = days;
        item.debt.title = QStringLiteral("Rent");
        item.debt.deleted = deleted;
        item.friendUser = soran;
        item.direction = side;
        item.amount = dinars(100);
        return item;
    };
    b.items = {due(0, reports::DueSide::receive), due(1, reports::DueSide::pay), due(12, reports::DueSide::receive, true)};
    b.items[1].installment = std::pair<qint64, qint64>{2, 6};
    const auto upcoming = duesRows(b, false, *l10n);
    EXPECT_EQ(upcoming[0].trailing, QStringLiteral("Due today"));
    EXPECT_EQ(upcoming[2].trailing, QStringLiteral("Due tomorrow"));
    EXPECT_EQ(upcoming[4].trailing, QStringLiteral("Due in 12 days"));
    EXPECT_FALSE(upcoming[0].trailingBold);
    EXPECT_EQ(upcoming[2].icon, ReportIcon::moneyOut);
    EXPECT_EQ(upcoming[2].tone, ReportTone::negative);
    EXPECT_TRUE(upcoming[2].subtitle.endsWith(QStringLiteral("Installment 2 of 6")));
    EXPECT_TRUE(upcoming[4].subtitle.endsWith(QStringLiteral("Deleted")));
    const auto late = duesRows(b, true, *l10n);
    EXPECT_EQ(late[2].trailing, QStringLiteral("Overdue 1 day"));
    EXPECT_EQ(late[4].trailing, QStringLiteral("Overdue 12 days"));
    EXPECT_TRUE(late[4].trailingBold);
    EXPECT_EQ(late[4].trailingTone, ReportTone::overdue);
    EXPECT_EQ(late.last().text, QStringLiteral("To pay"));
    EXPECT_EQ(late.last().tone, ReportTone::muted);  // zero
}

}  // namespace
