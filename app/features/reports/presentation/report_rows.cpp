#include "app/features/reports/presentation/report_rows.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/numerals.h"
#include "app/core/utils/bidi.h"
#include "app/core/l10n/date_l10n.h"
#include "app/features/reports/presentation/report_glyphs.h"

namespace {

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
    case ReportRow::Kind::personRow: return QStringLiteral("personRow");
    case ReportRow::Kind::peopleDivider: return QStringLiteral("peopleDivider");
    }
    return {};
}

}  // namespace

QString shownAmount(const AppLocalizations& l10n, const Money& amount) {
    const Money absolute(amount.amount < 0 ? -amount.amount : amount.amount, amount.currency);
    return absolute.display(appLanguageOfLocale(l10n.localeName()));
}

ReportRow amountLine(const AppLocalizations& l10n, QString label, const Money& amount, ReportTone tone, ReportIcon icon, bool strong) {
    ReportRow row;
    row.kind = ReportRow::Kind::amountLine;
    row.text = std::move(label);
    row.amount = shownAmount(l10n, amount);
    row.strong = strong;
    if (amount.amount == 0) {
        row.tone = ReportTone::muted;
        row.icon = ReportIcon::none;
    } else {
        row.tone = tone;
        row.icon = icon;
    }
    return row;
}

QList<ReportRow> summaryRows(const reports::SummaryBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out;
    const auto add = [&](ReportRow r) { out.append(std::move(r)); };
    const auto plain = [](ReportRow::Kind kind, QString text = {}) {
        ReportRow r;
        r.kind = kind;
        r.text = std::move(text);
        return r;
    };
    const QString headline = b.net.direction == BalanceDirection::theyOweMe ? l.summaryTheyOweMe()
                             : b.net.direction == BalanceDirection::iOweThem ? l.summaryIOwe()
                                                                             : l.summarySettled();
    add(plain(ReportRow::Kind::headline, headline));
    ReportRow net = plain(ReportRow::Kind::netAmount);
    net.amount = shownAmount(l, b.net.amount);
    net.tone = balanceTone(b.net.direction);
    net.icon = balanceIcon(b.net.direction);
    add(net);
    add(amountLine(l, l.roleILent(), b.theyOweMe, ReportTone::positive, ReportIcon::moneyIn));
    add(amountLine(l, l.roleIBorrowed(), b.iOweThem, ReportTone::negative, ReportIcon::moneyOut));
    if (b.pendingIn.amount != 0 || b.pendingOut.amount != 0) {
        ReportRow waiting = plain(ReportRow::Kind::waitingLine, l.reportWaiting());
        waiting.tone = ReportTone::waiting;
        waiting.icon = ReportIcon::waiting;
        if (b.pendingIn.amount != 0) waiting.amountIn = shownAmount(l, b.pendingIn);
        if (b.pendingOut.amount != 0) waiting.amountOut = shownAmount(l, b.pendingOut);
        add(waiting);
    }
    add(plain(ReportRow::Kind::divider));
    add(plain(ReportRow::Kind::sectionTitle, l.reportInPeriod()));
    add(amountLine(l, l.reportLent(), b.flows.lent));
    add(amountLine(l, l.reportBorrowed(), b.flows.borrowed));
    add(amountLine(l, l.reportReceived(), b.flows.received, ReportTone::positive, ReportIcon::moneyIn));
    add(amountLine(l, l.reportPaid(), b.flows.paid, ReportTone::negative, ReportIcon::moneyOut));
    const reports::Discounts& d = b.flows.discounts;
    if (d.given.amount > 0 || d.received.amount > 0) {
        add(amountLine(l, l.reportDiscountsGiven(), d.given, ReportTone::normal, ReportIcon::discount));
        add(amountLine(l, l.reportDiscountsReceived(), d.received, ReportTone::normal, ReportIcon::discount));
    }
    const std::pair<DebtStatus, QString> statuses[] = {
        {DebtStatus::pending, l.badgePending()},   {DebtStatus::active, l.badgeActive()},
        {DebtStatus::settled, l.statusSettled()},  {DebtStatus::rejected, l.badgeRejected()},
        {DebtStatus::cancelled, l.badgeCancelled()}, {DebtStatus::deleted, l.badgeDeleted()}};
    QStringList pills;
    for (const auto& [status, text] : statuses)
        if (const qint64 n = b.counts.value(status); n > 0) pills << text + QStringLiteral(" · ") + displayDigits(QString::number(n));
    if (!pills.isEmpty()) {
        add(plain(ReportRow::Kind::divider));
        add(plain(ReportRow::Kind::sectionTitle, l.reportDebtsByStatus()));
        ReportRow row = plain(ReportRow::Kind::pills);
        row.items = pills;
        add(row);
    }
    out.first().cardFirst = true;
    out.last().cardLast = true;
    return out;
}

