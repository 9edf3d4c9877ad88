/*
 * Turns a report's data into one flat list of rows and serves that list to QML. reportViewRows
 * walks the currency blocks and hands each to the builder for its type, which fills rows with
 * finished texts, unsigned amounts, a tone and an icon, and marks where a card starts and ends.
 * ReportRowsModel then takes the list through setRows and keeps rows_ and shown_ in step, index
 * for index. Texts are fixed when a row is built, so a change of language needs a new list, while
 * colours are looked up from the current theme on each read.
 */
#include "app/features/reports/presentation/report_rows.h"

#include "app/core/l10n/app_language.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/l10n/separators.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/saturating.h"

#include <algorithm>

namespace {

// These words reach QML through KindRole and, by way of pieceOf, through PieceRole, so a renamed
// word also has to change in the delegates that compare it. The switch has no default, which lets
// a compiler warn when a new kind is not named here.
QString kindName(ReportRow::Kind kind) {
    switch (kind) {
    case ReportRow::Kind::gap: return QStringLiteral("gap");
    case ReportRow::Kind::currencyTitle: return QStringLiteral("currencyTitle");
    case ReportRow::Kind::line: return QStringLiteral("line");
    case ReportRow::Kind::headline: return QStringLiteral("headline");
    case ReportRow::Kind::netAmount: return QStringLiteral("netAmount");
    case ReportRow::Kind::amountLine: return QStringLiteral("amountLine");
    case ReportRow::Kind::waitingLine: return QStringLiteral("waitingLine");
    case ReportRow::Kind::divider: return QStringLiteral("divider");
    case ReportRow::Kind::sectionTitle: return QStringLiteral("sectionTitle");
    case ReportRow::Kind::pills: return QStringLiteral("pills");
    case ReportRow::Kind::entryRow: return QStringLiteral("entryRow");
    case ReportRow::Kind::peopleDivider: return QStringLiteral("peopleDivider");
    case ReportRow::Kind::space: return QStringLiteral("space");
    case ReportRow::Kind::groupTitle: return QStringLiteral("groupTitle");
    case ReportRow::Kind::amounts: return QStringLiteral("amounts");
    case ReportRow::Kind::progress: return QStringLiteral("progress");
    case ReportRow::Kind::progressLine: return QStringLiteral("progressLine");
    case ReportRow::Kind::note: return QStringLiteral("note");
    case ReportRow::Kind::scheduleLine: return QStringLiteral("scheduleLine");
    case ReportRow::Kind::monthTitle: return QStringLiteral("monthTitle");
    case ReportRow::Kind::cells: return QStringLiteral("cells");
    }
    return {};
}

// The money language comes from the localizations' own locale name, so an amount is written in the
// same language as the text around it.
AppLanguage moneyLanguage(const AppLocalizations& l10n) { return appLanguageOfLocale(l10n.localeName()); }

ReportRow plainRow(ReportRow::Kind kind, QString text = {}) {
    ReportRow r;
    r.kind = kind;
    r.text = std::move(text);
    return r;
}

ReportRow spaceRow(ReportRow::Kind kind, double height) {
    ReportRow r;
    r.kind = kind;
    r.height = height;
    return r;
}

// The rows as one card: rounded at the top of the first and the bottom of the last.
QList<ReportRow> card(QList<ReportRow> rows) {
    // An empty list gets one row of zero height, because first() and last() need an element. A
    // list of one row ends up with both flags, so it is rounded at the top and at the bottom.
    if (rows.isEmpty()) rows.append(spaceRow(ReportRow::Kind::space, 0));
    rows.first().cardFirst = true;
    rows.last().cardLast = true;
    return rows;
}

// Digits are converted once, after joining, so that one call covers the dates and numbers of all
// the parts.
QString joined(const QStringList& parts) { return displayDigits(parts.join(partSeparator())); }

}  // namespace

namespace {
// Drops the sign but keeps the currency. The negation saturates because the lowest value of a
// signed integer has no positive counterpart, and a plain minus would overflow on it.
Money absoluteOf(const Money& amount) {
    return Money(amount.amount < 0 ? negateSaturating(amount.amount) : amount.amount, amount.currency);
}
}  // namespace

// The text never carries a minus: -1250 and 1250 read the same. A caller has to tell the direction
// by tone and icon, or that information is lost.
QString shownAmount(const AppLocalizations& l10n, const Money& amount) {
    return absoluteOf(amount).display(appLanguageOfLocale(l10n.localeName()));
}

// Builds the label and amount line that the totals of all report types share. The text and the
// money field both come from the absolute value, so the drawn figure and the figure given to QML
// agree.
ReportRow amountLine(const AppLocalizations& l10n, QString label, const Money& amount, ReportTone tone, ReportIcon icon,
                     bool strong) {
    ReportRow row;
    row.kind = ReportRow::Kind::amountLine;
    row.text = std::move(label);
    row.amount = shownAmount(l10n, amount);
    row.money = absoluteOf(amount);
    row.strong = strong;
    // Zero has no direction, so the caller's tone and icon are ignored and the line goes muted
    // without an icon. Callers can therefore pass their usual tone without testing the amount
    // first.
    if (amount.amount == 0) {
        row.tone = ReportTone::muted;
        row.icon = ReportIcon::none;
    } else {
        row.tone = tone;
        row.icon = icon;
    }
    return row;
}

