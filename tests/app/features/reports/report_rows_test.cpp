// The report's flat rows: a currency title only with two or more blocks, the gap from the second block on, each
// block view's rows by rule, and the row model's updates (an equal answer signals nothing, a changed row one
// dataChanged, a longer answer an insertion, never a reset) under Qt's model tester.
#include "app/features/reports/presentation/report_rows.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/numerals.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Makes one block per listed currency, in the listed order, so a test picks both the number of
// blocks and which currency leads. The totals are zero in the block's own currency.
reports::ReportData blocksOf(QList<Currency> currencies) {
    reports::ReportData d;
    d.type = ReportType::upcoming;
    for (Currency c : currencies) {
        reports::DuesBlock b;  // no items: the divider and the two totals
        b.currency = c;
        b.receive = Money(0, c);
        b.pay = Money(0, c);
        d.currencies.append(b);
    }
    return d;
}

// Checks the layout around the blocks by comparing lists of row kinds, then reads two fields at
// fixed positions.
TEST(ReportRows, TitlesAndGapsByBlockCount) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    // Reduces the rows to their kinds so that a whole layout compares as one list. The grouping
    // passed in has no bearing on an upcoming report's expected layout here.
    const auto kinds = [&](const reports::ReportData& d) {
        QList<ReportRow::Kind> out;
        for (const ReportRow& r : reportViewRows(d, PaymentsGrouping::month, *l10n)) out << r.kind;
        return out;
    };
    using K = ReportRow::Kind;
    // The rows of one block without items. The expected lists below are built from it, so a change
    // to the dues layout needs an edit in this one place.
    const QList<K> dues{K::divider, K::amountLine, K::amountLine};
    EXPECT_EQ(kinds(blocksOf({Currency::iqd})), dues);
    // Two blocks give nine rows: a title and three dues rows, the gap, then a title and three dues
    // rows again. With a single block the title is left out as well as the gap.
    EXPECT_EQ(kinds(blocksOf({Currency::iqd, Currency::usd})),
              (QList<K>{K::currencyTitle} + dues + QList<K>{K::gap, K::currencyTitle} + dues));
    // The dollar block comes first this time, so the title at row 0 has to follow the order of the
    // blocks. Rows 1 to 3 are its dues rows, which puts the gap at row 4.
    const auto rows = reportViewRows(blocksOf({Currency::usd, Currency::iqd}), PaymentsGrouping::day, *l10n);
    EXPECT_EQ(rows.at(0).text, QStringLiteral("US dollar"));
    EXPECT_EQ(rows.at(4).height, 24);
}

// The steps build on each other: the spies are not cleared between calls, so each expected count
// includes the signals of the earlier steps. Moving or adding a setRows call shifts the later
// counts.
TEST(ReportRows, ModelUpdatesInPlace) {
    ReportRowsModel model;
    // In Fatal mode the tester aborts the run when a signal and the model's state disagree, for
    // instance when rows are announced as inserted but rowCount does not grow to match.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Read once at the very end, so it covers every setRows call of the test.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The three values are the kind, the text and the height. The rows differ in both kind and
    // text, so a mix-up of positions would show.
    const QList<ReportRow> rows{{ReportRow::Kind::line, QStringLiteral("a"), 0},
                                {ReportRow::Kind::gap, {}, 24},
                                {ReportRow::Kind::line, QStringLiteral("b"), 0}};
    // Going from an empty model to three rows is a single insertion, not one per row.
    model.setRows(rows);
    EXPECT_EQ(inserted.count(), 1);
    // The same list again: the insertion count stays at 1 and no dataChanged is sent, so a view
    // has nothing to redraw.
    model.setRows(rows);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 1);

    QList<ReportRow> edited = rows;
    // Only the text of the last row differs; the kind, and with it the piece that draws the row,
    // stays the same. That is what lets the model answer with dataChanged.
    edited[2].text = QStringLiteral("c");
    model.setRows(edited);
    ASSERT_EQ(changed.count(), 1);
    // The first two arguments of dataChanged are the top-left and bottom-right index. Both must be
    // row 2, so the two untouched rows are not reported as changed.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);

    // The first three rows equal what the model holds, so only the new tail may be announced.
    edited.append({ReportRow::Kind::line, QStringLiteral("d"), 0});
    model.setRows(edited);
    EXPECT_EQ(inserted.count(), 2);
    // Arguments of rowsInserted are the parent, the first row and the last row. The new row is the
    // fourth, so the first inserted row is 3.
    EXPECT_EQ(inserted.last()[1].toInt(), 3);
    // From four rows to one: rows 1 to 3 go in a single removal, while row 0 stays and still reads
    // "a" below.
    model.setRows(rows.mid(0, 1));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.index(0).data(ReportRowsModel::TextRole).toString(), QStringLiteral("a"));
}

// A view that picks a row's delegate by its piece when it makes the row, as the report list does: it learns of
// new pieces only through insertions and resets.
struct PieceView {
    // One piece name for each model row, kept up to date by the signals alone. If the model
    // changes a row's piece without an insertion or a reset, this list goes stale and differs from
    // the model.
    QStringList pieces;
    // Attach it while the model is still empty, because rows already present are not read. The
    // connections capture this and have no receiver object to end them, so the view must stay at
    // its address and must not be destroyed before the last change of the model.
    explicit PieceView(QAbstractItemModel& m) {
        const auto pieceAt = [&m](int row) { return m.index(row, 0).data(ReportRowsModel::PieceRole).toString(); };
        // There is deliberately no slot for dataChanged here: a delegate already made for a row
        // would not be swapped by that signal.
        QObject::connect(&m, &QAbstractItemModel::rowsInserted,
                         [this, pieceAt](const QModelIndex&, int first, int last) {
                             // Going upwards keeps each piece at its own row. With first 2 and
                             // last 3, row 2 is put in place before row 3, so the later insert
                             // lands right behind it.
                             for (int i = first; i <= last; ++i) pieces.insert(i, pieceAt(i));
                         });
        // Both ends of the range are included, hence the + 1: rows 4 to 6 are three pieces.
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) { pieces.remove(first, last - first + 1); });
        // After a reset no earlier position can be relied on, so the list is emptied and read
        // again from row 0.
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this, &m, pieceAt] {
            pieces.clear();
            for (int i = 0; i < m.rowCount(); ++i) pieces << pieceAt(i);
        });
    }
};