namespace {

// A person's row (avatar, name with the business rule) with the divider that leaves the avatars free before
// every row but the first.
ReportRow& appendPerson(QList<ReportRow>& out, const PublicUser& person, bool first) {
    if (!first) {
        ReportRow divider;
        divider.kind = ReportRow::Kind::peopleDivider;
        out.append(divider);
    }
    ReportRow row;
    row.kind = ReportRow::Kind::personRow;
    row.text = person.name;
    row.business = person.isBusiness();
    // Pictures load over https only.
    row.avatarUrl = person.avatarUrl && person.avatarUrl->startsWith(QLatin1String("https://")) ? *person.avatarUrl : QString();
    out.append(row);
    return out.last();
}

// The totals' divider and lines, closing the card.
void closeCard(QList<ReportRow>& out, QList<ReportRow> totals) {
    ReportRow divider;
    divider.kind = ReportRow::Kind::divider;
    out.append(divider);
    out.append(totals);
    out.first().cardFirst = true;
    out.last().cardLast = true;
}

}  // namespace

QList<ReportRow> byFriendRows(const reports::ByFriendBlock& b, const AppLocalizations& l) {
    QList<ReportRow> out;
    for (qsizetype i = 0; i < b.rows.size(); ++i) {
        const reports::FriendRow& f = b.rows.at(i);
        ReportRow& row = appendPerson(out, f.friendUser, i == 0);
        const QString position = f.net.direction == BalanceDirection::theyOweMe ? l.owesYou(isolate(f.friendUser.name))
                                 : f.net.direction == BalanceDirection::iOweThem ? l.youOwe(isolate(f.friendUser.name))
                                                                                 : l.allSquare();
        row.subtitle = position + QStringLiteral(" · ") + l.reportDebtCount(int(f.debts));
        row.amount = shownAmount(l, f.net.amount);
        row.tone = balanceTone(f.net.direction);
        row.icon = balanceIcon(f.net.direction);
    }
    closeCard(out, {amountLine(l, l.roleILent(), b.theyOweMe, ReportTone::positive, ReportIcon::moneyIn),
                    amountLine(l, l.roleIBorrowed(), b.iOweThem, ReportTone::negative, ReportIcon::moneyOut),
                    amountLine(l, l.reportNet(), b.net.amount, balanceTone(b.net.direction), balanceIcon(b.net.direction), true)});
    return out;
}

QList<ReportRow> duesRows(const reports::DuesBlock& b, bool overdue, const AppLocalizations& l) {
    QList<ReportRow> out;
    for (qsizetype i = 0; i < b.items.size(); ++i) {
        const reports::DueItem& due = b.items.at(i);
        ReportRow& row = appendPerson(out, due.friendUser, i == 0);
        QStringList parts{DateL10n::fullDate(due.date)};
        if (!due.debt.title.isEmpty()) parts << isolate(due.debt.title);
        if (due.installment) parts << l.reportInstallmentOf(int(due.installment->first), int(due.installment->second));
        if (due.debt.deleted) parts << l.badgeDeleted();
        row.subtitle = displayDigits(parts.join(QStringLiteral(" · ")));
        row.amount = shownAmount(l, due.amount);
        row.tone = sideTone(due.direction);
        row.icon = sideIcon(due.direction);
        if (overdue) {
            row.trailing = l.overdueDays(int(due.days));
            row.trailingTone = ReportTone::overdue;
            row.trailingBold = true;
        } else {
            row.trailing = due.days <= 0 ? l.dueToday() : due.days == 1 ? l.dueTomorrow() : l.dueInDays(int(due.days));
        }
    }
    closeCard(out, {amountLine(l, l.reportToReceive(), b.receive, ReportTone::positive, ReportIcon::moneyIn),
                    amountLine(l, l.reportToPay(), b.pay, ReportTone::negative, ReportIcon::moneyOut)});
    return out;
}

