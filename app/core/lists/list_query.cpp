/*
 * Builds, edits, compares and hashes a list's query and turns it into request parameters. A query
 * built from parts passes its filters through normalized(), so each key occurs once and no value
 * repeats; lookup and equality rely on this. Edits change a copy of the filters and construct a
 * new query from it. The request, equality and the hash share joined() as the one text of a value
 * set.
 */
#include "app/core/lists/list_query.h"

#include <algorithm>

namespace {

QStringList uniqueValues(const QStringList& values) {
    QStringList out;
    out.reserve(values.size());
    for (const QString& v : values)
        if (!out.contains(v)) out.append(v);
    return out;
}

ListQuery::Filters normalized(ListQuery::Filters filters) {
    ListQuery::Filters out;
    for (auto& entry : filters) {
        const QString& key = entry.first;
        auto it = std::find_if(out.begin(), out.end(), [&key](const auto& e) { return e.first == key; });
        // A repeated key keeps its first place but takes the later values, without merging: a=1,
        // b=2, a=3 becomes a=3, b=2.
        if (it != out.end()) it->second = uniqueValues(entry.second);
        else out.emplace_back(key, uniqueValues(entry.second));
    }
    return out;
}

}  // namespace

ListQuery::ListQuery(QString search, std::optional<QString> sort, Filters filters)
    : search_(std::move(search)), sort_(std::move(sort)), filters_(normalized(std::move(filters))) {}

std::optional<QStringList> ListQuery::filter(const QString& key) const {
    for (const auto& [k, values] : filters_)
        if (k == key) return values;
    return std::nullopt;
}

ListQuery ListQuery::copyWith(std::optional<QString> search, std::optional<QString> sort,
                              std::optional<Filters> filters) const {
    // An empty search counts as given and clears the text; only an absent one keeps it.
    return ListQuery(search ? std::move(*search) : search_, sort ? std::move(sort) : sort_,
                     filters ? std::move(*filters) : filters_);
}

ListQuery ListQuery::withFilter(const QString& key, const QStringList& values) const {
    Filters next = filters_;
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& e) { return e.first == key; });
    if (it != next.end()) it->second = values;
    else next.emplace_back(key, values);
    return ListQuery(search_, sort_, std::move(next));
}

ListQuery ListQuery::withoutFilterValue(const QString& key, const QString& value) const {
    // An absent key counts as empty, so the result gains that key without values and no longer
    // equals the original, though both send the same parameters.
    QStringList values = filter(key).value_or(QStringList());
    values.removeAll(value);
    return withFilter(key, values);
}

ListQuery ListQuery::clearFilters() const { return ListQuery(search_, sort_, {}); }

bool ListQuery::hasFilters() const {
    return std::any_of(filters_.begin(), filters_.end(), [](const auto& e) { return !e.second.isEmpty(); });
}

QString ListQuery::joined(const QStringList& values) {
    QStringList sorted = values;
    // Sorts as text, not by number: 9 and 10 give "10,9".
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(u',');
}

ListQueryParameters ListQuery::toQueryParameters() const {
    ListQueryParameters out;
    const QString q = search_.trimmed();
    if (!q.isEmpty()) out.emplace_back(QStringLiteral("q"), q);
    if (sort_) out.emplace_back(QStringLiteral("sort"), *sort_);
    for (const auto& [key, values] : filters_)
        if (!values.isEmpty()) out.emplace_back(key, joined(values));
    return out;
}

bool ListQuery::operator==(const ListQuery& other) const {
    // With keys unique and counts equal, finding each key in the other query is enough; no extra
    // key can remain there.
    if (search_ != other.search_ || sort_ != other.sort_ || filters_.size() != other.filters_.size()) return false;
    for (const auto& [key, values] : filters_) {
        const auto theirs = other.filter(key);
        if (!theirs || joined(values) != joined(*theirs)) return false;
    }
    return true;
}

size_t qHash(const ListQuery& query, size_t seed) noexcept {
    // Entries combine by sum so that key order does not matter; each hashes its key and its joined values,
    // which is exactly what equality compares.
    size_t filters = 0;
    for (const auto& [key, values] : query.filters()) filters += qHashMulti(0, key, ListQuery::joined(values));
    // has_value() feeds the hash because equality tells a missing sort from an empty one.
    return qHashMulti(seed, query.search(), query.sort().has_value(), query.sort().value_or(QString()), filters);
}
