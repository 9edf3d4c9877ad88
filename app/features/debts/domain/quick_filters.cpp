/*
 * Translates between a quick filter and the list filters it stands for, in both directions.
 * filtersOf is the single table behind both: quickFilterOf compares a query with each of its rows,
 * and applyQuickFilter writes one row into a query. Filters under keys outside kQuickKeys play no
 * part in the match and survive the change.
 */
#include "app/features/debts/domain/quick_filters.h"

#include <QSet>
#include <algorithm>

namespace {

const QStringList kQuickKeys{QStringLiteral("role"), QStringLiteral("status"), QStringLiteral("overdue"),
                             QStringLiteral("archived")};

ListQuery::Filters filtersOf(QuickFilter filter) {
    const auto s = [](const char* v) { return QStringList{QString::fromLatin1(v)}; };
    switch (filter) {
    case QuickFilter::all: return {};
    case QuickFilter::owedToMe: return {{"role", s("lender")}, {"status", s("active")}};
    case QuickFilter::iOwe: return {{"role", s("borrower")}, {"status", s("active")}};
    case QuickFilter::overdue: return {{"overdue", s("true")}};
    case QuickFilter::settled: return {{"status", s("settled")}};
    case QuickFilter::archived: return {{"archived", s("true")}};
    }
    return {};
}

constexpr QuickFilter kAll[] = {QuickFilter::all,     QuickFilter::owedToMe, QuickFilter::iOwe,
                                QuickFilter::overdue, QuickFilter::settled,  QuickFilter::archived};

}  // namespace

std::optional<QuickFilter> quickFilterOf(const ListQuery& query) {
    QHash<QString, QSet<QString>> carried;
    for (const auto& [key, values] : query.filters())
        if (kQuickKeys.contains(key) && !values.isEmpty())
            carried.insert(key, QSet<QString>(values.cbegin(), values.cend()));
    for (QuickFilter f : kAll) {
        const auto own = filtersOf(f);
        // The sizes must agree, or a query with extra quick keys would match a smaller filter. A
        // role of "lender" alone matches nothing, as owedToMe also wants status "active"; no quick
        // key at all matches the empty filters of all.
        if (qsizetype(own.size()) != carried.size()) continue;
        const bool same = std::all_of(own.cbegin(), own.cend(), [&](const auto& kv) {
            auto it = carried.constFind(kv.first);
            // Compared as sets, so neither the order of values nor a repeated one matters.
            return it != carried.cend() && *it == QSet<QString>(kv.second.cbegin(), kv.second.cend());
        });
        if (same) return f;
    }
    return std::nullopt;
}

ListQuery applyQuickFilter(const ListQuery& query, QuickFilter filter) {
    ListQuery::Filters kept;
    for (const auto& kv : query.filters())
        if (!kQuickKeys.contains(kv.first)) kept.push_back(kv);
    for (auto& kv : filtersOf(filter)) kept.push_back(std::move(kv));
    return query.copyWith(std::nullopt, std::nullopt, kept);
}
