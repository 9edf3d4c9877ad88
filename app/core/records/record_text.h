/*
 * Provides building blocks for records whose conversions are written by hand. A debug text is one
 * chain: a DebugFields made with the record name, an add per field in display order, then text()
 * to close it. hashFields likewise takes the fields in a fixed order and lets the hashOf overloads
 * deal with optionals and instants.
 */
#pragma once
// The shared pieces of the account records: their debug text ("Name(field: value, ...)"), their hash over every
// field in order, and the JSON writers of optional values.
#include "framework/platform/instant.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace record_detail {

using Json = nlohmann::ordered_json;

class DebugFields {
public:
    explicit DebugFields(const char* record) : record_(QString::fromLatin1(record)) {}
    DebugFields& add(const char* name, const QString& v) { return put(name, v); }
    // Without this overload a const char* would pick the bool one, a built-in conversion that
    // beats the one to QString.
    DebugFields& add(const char* name, const char* v) { return put(name, QString::fromLatin1(v)); }
    DebugFields& add(const char* name, bool v) {
        return put(name, v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    DebugFields& add(const char* name, qint64 v) { return put(name, QString::number(v)); }
    // An int matches neither bool nor qint64 exactly, so the call would be ambiguous without this.
    DebugFields& add(const char* name, int v) { return put(name, QString::number(v)); }
    DebugFields& add(const char* name, fw::Instant v) { return put(name, v.toIsoUtc()); }
    DebugFields& add(const char* name, const QStringList& v) {
        return put(name, QStringLiteral("[") + v.join(QStringLiteral(", ")) + QStringLiteral("]"));
    }
    template <typename T>
    DebugFields& add(const char* name, const std::optional<T>& v) {
        if (!v) return put(name, QStringLiteral("null"));
        return add(name, *v);
    }
    QString text() const {
        return record_ + QStringLiteral("(") + parts_.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

private:
    DebugFields& put(const char* name, const QString& value) {
        parts_.append(QString::fromLatin1(name) + QStringLiteral(": ") + value);
        return *this;
    }
    QString record_;
    QStringList parts_;
};

inline size_t hashOf(fw::Instant v, size_t seed) { return ::qHash(v.micros(), seed); }
template <typename T>
size_t hashOf(const T& v, size_t seed) {
    return ::qHash(v, seed);
}
template <typename T>
size_t hashOf(const std::optional<T>& v, size_t seed) {
    // Presence is hashed before the value, so that an absent field and a present zero or empty one
    // take different paths.
    seed = ::qHash(v.has_value(), seed);
    return v ? hashOf(*v, seed) : seed;
}
// The record's name, then every field in order.
template <typename... T>
size_t hashFields(size_t seed, const char* record, const T&... fields) {
    QtPrivate::QHashCombine combine;
    // Mixing in the name sets apart two record types whose fields hold the same values.
    seed = combine(seed, ::qHash(QLatin1String(record)));
    ((seed = combine(seed, hashOf(fields, 0))), ...);
    return seed;
}

// Both branches are Json: a bare nullptr beside a std::string would be treated as a string, not as
// JSON null.
inline Json textOrNull(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
inline Json instantOrNull(const std::optional<fw::Instant>& v) {
    return v ? Json(v->toIsoUtc().toStdString()) : Json(nullptr);
}

}  // namespace record_detail