// Replays the model's signals through a PieceView and compares the result with what the model
// reports afterwards. The two differ if a row gets another piece through dataChanged alone.
TEST(ReportRows, ARowWhosePieceChangesIsMadeAgain) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const auto person = [](qint64 id, const char* name) {
        PublicUser p;
        p.id = id;
        p.name = QString::fromLatin1(name);
        return p;
    };
    // The net and the two totals are fixed at 100 and 0 and do not follow from the rows passed in.
    // That is enough here, because the test compares pieces and not amounts.
    const auto block = [](Currency c, QList<reports::FriendRow> rows) {
        reports::ByFriendBlock b;
        b.currency = c;
        // The list was taken by value, so it can be moved into the block without touching the
        // caller's copy.
        b.rows = std::move(rows);
        b.net = {BalanceDirection::theyOweMe, Money(100, c)};
        b.theyOweMe = Money(100, c);
        b.iOweThem = Money(0, c);
        return b;
    };
    // The two people have different directions and debt counts, and Soran appears in both blocks
    // below.
    const reports::FriendRow aram{person(101, "Aram"), {BalanceDirection::theyOweMe, Money(100, Currency::iqd)}, 1};
    const reports::FriendRow soran{person(106, "Soran"), {BalanceDirection::iOweThem, Money(50, Currency::usd)}, 2};
    reports::ReportData everyone;
    everyone.type = ReportType::byFriend;
    // Two blocks bring currency titles with them; oneFriend has a single block and so no title.
    // Row 0 therefore switches between a title and a person's row, which are different pieces.
    everyone.currencies = {block(Currency::iqd, {aram, soran}), block(Currency::usd, {soran})};
    reports::ReportData oneFriend = everyone;
    oneFriend.currencies = {block(Currency::iqd, {aram})};

    ReportRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Made before the first setRows, so that it sees the first rows arrive as an insertion.
    PieceView view(model);
    // Reads the pieces afresh from the model. It is the reference that the list built from signals
    // is held against.
    const auto modelPieces = [&] {
        QStringList out;
        for (int i = 0; i < model.rowCount(); ++i) out << model.index(i).data(ReportRowsModel::PieceRole).toString();
        return out;
    };
    // Filtered to one person and back: the currency title goes, the person's row moves up over the titles.
    for (const reports::ReportData* data : {&everyone, &oneFriend, &everyone}) {
        // The three rounds cover the first fill, the shrink to one block and the growth back to
        // two. The comparison runs after each, so a failure points to the step that broke it.
        model.setRows(reportViewRows(*data, PaymentsGrouping::month, *l10n));
        EXPECT_EQ(view.pieces, modelPieces());
    }
    // A tile row and a person row are different pieces of one kind.
    QList<ReportRow> rows{{ReportRow::Kind::entryRow, QStringLiteral("a"), 0}};
    // Also replaces the long list of the last round by a single person row, so the view has to
    // follow a large removal too.
    model.setRows(rows);
    // The kind stays entryRow and the text stays "a"; the tile type alone turns the person's row
    // into a tile row. A model that compared kinds only would send dataChanged and leave the old
    // piece in the view.
    rows[0].tileType = QStringLiteral("installment");
    model.setRows(rows);
    EXPECT_EQ(view.pieces, modelPieces());
    // A fixed name beside the comparison above, which would also pass if the view and the model
    // agreed on a wrong piece.
    EXPECT_EQ(view.pieces, QStringList{QStringLiteral("tileRow")});
}

// Tones reach QML as the current theme's colours, from the one map; a change of theme re-colours every row.
TEST(ReportRows, ModelColoursFollowTheTheme) {
    // The controller is one instance for the whole process, so the theme set here is visible
    // outside this test. That is why the earlier setting is saved and put back at the end.
    ThemeController& theme = ThemeController::instance();
    const bool wasDark = theme.isDark();
    // Starts from light whatever the earlier setting was, so that the later switch to dark is a
    // real change.
    theme.setDark(false, false);
    ReportRowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The row's main tone and its trailing tone differ on purpose, so that a mix-up of the two
    // colour roles is seen.
    ReportRow negative{ReportRow::Kind::amountLine, QStringLiteral("a"), 0};
    negative.tone = ReportTone::negative;
    negative.trailingTone = ReportTone::overdue;
    ReportRow cells{ReportRow::Kind::cells};
    // The row itself is given no money. USD is named only in the cell, and CurrencyRole of the row
    // is expected to return it.
    cells.cells = {
        {QStringLiteral("x"), QStringLiteral("$1"), Money(100, Currency::usd), ReportTone::muted, ReportIcon::none}};
    model.setRows({negative, cells});
    const auto colour = [&](int row, int role) { return model.index(row).data(role).value<QColor>(); };
    // The expected colour comes from the same tone map and the current theme, not from a fixed
    // value, so a new palette does not break the test.
    EXPECT_EQ(colour(0, ReportRowsModel::ColorRole), reportToneColor(theme.current(), ReportTone::negative));
    EXPECT_EQ(colour(0, ReportRowsModel::TrailingColorRole), reportToneColor(theme.current(), ReportTone::overdue));
    EXPECT_EQ(model.index(1).data(ReportRowsModel::CurrencyRole).toString(), QStringLiteral("USD"));
    EXPECT_EQ(model.index(1).data(ReportRowsModel::CellColorsRole).value<QList<QColor>>().value(0),
              reportToneColor(theme.current(), ReportTone::muted));

    // Attached after setRows, so what it counts comes from the change of theme and not from
    // filling the model.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    theme.setDark(true, false);
    ASSERT_GE(changed.count(), 1);
    // The last signal has to span rows 0 to 1, the whole model. The count is checked with at least
    // 1, so extra signals before it are accepted.
    EXPECT_EQ(changed.last()[0].toModelIndex().row(), 0);
    EXPECT_EQ(changed.last()[1].toModelIndex().row(), 1);
    // In Qt an empty role list means that every role may have changed. This check wants ColorRole
    // named, so an empty list would fail it.
    EXPECT_TRUE(changed.last()[2].value<QList<int>>().contains(ReportRowsModel::ColorRole));
    EXPECT_EQ(colour(0, ReportRowsModel::ColorRole), reportToneColor(theme.current(), ReportTone::negative));
    // The comparison above would also hold if the theme had not changed. This one proves the
    // colour moved, and it relies on the negative tone being different in the light and the dark
    // theme.
    EXPECT_NE(colour(0, ReportRowsModel::ColorRole), reportToneColor(AppTheme::light(), ReportTone::negative));
    // Puts the saved setting back, so that tests run later in the same process start from it.
    theme.setDark(wasDark, false);
}

}  // namespace

