/*
 * Decides which rows the compact and desktop home pages show and feeds them to the view as a list
 * model. The two builders turn one HomeInputs into a row list, and setRows merges that list into
 * the rows already held. The merge works only if the builders append rows in ascending key order,
 * so the order of HomeRowKind and the order of the appends must change together. Row values are
 * not stored: data asks the dataOf_ callback for them.
 */
#include "app/features/home/presentation/home_page_model.h"

#include "app/features/home/presentation/home_sections.h"

#include <QMetaEnum>

QString nameOf(HomeRowKind::Value kind) {
    QString word = QString::fromLatin1(QMetaEnum::fromType<HomeRowKind::Value>().valueToKey(kind));
    // valueToKey returns null for a value without a key, which leaves the word empty; the check
    // keeps word[0] in range.
    if (!word.isEmpty()) word[0] = word[0].toLower();
    return word;
}

std::optional<Currency> analyticsCurrencyOf(const Dashboard& dashboard, Currency chosen) {
    const QList<CurrencySummary> cards = dashboard.cardCurrencies();
    if (cards.isEmpty()) return std::nullopt;
    // A choice without a card is replaced for this lookup only; the caller's chosen currency is
    // left as it is.
    for (const CurrencySummary& s : cards)
        if (s.currency == chosen) return chosen;
    return cards.first().currency;
}

std::optional<CurrencyAnalytics> currencyAnalyticsOf(const HomeInputs& inputs) {
    if (!inputs.analytics) return std::nullopt;
    const auto currency = analyticsCurrencyOf(inputs.dashboard, inputs.currency);
    if (!currency) return std::nullopt;
    return inputs.analytics->of(*currency);
}

QList<HomeRow> compactHomeRows(const HomeInputs& in, const QList<AnalyticsCardSpec>& cards) {
    const Dashboard& d = in.dashboard;
    const bool started = isStarted(d.counts);
    const bool hasAnalytics = currencyAnalyticsOf(in).has_value();
    QList<HomeRow> rows{{HomeRowKind::Header}, {HomeRowKind::Banners, 0, 24}};
    if (!started) {
        rows.append({HomeRowKind::GettingStarted});
    } else {
        rows.append({HomeRowKind::BalancesHeader});
        rows.append({HomeRowKind::Carousel, 0, 8});
    }
    if (d.pendingActions.total > 0) rows.append({HomeRowKind::Waiting, 0, 16});
    // Overdue rows are keyed by position, not by debt. When three items become two, the row at
    // index 2 goes, and the other two stay and show their new content through dataChanged.
    if (!d.overdue.isEmpty()) {
        rows.append({HomeRowKind::OverdueHeader, 0, 24});
        for (int i = 0; i < d.overdue.size(); ++i) rows.append({HomeRowKind::OverdueItem, i, 0});
    }
    // Analytics at hand win over the loading flag, so a reload keeps the cards on screen instead
    // of swapping in the placeholder.
    if (hasAnalytics && started) {
        rows.append({HomeRowKind::AnalyticsHeader, 0, 24});
        if (d.cardCurrencies().size() > 1) rows.append({HomeRowKind::CurrencySwitch, 0, 12});
        // The key is the card's kind, not its position, so when the months card disappears the
        // rows of the other cards survive. The cards must come in ascending kind order, as
        // analyticsCards returns them.
        for (int i = 0; i < cards.size(); ++i) rows.append({HomeRowKind::AnalyticsCard, int(cards[i].kind), 16});
    } else if (in.analyticsLoading && started) {
        rows.append({HomeRowKind::AnalyticsPlaceholder, 0, 24});
    }
    if (!d.recentActivity.isEmpty()) {
        rows.append({HomeRowKind::ActivityHeader, 0, 24});
        for (int i = 0; i < std::min<int>(3, int(d.recentActivity.size())); ++i)
            rows.append({HomeRowKind::ActivityItem, i, 0});
    }
    if (d.plan) rows.append({HomeRowKind::Plan, 0, 24});
    return rows;
}

QList<HomeRow> desktopHomeRows(const HomeInputs& in) {
    const Dashboard& d = in.dashboard;
    const bool started = isStarted(d.counts);
    QList<HomeRow> rows{{HomeRowKind::Banners}};
    rows.append({started ? HomeRowKind::SummaryRow : HomeRowKind::GettingStarted});
    if (d.pendingActions.total > 0) rows.append({HomeRowKind::Waiting, 0, 16});
    if (!d.overdue.isEmpty()) {
        rows.append({HomeRowKind::OverdueHeader, 0, 24});
        for (int i = 0; i < d.overdue.size(); ++i) rows.append({HomeRowKind::OverdueItem, i, 0});
    }
    // The whole grid is one row here, so a change in its set of cards does not change the row
    // list.
    if (started && currencyAnalyticsOf(in)) rows.append({HomeRowKind::Grid, 0, 24});
    else if (started && in.analyticsLoading) rows.append({HomeRowKind::AnalyticsPlaceholder, 0, 24});
    return rows;
}

HomePageModel::HomePageModel(QObject* parent) : QAbstractListModel(parent) {}

void HomePageModel::setRows(const QList<HomeRow>& next) {
    // Both lists are in key order: a merge keeps the shared rows, removes the old-only and inserts the new-only.
    qsizetype i = 0;
    qsizetype j = 0;
    // From Header, Banners, GettingStarted to Header, Banners, BalancesHeader, Carousel: the first
    // two match, GettingStarted sorts before BalancesHeader and is removed, then the last two are
    // inserted. A list out of key order would make the merge remove and reinsert rows that could
    // have stayed.
    while (i < rows_.size() || j < next.size()) {
        if (i < rows_.size() && j < next.size() && rows_[i].sameKey(next[j])) {
            // The key leaves out gapBefore, so the new row is copied over the old one.
            rows_[i] = next[j];
            ++i;
            ++j;
        } else if (j >= next.size() || (i < rows_.size() && rows_[i].keyBefore(next[j]))) {
            beginRemoveRows({}, int(i), int(i));
            // i stays put, because the next old row moves into this place. The begin and end calls
            // must enclose the change so that views stay in step.
            rows_.removeAt(i);
            endRemoveRows();
        } else {
            beginInsertRows({}, int(i), int(i));
            rows_.insert(i, next[j]);
            endInsertRows();
            ++i;
            ++j;
        }
    }
    // Covers every row and role, even where the HomeRow is equal, since the values behind
    // RowDataRole may have changed without the key changing. The check avoids an invalid range on
    // an empty list.
    if (!rows_.isEmpty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
}

// A valid parent has no children, as the list is flat.
int HomePageModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant HomePageModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const HomeRow& row = rows_[index.row()];
    switch (role) {
    case KindRole: return int(row.kind);
    case KindNameRole: return nameOf(row.kind);
    case GapRole: return row.gapBefore;
    // Computed anew on each request; without a callback the value is an invalid QVariant.
    case RowDataRole: return dataOf_ ? dataOf_(row) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> HomePageModel::roleNames() const {
    return {{KindRole, "kind"}, {KindNameRole, "kindName"}, {GapRole, "gap"}, {RowDataRole, "rowData"}};
}