// Builds one card: the net position, the two sides that make it up, any waiting amounts, the flows
// of the period and, when there are debts to count, the status pills.
QList<ReportRow> summaryRows(const reports::SummaryBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out;
    const auto add = [&](ReportRow r) { out.append(std::move(r)); };
    const auto plain = [](ReportRow::Kind kind, QString text = {}) {
        ReportRow r;
        r.kind = kind;
        r.text = std::move(text);
        return r;
    };
    // A direction other than the two named ones falls through to the settled headline, so a
    // balanced account needs no case of its own.
    const QString headline = b.net.direction == BalanceDirection::theyOweMe  ? l.homeTexts().summaryTheyOweMe()
                             : b.net.direction == BalanceDirection::iOweThem ? l.homeTexts().summaryIOwe()
                                                                             : l.homeTexts().summarySettled();
    add(plain(ReportRow::Kind::headline, headline));
    ReportRow net = plain(ReportRow::Kind::netAmount);
    // The net is shown unsigned. The headline above it and the tone and icon below, all chosen
    // from the same direction, are what say who owes whom.
    net.amount = shownAmount(l, b.net.amount);
    net.money = absoluteOf(b.net.amount);
    net.tone = balanceTone(b.net.direction);
    net.icon = balanceIcon(b.net.direction);
    add(net);
    add(amountLine(l, l.reportsTexts().roleILent(), b.theyOweMe, ReportTone::positive, ReportIcon::moneyIn));
    add(amountLine(l, l.reportsTexts().roleIBorrowed(), b.iOweThem, ReportTone::negative, ReportIcon::moneyOut));
    // One line holds both waiting sides and appears when at least one is non-zero. Each side is
    // filled only if it has an amount: with 0 in and 500 out, just amountOut and moneyOut are set,
    // and shownOf then takes the currency from moneyOut.
    if (b.pendingIn.amount != 0 || b.pendingOut.amount != 0) {
        ReportRow waiting = plain(ReportRow::Kind::waitingLine, l.reportsTexts().reportWaiting());
        waiting.tone = ReportTone::waiting;
        waiting.icon = ReportIcon::waiting;
        if (b.pendingIn.amount != 0) {
            waiting.amountIn = shownAmount(l, b.pendingIn);
            waiting.moneyIn = absoluteOf(b.pendingIn);
        }
        if (b.pendingOut.amount != 0) {
            waiting.amountOut = shownAmount(l, b.pendingOut);
            waiting.moneyOut = absoluteOf(b.pendingOut);
        }
        add(waiting);
    }
    add(plain(ReportRow::Kind::divider));
    add(plain(ReportRow::Kind::sectionTitle, l.reportsTexts().reportInPeriod()));
    add(amountLine(l, l.reportsTexts().reportLent(), b.flows.lent));
    add(amountLine(l, l.reportsTexts().reportBorrowed(), b.flows.borrowed));
    add(amountLine(l, l.reportsTexts().reportReceived(), b.flows.received, ReportTone::positive, ReportIcon::moneyIn));
    add(amountLine(l, l.reportsTexts().reportPaid(), b.flows.paid, ReportTone::negative, ReportIcon::moneyOut));
    // discountLines returns an empty list when there is nothing to show, so this adds either two
    // lines or none.
    out.append(discountLines(l, b.flows.discounts));
    // The order of this table is the order of the pills on screen.
    const std::pair<DebtStatus, QString> statuses[] = {{DebtStatus::pending, l.homeTexts().badgePending()},
                                                       {DebtStatus::active, l.reportsTexts().badgeActive()},
                                                       {DebtStatus::settled, l.homeTexts().statusSettled()},
                                                       {DebtStatus::rejected, l.homeTexts().badgeRejected()},
                                                       {DebtStatus::cancelled, l.homeTexts().badgeCancelled()},
                                                       {DebtStatus::deleted, l.reportsTexts().badgeDeleted()}};
    QStringList pills;
    for (const auto& [status, text] : statuses)
        if (const qint64 n = b.counts.value(status); n > 0)
            pills << text + partSeparator() + displayDigits(QString::number(n));
    // The divider and the title are added only together with pills, so a block without counted
    // debts ends at the flows or the discounts.
    if (!pills.isEmpty()) {
        add(plain(ReportRow::Kind::divider));
        add(plain(ReportRow::Kind::sectionTitle, l.reportsTexts().reportDebtsByStatus()));
        ReportRow row = plain(ReportRow::Kind::pills);
        row.items = pills;
        add(row);
    }
    // The headline is always added, so first() and last() have a row to mark. The flags are set at
    // the end because the last row depends on the optional parts above.
    out.first().cardFirst = true;
    out.last().cardLast = true;
    return out;
}

namespace {

// A person's row: the avatar and the name with the business rule.
ReportRow personRow(const PublicUser& person) {
    // Fills only what belongs to the person. The subtitle, amount, tone and icon are left for the
    // caller, since each report type has its own.
    ReportRow row = plainRow(ReportRow::Kind::entryRow, person.name);
    row.business = person.isBusiness();
    // Pictures load over https only.
    row.avatarUrl =
        person.avatarUrl && person.avatarUrl->startsWith(QLatin1String("https://")) ? *person.avatarUrl : QString();
    return row;
}

// A person's row with the divider that leaves the avatars free before every row but the first.
ReportRow& appendPerson(QList<ReportRow>& out, const PublicUser& person, bool first) {
    if (!first) out.append(plainRow(ReportRow::Kind::peopleDivider));
    out.append(personRow(person));
    // The reference points into the list and stays valid only until the next append, which may
    // move the elements. Callers finish the row before they add another.
    return out.last();
}

// The totals' divider and lines, closing the card.
void closeCard(QList<ReportRow>& out, QList<ReportRow> totals) {
    // The divider goes in before the flags are set, so the list has a first row even when no
    // person came before it. The totals follow in the same card, which is why this changes the
    // list in place and does not call card().
    ReportRow divider;
    divider.kind = ReportRow::Kind::divider;
    out.append(divider);
    out.append(totals);
    out.first().cardFirst = true;
    out.last().cardLast = true;
}

}  // namespace