namespace {

Money dinars(qint64 amount) { return Money(amount, Currency::iqd); }

// The caller sets the waiting amounts and the discounts; the rest is fixed. The net says 3000 owed
// by the user although the totals are 5000 and 0, so a card that worked out its own net would be
// noticed. The flow of -400 gives the check for signs something to catch.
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
    // A waiting amount of 700 brings in the waiting line, and a discount of 500 brings in both
    // discount lines. This is the longest form of the card without pills, 13 rows.
    const auto rows = summaryRows(summaryOf(0, 700, 0, 500), *l10n);
    QList<K> kinds;
    for (const ReportRow& r : rows) kinds << r.kind;
    // The six amount lines under the section title are the four flows, at rows 7 to 10, and the
    // two discounts, at rows 11 and 12.
    EXPECT_EQ(kinds, (QList<K>{K::headline, K::netAmount, K::amountLine, K::amountLine, K::waitingLine, K::divider,
                               K::sectionTitle, K::amountLine, K::amountLine, K::amountLine, K::amountLine,
                               K::amountLine, K::amountLine}));
    EXPECT_TRUE(rows.first().cardFirst);
    EXPECT_TRUE(rows.last().cardLast);
    // The headline follows the direction of the net. The totals alone, 5000 against 0, would point
    // the other way.
    EXPECT_EQ(rows[0].text, QStringLiteral("Overall, you owe"));
    EXPECT_EQ(rows[1].tone, ReportTone::negative);
    EXPECT_EQ(rows[1].icon, ReportIcon::moneyOut);
    // A zero amount is muted without its icon, whatever the line asks for.
    EXPECT_EQ(rows[3].text, QStringLiteral("I owe"));
    // Row 3 is the total of zero. Its neighbour in row 2 holds 5000 and keeps the positive tone,
    // so the muting depends on the amount and not on the kind of line.
    EXPECT_EQ(rows[3].tone, ReportTone::muted);
    EXPECT_EQ(rows[3].icon, ReportIcon::none);
    EXPECT_EQ(rows[2].tone, ReportTone::positive);
    // The waiting line shows only the amount that is not zero.
    EXPECT_TRUE(rows[4].amountIn.isEmpty());
    EXPECT_FALSE(rows[4].amountOut.isEmpty());
    // Both discount lines, the zero one muted without icon.
    EXPECT_EQ(rows[11].icon, ReportIcon::none);
    // The second discount is the one of 500, so it keeps its icon.
    EXPECT_EQ(rows[12].icon, ReportIcon::discount);
    // No amount carries a sign.
    for (const ReportRow& r : rows) EXPECT_FALSE(r.amount.contains(u'-')) << r.amount.toStdString();
    // Without a waiting amount and without discounts three rows drop out: 13 less the waiting line
    // and the two discount lines is 10.
    EXPECT_EQ(summaryRows(summaryOf(0, 0, 0, 0), *l10n).size(), 10);
}

// Covers the optional end of the summary card: a title and a row of pills when the block has
// status counts.
TEST(ReportRows, StatusPillsInTheirFixedOrder) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::SummaryBlock b = summaryOf(0, 0, 0, 0);
    // Active is listed before pending here, while the card is expected to show pending first.
    // Rejected has a count of 0 and gets no pill.
    b.counts = {{DebtStatus::active, 2}, {DebtStatus::pending, 1}, {DebtStatus::rejected, 0}};
    const auto rows = summaryRows(b, *l10n);
    EXPECT_EQ(rows.last().kind, ReportRow::Kind::pills);
    EXPECT_EQ(rows.last().items, (QStringList{QStringLiteral("Pending · 1"), QStringLiteral("Active · 2")}));
    // The pills are the last row, so their title sits directly above, at size - 2.
    EXPECT_EQ(rows.at(rows.size() - 2).text, QStringLiteral("New debts by status"));
}

}  // namespace