QList<ReportRow> reportViewRows(const reports::ReportData& data, PaymentsGrouping grouping, const AppLocalizations& l10n) {
    Q_UNUSED(grouping);
    QList<ReportRow> out;
    const bool titled = data.currencies.size() >= 2;
    for (qsizetype i = 0; i < data.currencies.size(); ++i) {
        const reports::ReportBlock& block = data.currencies.at(i);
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
        if (const auto* summary = std::get_if<reports::SummaryBlock>(&block)) {
            out.append(summaryRows(*summary, l10n));
            continue;
        }
        if (const auto* byFriend = std::get_if<reports::ByFriendBlock>(&block)) {
            out.append(byFriendRows(*byFriend, l10n));
            continue;
        }
        if (const auto* dues = std::get_if<reports::DuesBlock>(&block)) {
            out.append(duesRows(*dues, data.type == ReportType::overdue, l10n));
            continue;
        }
        // Stand-in until the other block views land: one line naming the block.
        ReportRow line;
        line.text = currency;
        line.cardFirst = line.cardLast = true;
        out.append(line);
    }
    return out;
}

ReportRowsModel::ReportRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ReportRowsModel::setRows(QList<ReportRow> rows) {
    const qsizetype common = std::min(rows_.size(), rows.size());
    // Changed rows in place: a range of dataChanged for each run of differing rows.
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= common; ++i) {
        const bool differs = i < common && !(rows_.at(i) == rows.at(i));
        if (differs) {
            rows_[i] = rows.at(i);
            if (runStart < 0) runStart = i;
        } else if (runStart >= 0) {
            emit dataChanged(index(int(runStart)), index(int(i - 1)));
            runStart = -1;
        }
    }
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, int(rows_.size()), int(rows.size() - 1));
        for (qsizetype i = rows_.size(); i < rows.size(); ++i) rows_.append(rows.at(i));
        endInsertRows();
    } else if (rows.size() < rows_.size()) {
        beginRemoveRows({}, int(rows.size()), int(rows_.size() - 1));
        rows_.resize(rows.size());
        endRemoveRows();
    }
}

int ReportRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ReportRow& row = rows_.at(index.row());
    switch (role) {
    case KindRole: return kindName(row.kind);
    case TextRole: return row.text;
    case HeightRole: return row.height;
    case CardFirstRole: return row.cardFirst;
    case CardLastRole: return row.cardLast;
    case AmountRole: return row.amount;
    case ToneRole: return int(row.tone);
    case GlyphRole: return row.icon == ReportIcon::none ? QString() : report_glyphs::of(reportIconGlyph(row.icon));
    case StrongRole: return row.strong;
    case AmountInRole: return row.amountIn;
    case AmountOutRole: return row.amountOut;
    case ItemsRole: return row.items;
    case SubtitleRole: return row.subtitle;
    case AvatarUrlRole: return row.avatarUrl;
    case BusinessRole: return row.business;
    case TrailingRole: return row.trailing;
    case TrailingToneRole: return int(row.trailingTone);
    case TrailingBoldRole: return row.trailingBold;
    case GlyphInRole: return report_glyphs::of(report_glyphs::moneyIn);
    case GlyphOutRole: return report_glyphs::of(report_glyphs::moneyOut);
    case SpokenRole: {
        // What a screen reader says: the visible texts in reading order.
        QStringList parts{row.text, row.subtitle, row.amount, row.trailing, row.amountIn, row.amountOut};
        parts.append(row.items);
        parts.removeAll(QString());
        return parts.join(u' ');
    }
    default: return {};
    }
}

QHash<int, QByteArray> ReportRowsModel::roleNames() const {
    return {{KindRole, "kind"},           {TextRole, "text"},         {HeightRole, "gapHeight"},
            {CardFirstRole, "cardFirst"}, {CardLastRole, "cardLast"}, {AmountRole, "amount"},
            {ToneRole, "tone"},           {GlyphRole, "glyph"},       {StrongRole, "strong"},
            {AmountInRole, "amountIn"},   {AmountOutRole, "amountOut"}, {ItemsRole, "items"},
            {SpokenRole, "spoken"},       {GlyphInRole, "glyphIn"},   {GlyphOutRole, "glyphOut"},
            {SubtitleRole, "subtitle"},   {AvatarUrlRole, "avatarUrl"}, {BusinessRole, "business"},
            {TrailingRole, "trailing"},   {TrailingToneRole, "trailingTone"}, {TrailingBoldRole, "trailingBold"}};
}