// One card with a row for each friend and the three totals below. Each row's reference from
// appendPerson is used up within its own turn of the loop.
QList<ReportRow> byFriendRows(const reports::ByFriendBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out;
    for (qsizetype i = 0; i < b.rows.size(); ++i) {
        const reports::FriendRow& f = b.rows.at(i);
        ReportRow& row = appendPerson(out, f.friendUser, i == 0);
        // The name is wrapped in a bidi isolate, so a name written in the other direction can't
        // reorder the words of the sentence around it.
        const QString position =
            f.net.direction == BalanceDirection::theyOweMe  ? l.reportsTexts().owesYou(isolate(f.friendUser.name))
            : f.net.direction == BalanceDirection::iOweThem ? l.reportsTexts().youOwe(isolate(f.friendUser.name))
                                                            : l.homeTexts().allSquare();
        row.subtitle = position + partSeparator() + l.reportsTexts().reportDebtCount(int(f.debts));
        row.amount = shownAmount(l, f.net.amount);
        row.money = absoluteOf(f.net.amount);
        row.tone = balanceTone(f.net.direction);
        row.icon = balanceIcon(f.net.direction);
    }
    closeCard(out,
              {amountLine(l, l.reportsTexts().roleILent(), b.theyOweMe, ReportTone::positive, ReportIcon::moneyIn),
               amountLine(l, l.reportsTexts().roleIBorrowed(), b.iOweThem, ReportTone::negative, ReportIcon::moneyOut),
               amountLine(l, l.reportsTexts().reportNet(), b.net.amount, balanceTone(b.net.direction),
                          balanceIcon(b.net.direction), true)});
    return out;
}

// Serves both the overdue and the upcoming report. The rows are built alike and the flag changes
// just the trailing text: days late in the overdue tone and bold, or the time left in plain style.
QList<ReportRow> duesRows(const reports::DuesBlock& b, bool overdue, const AppLocalizations& l) {
    QList<ReportRow> out;
    for (qsizetype i = 0; i < b.items.size(); ++i) {
        const reports::DueItem& due = b.items.at(i);
        ReportRow& row = appendPerson(out, due.friendUser, i == 0);
        // The date is always the first part, and the others join only when they have something to
        // say. A titled debt on instalment 3 of 12 reads as date, title, then the instalment text.
        QStringList parts{DateL10n::fullDate(due.date)};
        if (!due.debt.title.isEmpty()) parts << isolate(due.debt.title);
        if (due.installment)
            parts << l.reportsTexts().reportInstallmentOf(int(due.installment->first), int(due.installment->second));
        if (due.debt.deleted) parts << l.reportsTexts().badgeDeleted();
        row.subtitle = displayDigits(parts.join(partSeparator()));
        row.amount = shownAmount(l, due.amount);
        row.money = absoluteOf(due.amount);
        row.tone = sideTone(due.direction);
        row.icon = sideIcon(due.direction);
        // The meaning of days depends on the flag: here it counts days past the due date, in the
        // other branch days still to come.
        if (overdue) {
            row.trailing = l.homeTexts().overdueDays(int(due.days));
            row.trailingTone = ReportTone::overdue;
            row.trailingBold = true;
        } else {
            // Zero or less reads as today, 1 as tomorrow, and from 2 on the number is given, so 5
            // becomes the text for in 5 days.
            row.trailing = due.days <= 0   ? l.homeTexts().dueToday()
                           : due.days == 1 ? l.homeTexts().dueTomorrow()
                                           : l.homeTexts().dueInDays(int(due.days));
        }
    }
    closeCard(out,
              {amountLine(l, l.reportsTexts().reportToReceive(), b.receive, ReportTone::positive, ReportIcon::moneyIn),
               amountLine(l, l.reportsTexts().reportToPay(), b.pay, ReportTone::negative, ReportIcon::moneyOut)});
    return out;
}

// Both lines appear as soon as one side is positive, so the reader sees the pair together. With
// 300 given and 0 received there are two lines, and amountLine mutes the second and drops its
// icon.
QList<ReportRow> discountLines(const AppLocalizations& l, const reports::Discounts& d) {
    if (d.given.amount <= 0 && d.received.amount <= 0) return {};
    QList<ReportRow> lines{
        amountLine(l, l.reportsTexts().reportDiscountsGiven(), d.given, ReportTone::normal, ReportIcon::discount),
        amountLine(l, l.reportsTexts().reportDiscountsReceived(), d.received, ReportTone::normal,
                   ReportIcon::discount)};
    // Both lines carry the same key, which KeyRole hands to QML, so a lookup by this key finds two
    // rows and not one.
    for (ReportRow& line : lines) line.key = QStringLiteral("report-discounts");
    return lines;
}

// Makes a cell without a label. Unlike cell() it keeps the tone and icon for a zero amount, so
// paymentsRows tests for zero before calling it.
ReportCell amountOf(const AppLocalizations& l, const Money& amount, ReportTone tone, ReportIcon icon) {
    return {{}, shownAmount(l, amount), absoluteOf(amount), tone, icon};
}