namespace {

// Covers a person who is settled up and a deleted one whose amount is stored below zero.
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
    // A copy of the business account that differs in the deleted flag alone, so the missing mark
    // in row 2 can come from nothing else.
    PublicUser gone = shop;
    gone.isDeleted = true;
    // The side is told by the direction, iOweThem, and the stored amount is -300. The row has to
    // show it without the sign.
    b.rows = {{shop, {BalanceDirection::settledUp, dinars(0)}, 1},
              {gone, {BalanceDirection::iOweThem, dinars(-300)}, 3}};
    const auto rows = byFriendRows(b, *l10n);
    // Two people with a divider between them make three rows; the divider and the three totals add
    // four.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].kind, ReportRow::Kind::entryRow);
    // A settled person gets the neutral sentence and the singular "1 debt"; the deleted one below
    // gets the plural with 3.
    EXPECT_EQ(rows[0].subtitle, QStringLiteral("You're all square · 1 debt"));
    EXPECT_EQ(rows[0].icon, ReportIcon::settled);
    EXPECT_EQ(rows[0].tone, ReportTone::muted);
    EXPECT_TRUE(rows[0].business);
    EXPECT_EQ(rows[1].kind, ReportRow::Kind::peopleDivider);
    EXPECT_FALSE(rows[2].business);  // a deleted account shows no mark
    // The name stands between U+2068 and U+2069, the Unicode marks that isolate a piece of text. A
    // name written from right to left then cannot reorder the words around it.
    EXPECT_EQ(rows[2].subtitle, QStringLiteral("You owe ") + QChar(0x2068) + QStringLiteral("Baban Bakery") +
                                    QChar(0x2069) + QStringLiteral(" · 3 debts"));
    EXPECT_FALSE(rows[2].amount.contains(u'-'));
    EXPECT_TRUE(rows.last().strong);
    EXPECT_EQ(rows.last().text, QStringLiteral("Net"));
    // The net is 900 owed to the user, hence the incoming icon.
    EXPECT_EQ(rows.last().icon, ReportIcon::moneyIn);
}

}  // namespace

namespace {

// Runs the same items through duesRows twice, once as upcoming and once as overdue, and compares
// the texts at the end of the rows.
TEST(ReportRows, DuesDayTexts) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    PublicUser soran;
    soran.id = 106;
    soran.name = QStringLiteral("Soran");
    reports::DuesBlock b;
    b.receive = dinars(100);
    b.pay = dinars(0);
    // The date stays the same while days varies, so the expected texts can come only from days.
    // The number is a plain distance: 12 reads as "Due in 12 days" or as "Overdue 12 days",
    // depending on the flag given to duesRows.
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
    // The distances 0, 1 and 12 reach the three wordings of an upcoming date: today, tomorrow and
    // a count of days.
    b.items = {due(0, reports::DueSide::receive), due(1, reports::DueSide::pay),
               due(12, reports::DueSide::receive, true)};
    // The number of the installment comes first and the total second, so the pair reads
    // "Installment 2 of 6".
    b.items[1].installment = std::pair<qint64, qint64>{2, 6};
    const auto upcoming = duesRows(b, false, *l10n);
    // The items stand at rows 0, 2 and 4, with one other row between neighbours.
    EXPECT_EQ(upcoming[0].trailing, QStringLiteral("Due today"));
    EXPECT_EQ(upcoming[2].trailing, QStringLiteral("Due tomorrow"));
    EXPECT_EQ(upcoming[4].trailing, QStringLiteral("Due in 12 days"));
    EXPECT_FALSE(upcoming[0].trailingBold);
    // The second item is one to pay, so it gets the outgoing icon and the negative tone; neither
    // depends on how near the date is.
    EXPECT_EQ(upcoming[2].icon, ReportIcon::moneyOut);
    EXPECT_EQ(upcoming[2].tone, ReportTone::negative);
    EXPECT_TRUE(upcoming[2].subtitle.endsWith(QStringLiteral("Installment 2 of 6")));
    EXPECT_TRUE(upcoming[4].subtitle.endsWith(QStringLiteral("Deleted")));
    // The same block as overdue. The distance of 1 now reads "1 day" in the singular, where the
    // upcoming form said "tomorrow".
    const auto late = duesRows(b, true, *l10n);
    EXPECT_EQ(late[2].trailing, QStringLiteral("Overdue 1 day"));
    EXPECT_EQ(late[4].trailing, QStringLiteral("Overdue 12 days"));
    // Bold text and the overdue tone mark a late row; the upcoming rows are checked above to be
    // without the bold.
    EXPECT_TRUE(late[4].trailingBold);
    EXPECT_EQ(late[4].trailingTone, ReportTone::overdue);
    EXPECT_EQ(late.last().text, QStringLiteral("To pay"));
    EXPECT_EQ(late.last().tone, ReportTone::muted);  // zero
}

}  // namespace

