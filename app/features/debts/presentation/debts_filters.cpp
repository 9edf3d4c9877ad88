/*
 * Holds the rules that turn a link, the loaded friends and the current query into the debts list's
 * filters. A link is parsed by DebtsLink::fromQuery, completed by linkFilters and laid over a
 * query by withLinkFilters, which ends in sanitizeDebtsQuery so that amount bounds never stay
 * without a single currency. The other functions build the choices of the filter bar in the
 * current language. Nothing here keeps state: each function returns a new value and leaves its
 * inputs as they were.
 */
#include "app/features/debts/presentation/debts_filters.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/records/debt_enums.h"
#include "app/core/theme/generated/icon.h"

namespace {

const QString kFriend = QStringLiteral("friend");
const QString kCurrency = QStringLiteral("currency");
const QString kAmountMin = QStringLiteral("amount_min");
const QString kAmountMax = QStringLiteral("amount_max");

// A glyph of 0 means no icon and becomes an empty string.
FilterOption option(QString value, QString label, char32_t glyph = 0, std::optional<QColor> color = std::nullopt) {
    return FilterOption{std::move(value), std::move(label), glyph ? Icon::text(glyph) : QString(), std::move(color)};
}

FilterGroup choice(QString key, QString label, QList<FilterOption> options, bool multi = false) {
    FilterGroup group;
    group.key = std::move(key);
    group.label = std::move(label);
    group.options = std::move(options);
    group.multi = multi;
    return group;
}

// Keeps the remaining entries in their order.
ListQuery::Filters withoutKeys(const ListQuery::Filters& filters, const QStringList& keys) {
    ListQuery::Filters out;
    for (const auto& entry : filters)
        if (!keys.contains(entry.first)) out.push_back(entry);
    return out;
}

// Gives the first entry under the key. An absent key is nullopt, which differs from a key present
// with an empty list.
std::optional<QStringList> valuesOf(const ListQuery::Filters& filters, const QString& key) {
    for (const auto& [k, v] : filters)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace

DebtsLink DebtsLink::fromQuery(const QVariantMap& query) {
    DebtsLink link;
    if (query.contains(kFriend)) {
        bool ok = false;
        const qint64 id = query.value(kFriend).toString().toLongLong(&ok);
        // Text that is not a whole number, such as "7x", leaves friendId unset, so the link
        // presets no friend instead of friend 0.
        if (ok) link.friendId = id;
    }
    if (query.contains(QStringLiteral("name"))) link.name = query.value(QStringLiteral("name")).toString();
    for (const char* key : {"currency", "role", "status", "overdue", "archived"}) {
        const QString k = QString::fromLatin1(key);
        // A key that is present but empty still adds a filter, holding one empty string.
        if (query.contains(k)) link.filters.push_back({k, {query.value(k).toString()}});
    }
    return link;
}

ListQuery::Filters DebtsLink::linkFilters() const {
    ListQuery::Filters out = filters;
    if (!friendId) return out;
    const QStringList value{QString::number(*friendId)};
    // Replacing in place keeps the key from appearing twice and leaves the order of the others
    // alone.
    for (auto& entry : out) {
        if (entry.first == kFriend) {
            entry.second = value;
            return out;
        }
    }
    out.push_back({kFriend, value});
    return out;
}

bool sameFilters(const ListQuery::Filters& previous, const ListQuery::Filters& next) {
    if (previous.size() != next.size()) return false;
    // The order of the keys is free, since each is looked up by name. With keys that do not
    // repeat, equal sizes make this one-way walk enough: no key of the new map can be left over.
    for (const auto& [key, values] : previous) {
        const auto other = valuesOf(next, key);
        // Order matters here: the values are compared as given.
        if (!other || other->join(u',') != values.join(u',')) return false;
    }
    return true;
}

ListQuery sanitizeDebtsQuery(const ListQuery& query) {
    const auto currency = query.filter(kCurrency);
    // Two currencies are as bad as none: an amount_min of 5000 would have no single unit to be
    // measured in.
    if (currency && currency->size() == 1) return query;
    return query.copyWith(std::nullopt, std::nullopt, withoutKeys(query.filters(), {kAmountMin, kAmountMax}));
}

ListQuery withLinkFilters(const ListQuery& current, const ListQuery::Filters& linkFilters, bool reset) {
    // The currency is noted after the reset, so a link that names one then counts as changing it.
    ListQuery next = reset ? current.clearFilters() : current;
    const auto currencyBefore = next.filter(kCurrency);
    // Each link filter replaces the query's values under its own key; without a reset, filters
    // under other keys remain.
    for (const auto& [key, values] : linkFilters) next = next.withFilter(key, values);
    const auto currencyAfter = next.filter(kCurrency);
    const auto joined = [](const std::optional<QStringList>& v) {
        return v ? std::optional<QString>(ListQuery::joined(*v)) : std::nullopt;
    };
    // Bounds typed in one currency mean nothing in another.
    if (joined(currencyBefore) != joined(currencyAfter))
        next = next.copyWith(std::nullopt, std::nullopt, withoutKeys(next.filters(), {kAmountMin, kAmountMax}));
    return sanitizeDebtsQuery(next);
}

bool linkChanged(const DebtsLink& previous, const DebtsLink& next) {
    // The name takes no part, so the same friend arriving under another name does not reset the
    // filters the user has set since.
    return !(previous.friendId == next.friendId && sameFilters(previous.linkFilters(), next.linkFilters()));
}

QList<FilterOption> debtSortOptions(const AppLocalizations& l10n) {
    // The values are the query's sort words. DebtsScreenModel names "newest" as the bar's default
    // and looks for "amount_asc" to turn the column arrow, so a renamed value has to change there
    // too.
    return {option(QStringLiteral("newest"), l10n.homeTexts().sortNewest()),
            option(QStringLiteral("oldest"), l10n.homeTexts().sortOldest()),
            option(QStringLiteral("due_soon"), l10n.homeTexts().sortDueSoon()),
            option(QStringLiteral("amount_desc"), l10n.homeTexts().sortAmountHigh()),
            option(QStringLiteral("amount_asc"), l10n.homeTexts().sortAmountLow())};
}

QList<FilterOption> friendFilterOptions(const DebtsLink& link, const QList<Friend>& friends) {
    QList<FilterOption> out;
    if (link.friendId) {
        const bool loaded =
            std::any_of(friends.begin(), friends.end(), [&](const Friend& f) { return f.person.id == *link.friendId; });
        // Without this option an active friend filter would have no matching choice to show. The
        // label is empty when the link gave no name; once the friend is loaded, the name from the
        // list is used.
        if (!loaded) out.append(option(QString::number(*link.friendId), link.name.value_or(QString())));
    }
    for (const Friend& f : friends) out.append(option(QString::number(f.person.id), f.person.name));
    return out;
}

QList<FilterGroup> debtFilterGroups(const AppLocalizations& l10n, const ThemeData& theme, const DebtsLink& link,
                                    const QList<Friend>& friends) {
    const KivoraColors& k = theme.colors;
    QList<FilterOption> types;
    for (DebtType type : {DebtType::oneTime, DebtType::open, DebtType::installment}) {
        const DebtTypeStyle style = DebtTypeStyle::of(theme, l10n, type);
        types.append(option(QString::fromLatin1(wireWordOf(type)), style.label, style.icon, style.colors.label));
    }
    // The words under "role", "status", "overdue" and "archived" must stay the ones the quick
    // filters use, or a choice made in the sheet would no longer light its pill. Only "status"
    // takes several values; "active" together with "settled" matches no quick filter.
    QList<FilterGroup> groups{
        choice(kCurrency, l10n.wizardTexts().fieldCurrency(),
               {option(QStringLiteral("IQD"), l10n.homeTexts().currencyShortIqd()),
                option(QStringLiteral("USD"), l10n.homeTexts().currencyShortUsd())}),
        choice(QStringLiteral("type"), l10n.homeTexts().fieldType(), types),
        choice(QStringLiteral("role"), l10n.homeTexts().filterRole(),
               {option(QStringLiteral("lender"), l10n.reportsTexts().roleILent()),
                option(QStringLiteral("borrower"), l10n.reportsTexts().roleIBorrowed())}),
        choice(QStringLiteral("status"), l10n.homeTexts().fieldStatus(),
               {option(QStringLiteral("pending"), l10n.homeTexts().badgePending(), Icon::TimerSand, k.warning),
                option(QStringLiteral("active"), l10n.reportsTexts().badgeActive()),
                option(QStringLiteral("settled"), l10n.homeTexts().statusSettled()),
                option(QStringLiteral("rejected"), l10n.homeTexts().badgeRejected()),
                option(QStringLiteral("cancelled"), l10n.homeTexts().badgeCancelled()),
                option(QStringLiteral("deleted"), l10n.reportsTexts().badgeDeleted())},
               true),
        choice(QStringLiteral("overdue"), l10n.homeTexts().badgeOverdue(),
               {option(QStringLiteral("true"), l10n.homeTexts().filterOverdueOnly(), Icon::AlertCircleOutline,
                       k.negative)}),
        choice(QStringLiteral("archived"), l10n.homeTexts().filterArchived(),
               {option(QStringLiteral("true"), l10n.homeTexts().filterArchivedOnly(), Icon::ArchiveOutline)}),
        choice(QStringLiteral("has_missed"), l10n.homeTexts().statusMissed(),
               {option(QStringLiteral("true"), l10n.homeTexts().filterMissedOnly(), Icon::AlertOutline, k.negative)}),
        choice(kFriend, l10n.homeTexts().filterFriend(), friendFilterOptions(link, friends)),
    };
    // A range group fills two query keys, key for the lower end and toKey for the upper.
    FilterGroup due;
    due.key = QStringLiteral("due_from");
    due.toKey = QStringLiteral("due_to");
    due.label = l10n.homeTexts().filterDue();
    due.kind = FilterKind::dateRange;
    groups.append(due);
    FilterGroup amount;
    amount.key = kAmountMin;
    amount.toKey = kAmountMax;
    amount.label = l10n.receiptsTexts().fieldAmount();
    amount.kind = FilterKind::amountRange;
    // Ties the bounds to the currency group, the counterpart of the rule in sanitizeDebtsQuery.
    amount.currencyKey = kCurrency;
    groups.append(amount);
    return groups;
}

// A search of nothing but spaces does not count as narrowing.
bool debtsQueryNarrowed(const ListQuery& query) { return query.hasFilters() || !query.search().trimmed().isEmpty(); }

ListQuery clearedDebtsQuery(const ListQuery& query) { return ListQuery(QString(), query.sort(), {}); }