// Decides what figure a payment row shows and whether a discount text goes with it. An amount of
// 800 with a discount of 200 shows 800 and a text for 200; an amount of 0 with a discount of 500
// shows 500 alone; without a discount the amount stands as it is.
RowAmount rowAmount(const AppLocalizations& l, const Money& amount, const Money& discount) {
    // A debt forgiven without payment shows what was forgiven, with no discount text.
    if (amount.amount == 0 && discount.amount > 0) return {discount, {}};
    if (discount.amount > 0) return {amount, l.reportsTexts().discountLine(discount.display(moneyLanguage(l), true))};
    return {amount, {}};
}

namespace {

// A payment breaks out to the return below the switch, which also gives any value outside the
// named kinds a title.
QString statementTitle(const AppLocalizations& l, reports::StatementKind kind) {
    switch (kind) {
    case reports::StatementKind::principal: return l.reportsTexts().reportKindDebt();
    case reports::StatementKind::downPayment: return l.reportsTexts().entryDownPayment();
    case reports::StatementKind::charge: return l.entriesTexts().addChargeTitle();
    case reports::StatementKind::payment: break;
    }
    return l.reportsTexts().reportKindPayment();
}

// A card's own cell: icon and tone only for a non-zero amount, muted when zero.
ReportCell cell(const AppLocalizations& l, QString label, const Money& amount, ReportTone tone = ReportTone::normal,
                ReportIcon icon = ReportIcon::none) {
    if (amount.amount == 0)
        return {std::move(label), shownAmount(l, amount), amount, ReportTone::muted, ReportIcon::none};
    return {std::move(label), shownAmount(l, amount), absoluteOf(amount), tone, icon};
}

// Lays out the figures of one month, and also the totals of all months, which come in the same
// type. There are four cells, or six when either discount is positive; the two discount cells are
// added as a pair so the grid keeps an even count.
ReportRow cellsRow(const AppLocalizations& l, const reports::MonthRow& m) {
    ReportRow row = plainRow(ReportRow::Kind::cells);
    row.cells = {cell(l, l.reportsTexts().reportLent(), m.lent), cell(l, l.reportsTexts().reportBorrowed(), m.borrowed),
                 cell(l, l.reportsTexts().reportReceived(), m.received, ReportTone::positive, ReportIcon::moneyIn),
                 cell(l, l.reportsTexts().reportPaid(), m.paid, ReportTone::negative, ReportIcon::moneyOut)};
    if (m.discounts.given.amount > 0 || m.discounts.received.amount > 0)
        row.cells << cell(l, l.reportsTexts().reportDiscountsGiven(), m.discounts.given)
                  << cell(l, l.reportsTexts().reportDiscountsReceived(), m.discounts.received);
    return row;
}

QString monthTitleOf(const AppLocalizations& l, QDate month) {
    return displayDigits(l.reportsTexts().monthYear(DateL10n::monthName(l, month.month()), month.year()));
}

// The tone and icon come from the direction and not from the sign, because amountLine shows the
// amount unsigned. The line is strong, which sets the opening and closing balance apart from the
// entries between them.
ReportRow balanceLine(const AppLocalizations& l, QString label, const reports::BalancePair& balance) {
    return amountLine(l, std::move(label), balance.amount, balanceTone(balance.direction),
                      balanceIcon(balance.direction), true);
}

}  // namespace

// A single card read from top to bottom: the opening balance, the entries in the order given, the
// money in and out, any discounts and the closing balance. Nothing is summed here; each figure is
// taken from the block.
QList<ReportRow> statementRows(const reports::StatementBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out{balanceLine(l, l.reportsTexts().reportOpening(), b.opening),
                         plainRow(ReportRow::Kind::divider)};
    for (const reports::StatementRow& s : b.rows) {
        const RowAmount shown = rowAmount(l, s.amount, s.discount);
        ReportRow row = plainRow(ReportRow::Kind::entryRow, statementTitle(l, s.kind));
        // A non-empty tileType makes pieceOf answer tileRow, so these rows get another delegate
        // than the person rows, though both are of kind entryRow.
        row.tileType = QString::fromLatin1(wireWordOf(s.debt.type));
        QStringList parts{DateL10n::fullDate(s.date)};
        if (!s.debt.title.isEmpty()) parts << isolate(s.debt.title);
        // Two flags are in play. This one belongs to the debt and adds a badge text, while
        // s.deleted belongs to the entry and strikes it through; an entry can have one without the
        // other.
        if (s.debt.deleted) parts << l.reportsTexts().badgeDeleted();
        if (!shown.discountText.isEmpty()) parts << shown.discountText;
        row.subtitle = joined(parts);
        row.amount = shownAmount(l, shown.amount);
        row.money = absoluteOf(shown.amount);
        // A deleted entry stays in the list, muted and struck, and keeps the icon of its direction
        // so that it can still be read.
        row.tone = s.deleted ? ReportTone::muted : ReportTone::normal;
        row.icon = flowIcon(s.direction);
        row.struck = s.deleted;
        // A deleted entry gets no running balance, so its trailing text stays empty and shownOf
        // leaves it out of the spoken text.
        if (!s.deleted) {
            // The balance after the row, as the server computed it.
            const Money balance(s.balance.amount.amount < 0 ? negateSaturating(s.balance.amount.amount)
                                                            : s.balance.amount.amount,
                                s.balance.amount.currency);
            row.trailing = displayDigits(balance.format(moneyLanguage(l)));
            // The sign was dropped above, so this tone is the only thing that tells which side the
            // balance is on.
            row.trailingTone = balanceTone(s.balance.direction);
        }
        out.append(row);
    }
    out.append(plainRow(ReportRow::Kind::divider));
    out.append(amountLine(l, l.reportsTexts().reportMoneyIn(), b.received, ReportTone::normal, ReportIcon::moneyIn));
    out.append(amountLine(l, l.reportsTexts().reportMoneyOut(), b.paid, ReportTone::normal, ReportIcon::moneyOut));
    out.append(discountLines(l, b.discounts));
    out.append(spaceRow(ReportRow::Kind::space, 8));
    out.append(balanceLine(l, l.reportsTexts().reportClosing(), b.closing));
    return card(out);
}