namespace {

using K = ReportRow::Kind;

PublicUser person(qint64 id, const char* name) {
    PublicUser p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    return p;
}

// Used by the card tests below to compare a whole layout as one list.
QList<K> kindsOf(const QList<ReportRow>& rows) {
    QList<K> out;
    for (const ReportRow& r : rows) out << r.kind;
    return out;
}

// Every amount a row shows, the cells' and the balances' included: none may carry a sign.
void expectNoSign(const QList<ReportRow>& rows) {
    // Checks the formatted texts and the Money values separately, because either could bring a
    // sign to the screen.
    for (const ReportRow& r : rows) {
        QStringList amounts{r.amount, r.amountIn, r.amountOut};
        // On a tile row the trailing text is a balance. On other rows it may be words such as "Due
        // today", so it is left out there.
        if (r.tileType.size() > 0) amounts << r.trailing;
        for (const ReportCell& c : r.cells) amounts << c.amount;
        // Looks for the ASCII hyphen as well as U+2212, the typographic minus sign that number
        // formatting may use.
        for (const QString& a : amounts) EXPECT_FALSE(a.contains(u'-') || a.contains(QChar(0x2212))) << a.toStdString();
        // What MoneyText is given: a negative value would draw its sign.
        QList<Money> values{r.money, r.moneyIn, r.moneyOut};
        for (const ReportCell& c : r.cells) values << c.money;
        for (const Money& m : values) EXPECT_GE(m.amount, 0) << r.text.toStdString();
    }
}

// Runs rowAmount over pairs of payment and discount, then checks the two discount lines that end a
// card.
TEST(ReportRows, RowAmountRules) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    struct Case {
        // The amount and the discount go in, shown is the amount expected on the row, and
        // discountText says whether a text about the discount comes with it.
        qint64 amount, discount, shown;
        bool discountText;
    } const cases[] = {
        {90000, 10000, 90000, true},  // a payment with a discount ends its subtitle with it
        {0, 10000, 10000, false},     // forgiven without payment: the discount stands in
        {5000, 0, 5000, false},      {0, 0, 0, false}, {5000, -200, 5000, false},  // only a discount above zero counts
    };
    for (const Case& c : cases) {
        // Payment 0 with discount 10000 shows 10000 and no text, since the discount is already the
        // amount. Payment 90000 with the same discount shows 90000 and puts the discount in the
        // text.
        const RowAmount r = rowAmount(*l10n, dinars(c.amount), dinars(c.discount));
        EXPECT_EQ(r.amount.amount, c.shown) << c.amount << " " << c.discount;
        EXPECT_EQ(!r.discountText.isEmpty(), c.discountText) << c.amount << " " << c.discount;
    }
    EXPECT_TRUE(rowAmount(*l10n, dinars(90000), dinars(10000)).discountText.startsWith(QStringLiteral("Discount: ")));

    // Both discount lines or none; the zero one muted without its icon.
    EXPECT_TRUE(discountLines(*l10n, {dinars(0), dinars(0)}).isEmpty());
    // One discount above zero is enough to bring both lines, in the order given: zero first, then
    // 500.
    const auto lines = discountLines(*l10n, {dinars(0), dinars(500)});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].tone, ReportTone::muted);
    EXPECT_EQ(lines[0].icon, ReportIcon::none);
    EXPECT_EQ(lines[1].tone, ReportTone::normal);
    EXPECT_EQ(lines[1].icon, ReportIcon::discount);
    // The two lines share one key, while an ordinary amount line has an empty one, as the next
    // check shows.
    for (const ReportRow& line : lines) EXPECT_EQ(line.key, QStringLiteral("report-discounts"));
    EXPECT_TRUE(amountLine(*l10n, QStringLiteral("x"), dinars(5)).key.isEmpty());
}

// The two flags are separate: deleted belongs to the entry, debtDeleted to the debt it is part of.
// The balance is stored as -120000 with the direction iOweThem, so a row that shows it has to drop
// the sign.
reports::StatementRow statementRow(reports::StatementKind kind, qint64 amount, qint64 discount, bool deleted,
                                   bool debtDeleted) {
    reports::StatementRow r;
    r.date = QDate(2026, 11, 3);
    r.debt = {QStringLiteral("Car"), DebtType::installment, debtDeleted};
    r.kind = kind;
    r.direction = reports::ReportFlow::received;
    r.amount = dinars(amount);
    r.discount = dinars(discount);
    r.balance = {BalanceDirection::iOweThem, dinars(-120000)};
    r.deleted = deleted;
    return r;
}

TEST(ReportRows, StatementCard) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::StatementBlock b;
    // The period opens with 1000 owed to the user and closes settled at zero, so the first and the
    // last line of the card need different tones.
    b.opening = {BalanceDirection::theyOweMe, dinars(1000)};
    b.closing = {BalanceDirection::settledUp, dinars(0)};
    b.received = dinars(0);
    b.paid = dinars(300);
    b.discounts = {dinars(0), dinars(0)};
    // No rows: the start, two dividers, the period's lines and the end.
    EXPECT_EQ(kindsOf(statementRows(b, *l10n)),
              (QList<K>{K::amountLine, K::divider, K::divider, K::amountLine, K::amountLine, K::space, K::amountLine}));

    // In order: an entry forgiven without payment, a deleted payment with a discount, and a charge
    // on a deleted debt. Each is checked by its own group of expectations below.
    b.rows = {statementRow(reports::StatementKind::principal, 0, 10000, false, false),
              statementRow(reports::StatementKind::payment, 90000, 10000, true, false),
              statementRow(reports::StatementKind::charge, 500, 0, false, true)};
    // Row 0 is the start and row 1 a divider; the entries take rows 2 to 4, the second divider row
    // 5, the period's lines rows 6 and 7, a space row 8 and the end row 9.
    const auto rows = statementRows(b, *l10n);
    expectNoSign(rows);
    EXPECT_TRUE(rows.first().cardFirst && rows.first().strong);
    EXPECT_EQ(rows.first().text, QStringLiteral("At the start"));
    EXPECT_EQ(rows.first().tone, ReportTone::positive);
    EXPECT_TRUE(rows.last().cardLast && rows.last().strong);
    EXPECT_EQ(rows.last().icon, ReportIcon::none);  // settled at zero: the zero rule
    EXPECT_EQ(rows.last().tone, ReportTone::muted);
    // "Came to you" at zero is muted; "Went from you" keeps the normal colour with its icon.
    EXPECT_EQ(rows[6].text, QStringLiteral("Came to you"));
    EXPECT_EQ(rows[6].tone, ReportTone::muted);
    EXPECT_EQ(rows[7].tone, ReportTone::normal);
    EXPECT_EQ(rows[7].icon, ReportIcon::moneyOut);

    const ReportRow& forgiven = rows[2];
    EXPECT_EQ(forgiven.text, QStringLiteral("The debt"));
    EXPECT_EQ(forgiven.tileType, QStringLiteral("installment"));
    EXPECT_FALSE(forgiven.business);
    // The payment is 0 and the discount 10000, so by the rule of rowAmount the discount is the
    // amount shown, and the subtitle stays free of it.
    EXPECT_EQ(forgiven.amount, shownAmount(*l10n, dinars(10000)));
    EXPECT_FALSE(forgiven.subtitle.contains(QStringLiteral("Discount")));
    // The expected text is the usual one with its two isolate marks taken out: the balance appears
    // as plain text in the trailing place, and without its stored minus sign.
    EXPECT_EQ(forgiven.trailing, shownAmount(*l10n, dinars(120000)).remove(QChar(0x2068)).remove(QChar(0x2069)));
    EXPECT_FALSE(forgiven.trailing.contains(QChar(0x2068)));  // not isolated
    EXPECT_EQ(forgiven.trailingTone, ReportTone::negative);

    // A deleted entry: struck, muted, no balance; its discount text ends the subtitle.
    const ReportRow& deleted = rows[3];
    EXPECT_EQ(deleted.text, QStringLiteral("Payment"));
    EXPECT_TRUE(deleted.struck);
    EXPECT_EQ(deleted.tone, ReportTone::muted);
    EXPECT_TRUE(deleted.trailing.isEmpty());
    // Payment 90000 with a discount of 10000, so here the discount goes into the subtitle.
    EXPECT_TRUE(deleted.subtitle.contains(QStringLiteral(" · Discount: ")));
    EXPECT_FALSE(deleted.subtitle.contains(QStringLiteral("Deleted")));

    // A deleted debt, not entry: normal colours, a balance, and "Deleted" after the title.
    const ReportRow& gone = rows[4];
    EXPECT_EQ(gone.text, QStringLiteral("More debt"));
    EXPECT_FALSE(gone.struck);
    EXPECT_EQ(gone.tone, ReportTone::normal);
    EXPECT_FALSE(gone.trailing.isEmpty());
    // U+2069 closes the isolated title, so the word "Deleted" stands outside it and directly after
    // it.
    EXPECT_TRUE(gone.subtitle.endsWith(QChar(0x2069) + QStringLiteral(" · Deleted")));
    EXPECT_TRUE(gone.subtitle.startsWith(DateL10n::fullDate(QDate(2026, 11, 3))));
}

