#pragma once
// What a server-backed list asks for: a search text, an optional sort key and a set of values per filter key.
// Immutable: every operation gives a new query.
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// Query parameters in their order; the REST client encodes keys and values.
using ListQueryParameters = std::vector<std::pair<QString, QString>>;

class ListQuery {
public:
    // Filter values per key, keys in insertion order; each value list is a set (duplicates are dropped).
    using Filters = std::vector<std::pair<QString, QStringList>>;

    ListQuery() = default;
    explicit ListQuery(QString search, std::optional<QString> sort = std::nullopt, Filters filters = {});

    const QString& search() const { return search_; }
    const std::optional<QString>& sort() const { return sort_; }
    const Filters& filters() const { return filters_; }
    // The values under a key; none when the key is absent (an empty list when present without values).
    std::optional<QStringList> filter(const QString& key) const;

    // Each given part replaces the current one; a sort cannot be removed this way.
    ListQuery copyWith(std::optional<QString> search = std::nullopt, std::optional<QString> sort = std::nullopt,
                       std::optional<Filters> filters = std::nullopt) const;
    // The key set to the given values (a present key keeps its place).
    ListQuery withFilter(const QString& key, const QStringList& values) const;
    // The key's values without one value; the key stays, possibly empty.
    ListQuery withoutFilterValue(const QString& key, const QString& value) const;
    ListQuery clearFilters() const;
    // True when at least one filter holds a value.
    bool hasFilters() const;

    // "q" (trimmed search, only when not empty), "sort" (whenever set), then each non-empty filter in the map's
    // order with its values sorted and joined by ",".
    ListQueryParameters toQueryParameters() const;

    // Search and sort equal, and the same keys with the same sorted joined values: the order of values does not
    // matter, an empty set differs from an absent key.
    bool operator==(const ListQuery& other) const;

    // The values of a set sorted ascending and joined with ",".
    static QString joined(const QStringList& values);

private:
    QString search_;
    std::optional<QString> sort_;
    Filters filters_;
};

size_t qHash(const ListQuery& query, size_t seed = 0) noexcept;