// Each group is named from its start date: the date itself for a day, a week-of text around the
// date for a week, and only month and year for a month. The month case shares the final return.
QString groupTitle(const AppLocalizations& l, const reports::PaymentGroup& group, PaymentsGrouping grouping) {
    switch (grouping) {
    case PaymentsGrouping::day: return DateL10n::fullDate(group.start);
    case PaymentsGrouping::week: return displayDigits(l.reportsTexts().reportWeekOf(DateL10n::fullDate(group.start)));
    case PaymentsGrouping::month: break;
    }
    return monthTitleOf(l, group.start);
}

// The totals come first as a card of their own, then one card for each group. The grouping only
// affects titles and subtitles here; the block already arrives grouped.
QList<ReportRow> paymentsRows(const reports::PaymentsBlock& b, PaymentsGrouping grouping, const AppLocalizations& l) {
    QList<ReportRow> totals{
        amountLine(l, l.reportsTexts().reportReceived(), b.received, ReportTone::positive, ReportIcon::moneyIn),
        amountLine(l, l.reportsTexts().reportPaid(), b.paid, ReportTone::negative, ReportIcon::moneyOut)};
    totals.append(discountLines(l, b.discounts));
    const QString netLabel = l.reportsTexts().reportNet() + partSeparator() +
                             displayDigits(l.reportsTexts().reportPaymentCount(int(b.count)));
    // The direction is optional. Without one the net line keeps the normal tone and no icon, and
    // amountLine mutes it further if the amount is zero.
    totals.append(amountLine(l, netLabel, b.net, b.direction ? flowTone(*b.direction) : ReportTone::normal,
                             b.direction ? flowIcon(*b.direction) : ReportIcon::none, true));
    QList<ReportRow> out = card(totals);
    for (const reports::PaymentGroup& g : b.groups) {
        // The gap is appended outside the group's card, so the space between two cards belongs to
        // neither and the rounded corners stay on real rows.
        out.append(spaceRow(ReportRow::Kind::gap, 16));
        QList<ReportRow> rows{plainRow(ReportRow::Kind::groupTitle, groupTitle(l, g, grouping))};
        ReportRow amounts = plainRow(ReportRow::Kind::amounts);
        // A side with no money is left out, so a group with payments in one direction shows one
        // cell and not a second one reading zero.
        if (g.received.amount != 0) amounts.cells << amountOf(l, g.received, ReportTone::positive, ReportIcon::moneyIn);
        if (g.paid.amount != 0) amounts.cells << amountOf(l, g.paid, ReportTone::negative, ReportIcon::moneyOut);
        rows << amounts << plainRow(ReportRow::Kind::divider);
        for (const reports::PaymentItem& item : g.items) {
            const RowAmount shown = rowAmount(l, item.amount, item.discount);
            ReportRow row = personRow(item.friendUser);
            // Under the day grouping the group's title already is the date.
            QStringList parts;
            if (grouping != PaymentsGrouping::day) parts << DateL10n::fullDate(item.date);
            if (!item.debt.title.isEmpty()) parts << isolate(item.debt.title);
            if (item.downPayment) parts << l.reportsTexts().entryDownPayment();
            if (item.debt.deleted) parts << l.reportsTexts().badgeDeleted();
            if (!shown.discountText.isEmpty()) parts << shown.discountText;
            row.subtitle = joined(parts);
            row.amount = shownAmount(l, shown.amount);
            row.money = absoluteOf(shown.amount);
            // The deleted mark wins over the direction's tone, while the icon below still shows
            // which way the money went.
            row.tone = item.deleted ? ReportTone::muted : flowTone(item.direction);
            row.icon = flowIcon(item.direction);
            row.struck = item.deleted;
            rows.append(row);
        }
        out.append(card(rows));
    }
    return out;
}