// The friend, the debt and the date are fixed. The date is 7 January, six days after the start of
// the group that the test puts it in.
reports::PaymentItem paymentItem(reports::ReportFlow flow, qint64 amount, bool deleted) {
    reports::PaymentItem item;
    item.date = QDate(2025, 1, 7);
    item.debt = {QStringLiteral("Phone"), DebtType::oneTime, false};
    item.friendUser = person(104, "Hawre");
    item.direction = flow;
    item.amount = dinars(amount);
    item.discount = dinars(0);
    item.deleted = deleted;
    return item;
}

// Starts with the totals card and a single group, then changes the net, then walks through the
// groupings.
TEST(ReportRows, PaymentsCards) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::PaymentsBlock b;
    b.received = dinars(400);
    b.paid = dinars(400);
    b.discounts = {dinars(0), dinars(0)};
    // The direction of the net is left unset, and the count of 1 is given although the group has
    // two items: the text takes the number from the block and does not count rows.
    b.net = dinars(0);
    b.count = 1;
    reports::PaymentGroup paidOnly;
    paidOnly.start = QDate(2025, 1, 1);
    paidOnly.received = dinars(0);
    // Stored below zero, so the cell in the group's card has to drop the sign.
    paidOnly.paid = dinars(-400);
    paidOnly.items = {paymentItem(reports::ReportFlow::paid, 400, false),
                      paymentItem(reports::ReportFlow::received, 100, true)};
    // Marks the first item alone; the text for it has to end that item's subtitle.
    paidOnly.items[0].downPayment = true;
    b.groups = {paidOnly};

    // Rows 0 to 2 are the totals card and row 3 the gap. The group's card follows: title at 4,
    // amounts at 5, divider at 6 and the two payments at 7 and 8.
    const auto rows = paymentsRows(b, PaymentsGrouping::month, *l10n);
    expectNoSign(rows);
    EXPECT_EQ(kindsOf(rows), (QList<K>{K::amountLine, K::amountLine, K::amountLine, K::gap, K::groupTitle, K::amounts,
                                       K::divider, K::entryRow, K::entryRow}));
    // A zero net without direction: muted, no icon; one payment reads in the singular.
    EXPECT_EQ(rows[2].text, QStringLiteral("Net · 1 payment"));
    EXPECT_TRUE(rows[2].strong && rows[2].cardLast);
    EXPECT_EQ(rows[2].tone, ReportTone::muted);
    EXPECT_EQ(rows[2].icon, ReportIcon::none);
    // The gap between cards of one currency is 16, smaller than the 24 between two currency
    // blocks.
    EXPECT_EQ(rows[3].height, 16);
    EXPECT_TRUE(rows[4].cardFirst);
    EXPECT_EQ(rows[4].text, QStringLiteral("January 2025"));
    // A paid-only group shows its paid amount alone.
    ASSERT_EQ(rows[5].cells.size(), 1);
    EXPECT_EQ(rows[5].cells[0].icon, ReportIcon::moneyOut);
    EXPECT_EQ(rows[5].cells[0].tone, ReportTone::negative);
    EXPECT_EQ(rows[7].tone, ReportTone::negative);
    EXPECT_TRUE(rows[7].subtitle.endsWith(QStringLiteral(" · Down payment")));
    EXPECT_TRUE(rows[8].struck);
    EXPECT_EQ(rows[8].tone, ReportTone::muted);
    // A deleted payment is struck and muted but keeps its direction icon; the zero rule would have
    // taken the icon away.
    EXPECT_EQ(rows[8].icon, ReportIcon::moneyIn);
    EXPECT_TRUE(rows.last().cardLast);

    // Now the net has a direction, an amount above zero and a plural count, so the same line at
    // row 2 gets a tone and an icon.
    b.direction = reports::ReportFlow::received;
    b.net = dinars(300);
    b.count = 3;
    const auto net = paymentsRows(b, PaymentsGrouping::month, *l10n).at(2);
    EXPECT_EQ(net.text, QStringLiteral("Net · 3 payments"));
    EXPECT_EQ(net.tone, ReportTone::positive);
    EXPECT_EQ(net.icon, ReportIcon::moneyIn);

    // Titles by grouping; under the day grouping the items show no date.
    const QString date = DateL10n::fullDate(QDate(2025, 1, 1));
    const std::pair<PaymentsGrouping, QString> titles[] = {{PaymentsGrouping::day, date},
                                                           {PaymentsGrouping::week, QStringLiteral("Week of ") + date},
                                                           {PaymentsGrouping::month, QStringLiteral("January 2025")}};
    // The same group is given each of the three groupings. The title changes with it, and so does
    // the subtitle of the first item at row 7.
    for (const auto& [grouping, title] : titles) {
        EXPECT_EQ(groupTitle(*l10n, paidOnly, grouping), title);
        const ReportRow item = paymentsRows(b, grouping, *l10n).at(7);
        // The item is dated 7 January and the group 1 January, so the date looked for cannot be
        // that of the group's title. Under the day grouping it has to be absent.
        EXPECT_EQ(item.subtitle.contains(DateL10n::fullDate(QDate(2025, 1, 7))), grouping != PaymentsGrouping::day);
    }
}

