#pragma once
// A data set that can be reloaded: a fixed name and, for "debt" and "change", the record's id.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <initializer_list>
#include <optional>

struct DataKey {
    QString name;
    std::optional<QString> id;

    DataKey() = default;
    DataKey(QString n, std::optional<QString> i = std::nullopt) : name(std::move(n)), id(std::move(i)) {}
    DataKey(const char* n) : name(QString::fromLatin1(n)) {}

    bool operator==(const DataKey&) const = default;
    // The name, or the name followed by "(", the id and ")".
    QString toString() const { return id ? name + u'(' + *id + u')' : name; }

    static DataKey debt(const QString& id) { return {QStringLiteral("debt"), id}; }
    static DataKey change(const QString& id) { return {QStringLiteral("change"), id}; }
};

inline size_t qHash(const DataKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.id.has_value(), key.id.value_or(QString()));
}

// An insertion-ordered set of keys; adding a key already present keeps its first position.
class DataKeySet {
public:
    DataKeySet() = default;
    DataKeySet(std::initializer_list<DataKey> keys) {
        for (const auto& k : keys) add(k);
    }

    void add(const DataKey& key) {
        if (seen_.contains(key)) return;
        seen_.insert(key);
        order_.append(key);
    }
    void addAll(const DataKeySet& other) {
        for (const auto& k : other) add(k);
    }
    void remove(const DataKey& key) {
        if (seen_.remove(key)) order_.removeOne(key);
    }
    bool contains(const DataKey& key) const { return seen_.contains(key); }
    bool isEmpty() const { return order_.isEmpty(); }
    qsizetype size() const { return order_.size(); }
    void clear() {
        order_.clear();
        seen_.clear();
    }
    const QList<DataKey>& keys() const { return order_; }
    QList<DataKey>::const_iterator begin() const { return order_.begin(); }
    QList<DataKey>::const_iterator end() const { return order_.end(); }
    bool operator==(const DataKeySet& other) const { return order_ == other.order_; }

    QStringList texts() const {
        QStringList out;
        for (const auto& k : order_) out.append(k.toString());
        return out;
    }

private:
    QList<DataKey> order_;
    QSet<DataKey> seen_;
};