// Each plan becomes a card followed by a gap, and the totals card closes the list. Because the gap
// follows a card and does not precede it, a block without plans gives just the totals card, with
// no space above it.
QList<ReportRow> installmentsRows(const reports::InstallmentsBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out;
    for (const reports::InstallmentsItem& item : b.items) {
        QList<ReportRow> rows{personRow(item.friendUser)};
        // This reference points into rows and may dangle after the next append. The person row is
        // therefore finished before the progress bar is added.
        ReportRow& row = rows.first();
        QStringList parts;
        if (!item.debt.title.isEmpty()) parts << isolate(item.debt.title);
        if (item.debt.deleted) parts << l.reportsTexts().badgeDeleted();
        row.subtitle = joined(parts);
        row.amount = shownAmount(l, item.remaining);
        row.money = absoluteOf(item.remaining);
        row.tone = sideTone(item.direction);
        row.icon = sideIcon(item.direction);
        row.trailing = l.reportsTexts().reportLeft();

        // The share paid, between 0 and 1: 3 of 12 gives 0.25 and 13 of 12 is held at 1. A total
        // of 0 gives 0 without dividing, and the casts to double keep the division from being cut
        // to a whole number.
        ReportRow bar = plainRow(ReportRow::Kind::progress);
        // A server miscount must not overflow the track.
        bar.ratio = item.totalCount > 0 ? std::clamp(double(item.paidCount) / double(item.totalCount), 0.0, 1.0) : 0.0;
        rows.append(bar);
        ReportRow paid =
            plainRow(ReportRow::Kind::progressLine,
                     displayDigits(l.frameTexts().installmentsPaid(int(item.paidCount), int(item.totalCount))));
        paid.missed = item.hasMissed;
        rows.append(paid);
        // The next line needs both an amount and a date. If either is missing the plan is shown as
        // fully paid, and the dereferences in the other branch rely on this test.
        if (!item.nextAmountDue || !item.nextDueDate) {
            ReportRow done = plainRow(ReportRow::Kind::note, l.reportsTexts().reportAllPaid());
            done.tone = ReportTone::positive;
            rows.append(done);
        } else {
            ReportRow next = amountLine(l,
                                        displayDigits(l.reportsTexts().reportNextInstallment() + partSeparator() +
                                                      DateL10n::fullDate(*item.nextDueDate)),
                                        *item.nextAmountDue);
            rows.append(next);
        }
        // The schedule may be absent or empty, and both give no divider and no lines.
        if (item.schedule && !item.schedule->isEmpty()) {
            rows.append(plainRow(ReportRow::Kind::divider));
            for (const reports::ScheduleLine& s : *item.schedule) {
                ReportRow line = plainRow(ReportRow::Kind::scheduleLine, DateL10n::fullDate(s.dueDate));
                line.label = displayDigits(QString::number(s.seq));
                // A line counts as settled only when nothing remains, and then shows its full
                // amount, muted. Of 1000 due with 400 left it shows 400 in the normal tone with an
                // open circle; with 0 left it shows 1000 with the check icon.
                const bool settled = s.remaining.amount == 0;
                line.icon = settled ? ReportIcon::settled : ReportIcon::openLine;
                // The icon has its own tone here, read through IconColorRole, because a settled
                // line pairs a positive icon with a muted amount.
                line.iconTone = settled ? ReportTone::positive : ReportTone::muted;
                line.amount = shownAmount(l, settled ? s.amountDue : s.remaining);
                line.money = absoluteOf(settled ? s.amountDue : s.remaining);
                line.tone = settled ? ReportTone::muted : ReportTone::normal;
                rows.append(line);
            }
        }
        out.append(card(rows));
        out.append(spaceRow(ReportRow::Kind::gap, 16));
    }
    out.append(
        card({amountLine(l, l.reportsTexts().reportToReceive(), b.toReceive, ReportTone::positive, ReportIcon::moneyIn),
              amountLine(l, l.reportsTexts().reportToPay(), b.toPay, ReportTone::negative, ReportIcon::moneyOut)}));
    return out;
}

// All months share one card, and the totals stand in a second card below a gap.
QList<ReportRow> monthlyRows(const reports::MonthlyBlock& b, const AppLocalizations& l) {
    QList<ReportRow> months;
    // Walks from the back, so the last month of the block comes out on top. The index is signed:
    // with no months it starts at -1 and the loop does not run, leaving card() to supply its empty
    // row.
    for (qsizetype i = b.months.size() - 1; i >= 0; --i) {
        const reports::MonthRow& m = b.months.at(i);
        if (!months.isEmpty()) months.append(plainRow(ReportRow::Kind::divider));
        ReportRow title = plainRow(ReportRow::Kind::monthTitle, monthTitleOf(l, m.month));
        // A month without figures keeps its title, muted, and gets no cells, so the run of months
        // has no holes.
        const bool empty = m.isEmpty();
        title.tone = empty ? ReportTone::muted : ReportTone::normal;
        if (m.newDebts > 0)
            title.items = {l.reportsTexts().reportNewDebts() + partSeparator() +
                           displayDigits(QString::number(m.newDebts))};
        months.append(title);
        if (!empty) months.append(cellsRow(l, m));
    }
    QList<ReportRow> out = card(months);
    out.append(spaceRow(ReportRow::Kind::gap, 16));
    out.append(card({plainRow(ReportRow::Kind::sectionTitle,
                              displayDigits(l.reportsTexts().reportTotal() + partSeparator() +
                                            l.reportsTexts().reportDebtCount(int(b.totals.newDebts)))),
                     cellsRow(l, b.totals)}));
    return out;
}

// Joins the blocks of all currencies into the one list the model shows. The grouping is passed on
// to the payments builder and has no effect on the other types.
QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping,
                                const AppLocalizations& l10n) {
    QList<ReportRow> out;
    // With a single currency the title would add nothing, so titles start at two blocks, and then
    // the first block gets one as well.
    const bool titled = data.currencies.size() >= 2;
    for (qsizetype i = 0; i < data.currencies.size(); ++i) {
        const reports::ReportBlock& block = data.currencies.at(i);
        // The space between two currencies is 24, wider than the 16 used between cards within a
        // block, and there is none above the first.
        if (i > 0) {
            ReportRow gap;
            gap.kind = ReportRow::Kind::gap;
            gap.height = 24;
            out.append(gap);
        }
        const QString currency = currencyLabel(l10n, reports::currencyOf(block));
        if (titled) {
            ReportRow title;
            title.kind = ReportRow::Kind::currencyTitle;
            title.text = currency;
            out.append(title);
        }
        // A block holds exactly one of the types, so get_if gives a pointer for one test and null
        // for the others. A new block type without a branch here would add its title and gap but
        // no content.
        if (const auto* summary = std::get_if<reports::SummaryBlock>(&block)) {
            out.append(summaryRows(*summary, l10n));
            continue;
        }
        if (const auto* byFriend = std::get_if<reports::ByFriendBlock>(&block)) {
            out.append(byFriendRows(*byFriend, l10n));
            continue;
        }
        if (const auto* dues = std::get_if<reports::DuesBlock>(&block)) {
            // The due and overdue reports share a block type, so the report's own type has to say
            // which wording the rows get.
            out.append(duesRows(*dues, data.type == ReportType::overdue, l10n));
            continue;
        }
        if (const auto* statement = std::get_if<reports::StatementBlock>(&block)) {
            out.append(statementRows(*statement, l10n));
            continue;
        }
        if (const auto* payments = std::get_if<reports::PaymentsBlock>(&block)) {
            out.append(paymentsRows(*payments, grouping, l10n));
            continue;
        }
        if (const auto* installments = std::get_if<reports::InstallmentsBlock>(&block)) {
            out.append(installmentsRows(*installments, l10n));
            continue;
        }
        if (const auto* monthly = std::get_if<reports::MonthlyBlock>(&block)) out.append(monthlyRows(*monthly, l10n));
    }
    return out;
}