// Leaves the next due date and the schedule unset, which is the paid-off form of the card. The
// remaining amount is fixed at 600 whatever the counts say.
reports::InstallmentsItem plan(qint64 paid, qint64 total) {
    reports::InstallmentsItem item;
    item.debt = {QStringLiteral("Fridge"), DebtType::installment, false};
    item.friendUser = person(106, "Soran");
    item.direction = reports::DueSide::pay;
    item.remaining = dinars(600);
    item.paidCount = paid;
    item.totalCount = total;
    return item;
}

TEST(ReportRows, InstallmentCards) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::InstallmentsBlock b;
    b.toReceive = dinars(0);
    b.toPay = dinars(600);
    EXPECT_EQ(kindsOf(installmentsRows(b, *l10n)), (QList<K>{K::amountLine, K::amountLine}));  // the totals card alone

    // The bar's share, clamped so a miscount cannot overflow.
    const struct {
        qint64 paid, total;
        double ratio;
    } bars[] = {{0, 0, 0}, {3, 6, 0.5}, {9, 6, 1}, {-1, 6, 0}};
    for (const auto& c : bars) {
        b.items = {plan(c.paid, c.total)};
        // Row 1 is the progress bar, directly under the row with the debt.
        EXPECT_DOUBLE_EQ(installmentsRows(b, *l10n).at(1).ratio, c.ratio) << c.paid << "/" << c.total;
    }
    b.items = {plan(0, 0)};
    auto rows = installmentsRows(b, *l10n);
    EXPECT_EQ(rows[2].text, QStringLiteral("0 of 0 installments paid"));
    // Nothing next: paid off, positive; no schedule asked: no divider.
    EXPECT_EQ(kindsOf(rows),
              (QList<K>{K::entryRow, K::progress, K::progressLine, K::note, K::gap, K::amountLine, K::amountLine}));
    EXPECT_EQ(rows[3].text, QStringLiteral("Paid off"));
    EXPECT_EQ(rows[3].tone, ReportTone::positive);
    // The trailing word labels the remaining amount. The tone is negative because the plan is one
    // the user pays.
    EXPECT_EQ(rows[0].trailing, QStringLiteral("Left"));
    EXPECT_EQ(rows[0].tone, ReportTone::negative);
    // The plan's card runs from row 0 to row 3, and the note closes it when there is no schedule.
    EXPECT_TRUE(rows[0].cardFirst && rows[3].cardLast);

    // The opposite case: something is still due, an installment was missed, the debt is deleted
    // and a schedule was asked for.
    reports::InstallmentsItem next = plan(2, 6);
    next.hasMissed = true;
    next.debt.deleted = true;
    next.nextDueDate = QDate(2027, 1, 5);
    next.nextAmountDue = dinars(100);
    // A line holds its number, its date, the amount due and what remains of it. The first has 0
    // left and counts as paid; the second has 40 of 100 left and is open.
    next.schedule = QList<reports::ScheduleLine>{{1, QDate(2026, 11, 5), dinars(100), dinars(0)},
                                                 {2, QDate(2026, 12, 5), dinars(100), dinars(40)}};
    b.items = {next};
    rows = installmentsRows(b, *l10n);
    // Only the first seven rows are compared, the plan's own card. The line for the next
    // installment takes the place of the "Paid off" note.
    EXPECT_EQ(kindsOf(rows).mid(0, 7), (QList<K>{K::entryRow, K::progress, K::progressLine, K::amountLine, K::divider,
                                                 K::scheduleLine, K::scheduleLine}));
    EXPECT_TRUE(rows[0].subtitle.endsWith(QStringLiteral(" · Deleted")));
    EXPECT_TRUE(rows[2].missed);
    EXPECT_EQ(rows[3].text, QStringLiteral("Next installment · ") + DateL10n::fullDate(QDate(2027, 1, 5)));
    EXPECT_EQ(rows[3].tone, ReportTone::normal);
    EXPECT_FALSE(rows[3].strong);
    // A paid line: the settled icon positive, the amount due muted; an open one: its remaining amount.
    EXPECT_EQ(rows[5].icon, ReportIcon::settled);
    EXPECT_EQ(rows[5].iconTone, ReportTone::positive);
    EXPECT_EQ(rows[5].tone, ReportTone::muted);
    // The paid line shows the full 100 that was due, since its remaining 0 would say nothing; the
    // open line shows the 40 still to pay.
    EXPECT_EQ(rows[5].amount, shownAmount(*l10n, dinars(100)));
    EXPECT_EQ(rows[6].icon, ReportIcon::openLine);
    EXPECT_EQ(rows[6].iconTone, ReportTone::muted);
    EXPECT_EQ(rows[6].tone, ReportTone::normal);
    EXPECT_EQ(rows[6].amount, shownAmount(*l10n, dinars(40)));
    EXPECT_EQ(rows[6].label, QStringLiteral("2"));
    // With a schedule the card ends at its last line and no longer at row 3.
    EXPECT_TRUE(rows[6].cardLast);

    next.schedule = QList<reports::ScheduleLine>{};  // asked for, but empty
    b.items = {next};
    // An empty schedule is treated like one not asked for: without lines there is nothing for a
    // divider to separate.
    EXPECT_FALSE(kindsOf(installmentsRows(b, *l10n)).contains(K::divider));
}

// Amounts other than lent start at zero, so a test sets just the ones it is about.
reports::MonthRow month(int m, qint64 lent, qint64 newDebts) {
    reports::MonthRow r;
    r.month = QDate(2026, m, 1);
    r.lent = dinars(lent);
    r.borrowed = r.received = r.paid = dinars(0);
    r.discounts = {dinars(0), dinars(0)};
    r.newDebts = newDebts;
    return r;
}

TEST(ReportRows, MonthlyCards) {
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    reports::MonthlyBlock b;
    // The total has zero amounts and one new debt. Its cells are shown all the same, unlike those
    // of an empty month.
    b.totals = month(1, 0, 1);
    // No months: an empty card over the totals card, whose cells always show.
    EXPECT_EQ(kindsOf(monthlyRows(b, *l10n)), (QList<K>{K::space, K::gap, K::sectionTitle, K::cells}));
    EXPECT_EQ(monthlyRows(b, *l10n).at(2).text, QStringLiteral("Total · 1 debt"));

    // The paid amount is stored as -700 and one of the two discounts is above zero, so this month
    // needs the discount cells and a sign to be dropped.
    reports::MonthRow discounted = month(11, 5000, 2);
    discounted.paid = dinars(-700);
    discounted.discounts.received = dinars(300);
    // Listed from September to November, while the card is expected to start with November.
    b.months = {month(9, 0, 0), month(10, 0, 1), discounted};
    const auto rows = monthlyRows(b, *l10n);
    expectNoSign(rows);
    // Newest first; the empty month is its muted title alone.
    EXPECT_EQ(kindsOf(rows).mid(0, 7),
              (QList<K>{K::monthTitle, K::cells, K::divider, K::monthTitle, K::cells, K::divider, K::monthTitle}));
    EXPECT_EQ(rows[0].text, QStringLiteral("November 2026"));
    EXPECT_EQ(rows[0].tone, ReportTone::normal);
    EXPECT_EQ(rows[0].items, QStringList{QStringLiteral("New debts · 2")});
    EXPECT_EQ(rows[6].text, QStringLiteral("September 2026"));
    EXPECT_EQ(rows[6].tone, ReportTone::muted);
    EXPECT_TRUE(rows[6].items.isEmpty());
    EXPECT_TRUE(rows[6].cardLast);
    // Discount cells only when one discount is above zero; a cell's icon only for a non-zero amount.
    ASSERT_EQ(rows[1].cells.size(), 6);
    EXPECT_EQ(rows[1].cells[3].icon, ReportIcon::moneyOut);
    EXPECT_EQ(rows[1].cells[3].tone, ReportTone::negative);
    EXPECT_EQ(rows[1].cells[2].icon, ReportIcon::none);
    EXPECT_EQ(rows[1].cells[2].tone, ReportTone::muted);
    EXPECT_EQ(rows[1].cells[0].tone, ReportTone::normal);
    // One new debt only is not empty: the pill and its cells, all muted.
    ASSERT_EQ(rows[4].cells.size(), 4);
    for (const ReportCell& c : rows[4].cells) EXPECT_EQ(c.tone, ReportTone::muted);
}

// Builds three kinds of report whose texts contain numbers and checks that no digit from 0 to 9 is
// left in them in Kurdish or Arabic.
TEST(ReportRows, ShapedDigitsInKurdishAndArabic) {
    // The digit style is global state, so it is saved here and put back after the loop.
    const Numerals before = DisplayDigits::current;
    DisplayDigits::current = Numerals::eastern;
    for (const char* code : {"ckb", "ar"}) {
        const auto l10n = lookupAppLocalizations(QString::fromLatin1(code));
        reports::PaymentsBlock p;
        // The counts and dates are there to produce digits: 12 payments, a week in 2025, 5 and 3
        // new debts, and 2 of 6 installments.
        p.count = 12;
        reports::PaymentGroup g;
        g.start = QDate(2025, 3, 1);
        p.groups = {g};
        reports::MonthlyBlock m;
        m.totals = month(1, 0, 5);
        m.months = {month(3, 0, 3)};
        reports::InstallmentsBlock i;
        i.items = {plan(2, 6)};
        // Rows of all three reports go into one list, so that a single loop can check them.
        QList<ReportRow> rows = paymentsRows(p, PaymentsGrouping::week, *l10n);
        rows << monthlyRows(m, *l10n) << installmentsRows(i, *l10n);
        // Looks at the texts, labels and pills. The amount fields are not part of this check.
        for (const ReportRow& r : rows)
            for (const QString& text : QStringList{r.text, r.subtitle, r.label} + r.items)
                for (QChar ch : text) EXPECT_FALSE(isAsciiDigit(ch)) << code << " " << text.toStdString();
    }
    DisplayDigits::current = before;
}

}  // namespace