// The connection has this object as its receiver, so Qt drops it when the model is destroyed.
ReportRowsModel::ReportRowsModel(QObject* parent) : QAbstractListModel(parent) {
    connect(&ThemeController::instance(), &ThemeController::changed, this, &ReportRowsModel::themeChanged);
}

// No row changes with the theme, only what data() computes from a tone. Naming the four colour
// roles keeps views from reading the texts and figures again; a new role that depends on the theme
// has to be added to this list.
void ReportRowsModel::themeChanged() {
    // With no rows the last index would be row -1, which is not a valid range to report.
    if (rows_.isEmpty()) return;
    emit dataChanged(index(0), index(int(rows_.size() - 1)),
                     {ColorRole, TrailingColorRole, IconColorRole, CellColorsRole});
}

// Brings the model to the new list by the smallest runs of change, not by a reset, so rows that
// stay equal keep their delegates. Going from A, B, C to A, B2, D, E, where B2 is of B's piece and
// D is not of C's, changes row 1 in place, replaces row 2 and appends row 3.
void ReportRowsModel::setRows(QList<ReportRow> rows) {
    // Taken once, before the loop. It stays right because each step in the loop leaves the number
    // of rows as it was.
    const qsizetype common = std::min(rows_.size(), rows.size());
    // A run of changed rows of the same pieces changes in place; a run where a row's piece changes is removed and
    // inserted again, since the view picks a row's delegate by its piece only when it makes the row.
    qsizetype i = 0;
    while (i < common) {
        if (rows_.at(i) == rows.at(i)) {
            ++i;
            continue;
        }
        const bool samePiece = pieceOf(rows_.at(i)) == pieceOf(rows.at(i));
        // The run grows while rows differ and are of the same sort as the first one. It stops at
        // an equal row or where the other treatment is needed, so one signal covers each run.
        qsizetype end = i + 1;
        while (end < common && !(rows_.at(end) == rows.at(end)) &&
               (pieceOf(rows_.at(end)) == pieceOf(rows.at(end))) == samePiece)
            ++end;
        if (samePiece) {
            for (qsizetype k = i; k < end; ++k) {
                // Both lists are updated before the signal goes out, because views may call data()
                // from within it and data() reads rows_ and shown_ at the same index.
                rows_[k] = rows.at(k);
                shown_[k] = shownOf(rows_.at(k));
            }
            // No roles are named, so views take all of them as changed.
            emit dataChanged(index(int(i)), index(int(end - 1)));
        } else {
            // Qt requires the begin call before the list is touched and the end call right after.
            // The removal is closed before the insertion opens, so a view sees two complete steps
            // over the same range.
            beginRemoveRows({}, int(i), int(end - 1));
            rows_.remove(i, end - i);
            shown_.remove(i, end - i);
            endRemoveRows();
            beginInsertRows({}, int(i), int(end - 1));
            for (qsizetype k = i; k < end; ++k) {
                rows_.insert(k, rows.at(k));
                shown_.insert(k, shownOf(rows_.at(k)));
            }
            endInsertRows();
        }
        i = end;
    }
    // Past the common part there is nothing to compare: a longer new list is appended as one run,
    // and a shorter one cuts the tail in the branch below.
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, int(rows_.size()), int(rows.size() - 1));
        for (qsizetype k = rows_.size(); k < rows.size(); ++k) {
            rows_.append(rows.at(k));
            shown_.append(shownOf(rows_.last()));
        }
        endInsertRows();
    } else if (rows.size() < rows_.size()) {
        beginRemoveRows({}, int(rows.size()), int(rows_.size() - 1));
        rows_.resize(rows.size());
        shown_.resize(rows.size());
        endRemoveRows();
    }
}

// A flat list has no children, so a valid parent has to answer 0.
int ReportRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// Most roles return a stored field. Colours are resolved on the call, and the derived values come
// ready from shown_, so that scrolling does not rebuild them.
QVariant ReportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ReportRow& row = rows_.at(index.row());
    const Shown& shown = shown_.at(index.row());
    const auto colorOf = [](ReportTone tone) { return reportToneColor(ThemeController::instance().current(), tone); };
    switch (role) {
    case KindRole: return kindName(row.kind);
    case TextRole: return row.text;
    case HeightRole: return row.height;
    case CardFirstRole: return row.cardFirst;
    case CardLastRole: return row.cardLast;
    // QML's numbers are doubles, so the amount is given as one; whole numbers are exact up to 2 to
    // the power of 53. The builders store it unsigned, like the text.
    case MinorRole: return double(row.money.amount);
    case CurrencyRole: return shown.currency;
    case ColorRole: return colorOf(row.tone);
    case GlyphRole: return shown.glyph;
    case StrongRole: return row.strong;
    case MinorInRole: return double(row.moneyIn.amount);
    case MinorOutRole: return double(row.moneyOut.amount);
    case ItemsRole: return row.items;
    case SubtitleRole: return row.subtitle;
    case AvatarUrlRole: return row.avatarUrl;
    case BusinessRole: return row.business;
    case TrailingRole: return row.trailing;
    case TrailingColorRole: return colorOf(row.trailingTone);
    case TrailingBoldRole: return row.trailingBold;
    case TileTypeRole: return row.tileType;
    case StruckRole: return row.struck;
    case LabelRole: return row.label;
    case IconColorRole: return colorOf(row.iconTone);
    case RatioRole: return row.ratio;
    case MissedRole: return row.missed;
    case CellLabelsRole: return shown.cellLabels;
    case CellMinorsRole: return QVariant::fromValue(shown.cellMinors);
    // Built on each read and not kept in shown_ beside the other cell lists, because a stored
    // colour would be stale after a change of theme. The order follows row.cells, so index n
    // matches the label, figure and glyph at n.
    case CellColorsRole: {
        QList<QColor> colors;
        for (const ReportCell& c : row.cells) colors << colorOf(c.tone);
        return QVariant::fromValue(colors);
    }
    case CellGlyphsRole: return shown.cellGlyphs;
    case GlyphInRole: return Icon::text(Icon::ArrowBottomLeftThick);
    case GlyphOutRole: return Icon::text(Icon::ArrowTopRightThick);
    case SpokenRole: return shown.spoken;
    case KeyRole: return row.key;
    // Has to come from the same function that setRows compares with. If the two differed, a row
    // could change in place while its delegate no longer fits it.
    case PieceRole: return pieceOf(row);
    default: return {};
    }
}

// The one case where a kind is not enough: an entry row with a tile type is its own piece. In all
// other cases the piece is the kind's word.
QString ReportRowsModel::pieceOf(const ReportRow& row) {
    return row.kind == ReportRow::Kind::entryRow && !row.tileType.isEmpty() ? QStringLiteral("tileRow")
                                                                            : kindName(row.kind);
}

// Works out what depends on the row alone and not on the theme. It has to run again whenever a row
// is stored, which setRows does at each place where it writes to rows_.
ReportRowsModel::Shown ReportRowsModel::shownOf(const ReportRow& row) {
    const auto glyphOf = [](ReportIcon icon) {
        // No icon gives an empty string, so the glyph lists keep one entry for each cell and stay
        // aligned.
        return icon == ReportIcon::none ? QString() : Icon::text(reportIconGlyph(icon));
    };
    Shown out;
    out.glyph = glyphOf(row.icon);
    // One currency a row: a block's.
    out.currency = !row.cells.isEmpty()       ? row.cells.first().money.currency.code()
                   : row.moneyIn.amount != 0  ? row.moneyIn.currency.code()
                   : row.moneyOut.amount != 0 ? row.moneyOut.currency.code()
                                              : row.money.currency.code();
    // What a screen reader says: the visible texts in reading order.
    QStringList parts{row.label, row.text, row.subtitle, row.amount, row.trailing, row.amountIn, row.amountOut};
    parts.append(row.items);
    // The figures as parallel typed lists, so that QML binds them compiled.
    for (const ReportCell& c : row.cells) {
        // All four lists grow in the same turn, which keeps them equal in length and in the order
        // of row.cells.
        parts << c.label << c.amount;
        out.cellLabels << c.label;
        out.cellMinors << double(c.money.amount);
        out.cellGlyphs << glyphOf(c.icon);
    }
    // Most rows leave some of these texts empty. Removing them before the join avoids runs of
    // spaces in the spoken text.
    parts.removeAll(QString());
    out.spoken = parts.join(u' ');
    return out;
}

// These names are the contract with the QML delegates. Some differ from their enumerator, such as
// gapHeight for HeightRole and toneColor for ColorRole, so look up the name here before binding to
// a role.
QHash<int, QByteArray> ReportRowsModel::roleNames() const {
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {HeightRole, "gapHeight"},
            {CardFirstRole, "cardFirst"},
            {CardLastRole, "cardLast"},
            {MinorRole, "minor"},
            {CurrencyRole, "currency"},
            {ColorRole, "toneColor"},
            {GlyphRole, "glyph"},
            {StrongRole, "strong"},
            {MinorInRole, "minorIn"},
            {MinorOutRole, "minorOut"},
            {ItemsRole, "items"},
            {SpokenRole, "spoken"},
            {GlyphInRole, "glyphIn"},
            {GlyphOutRole, "glyphOut"},
            {SubtitleRole, "subtitle"},
            {AvatarUrlRole, "avatarUrl"},
            {BusinessRole, "business"},
            {TrailingRole, "trailing"},
            {TrailingColorRole, "trailingColor"},
            {TrailingBoldRole, "trailingBold"},
            {TileTypeRole, "tileType"},
            {StruckRole, "struck"},
            {LabelRole, "label"},
            {IconColorRole, "iconColor"},
            {RatioRole, "ratio"},
            {MissedRole, "missed"},
            {CellLabelsRole, "cellLabels"},
            {CellMinorsRole, "cellMinors"},
            {CellColorsRole, "cellColors"},
            {CellGlyphsRole, "cellGlyphs"},
            {KeyRole, "key"},
            {PieceRole, "piece"}};
}
