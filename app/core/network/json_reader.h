#pragma once
// The strict reader every record's fromJson uses, one line per field:
// - absent and null are the same; a required field that is either fails;
// - a text must be a JSON string, a flag a JSON bool; a wrong type never falls back to a default;
// - whole numbers truncate any finite JSON number and reject what does not fit 64 bits;
// - every word (enum) field states what an absent word and an unknown word give: fail, a fallback, or absent.
// Failures throw DecodeError carrying the JSON path; the REST client turns them into "INVALID_RESPONSE".
#include "framework/platform/instant.h"

#include <QDate>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

class DecodeError : public std::runtime_error {
public:
    DecodeError(const QString& path, const QString& problem)
        : std::runtime_error((path + QStringLiteral(": ") + problem).toStdString()), path_(path) {}
    const QString& path() const { return path_; }

private:
    QString path_;
};

// What a word field gives when its word is absent or unknown: fail, or this value.
struct Fail {};
template <typename E>
using WordRule = std::variant<Fail, E>;

class JsonReader {
public:
    using json = nlohmann::ordered_json;

    // The value must be a JSON object.
    explicit JsonReader(const json& object, QString path = QStringLiteral("$"));

    const json& raw() const { return *object_; }
    const QString& path() const { return path_; }
    QString pathOf(std::string_view key) const;
    // Present and not null.
    bool has(std::string_view key) const { return find(key) != nullptr; }

    QString text(std::string_view key) const;
    std::optional<QString> optText(std::string_view key) const;
    bool flag(std::string_view key) const;
    std::optional<bool> optFlag(std::string_view key) const;
    qint64 whole(std::string_view key) const;
    std::optional<qint64> optWhole(std::string_view key) const;
    double number(std::string_view key) const;
    std::optional<double> optNumber(std::string_view key) const;
    // ISO 8601 date-time and "YYYY-MM-DD" date.
    fw::Instant instant(std::string_view key) const;
    std::optional<fw::Instant> optInstant(std::string_view key) const;
    QDate date(std::string_view key) const;
    std::optional<QDate> optDate(std::string_view key) const;

    JsonReader object(std::string_view key) const;
    std::optional<JsonReader> optObject(std::string_view key) const;
    // Any JSON value, unchanged (none when absent or null).
    std::optional<json> optValue(std::string_view key) const;

    // A JSON array whose every element is an object, each read by reader(const JsonReader&).
    template <typename F>
    auto objects(std::string_view key, F reader) const -> QList<decltype(reader(std::declval<JsonReader>()))> {
        return readObjects(key, requireArray(key), reader);
    }
    template <typename F>
    auto optObjects(std::string_view key, F reader) const
        -> std::optional<QList<decltype(reader(std::declval<JsonReader>()))>> {
        const json* a = find(key);
        if (!a) return std::nullopt;
        if (!a->is_array()) fail(key, QStringLiteral("expected a list"));
        return readObjects(key, *a, reader);
    }
    // A JSON array of texts.
    QList<QString> texts(std::string_view key) const;
    std::optional<QList<QString>> optTexts(std::string_view key) const;

    // A word field. table: a range of {wire word, value} pairs.
    template <typename E, typename Table>
    E word(std::string_view key, const Table& table, WordRule<E> ifAbsent, WordRule<E> ifUnknown) const {
        const json* v = find(key);
        if (!v) return apply<E>(key, ifAbsent, QStringLiteral("missing"));
        if (!v->is_string()) fail(key, QStringLiteral("expected a word"));
        const std::string& w = v->get_ref<const std::string&>();
        for (const auto& [wire, value] : table)
            if (w == wire) return value;
        return apply<E>(key, ifUnknown, QStringLiteral("unknown word \"%1\"").arg(QString::fromStdString(w)));
    }
    // Absent gives none; an unknown word gives none when unknownIsAbsent, else fails.
    template <typename E, typename Table>
    std::optional<E> optWord(std::string_view key, const Table& table, bool unknownIsAbsent) const {
        const json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_string()) fail(key, QStringLiteral("expected a word"));
        const std::string& w = v->get_ref<const std::string&>();
        for (const auto& [wire, value] : table)
            if (w == wire) return value;
        if (unknownIsAbsent) return std::nullopt;
        fail(key, QStringLiteral("unknown word \"%1\"").arg(QString::fromStdString(w)));
    }

    [[noreturn]] void fail(std::string_view key, const QString& problem) const {
        throw DecodeError(pathOf(key), problem);
    }

    // The checks on single values, for readers of lists and nested values.
    static qint64 wholeOf(const json& value, const QString& path);
    static QString textOf(const json& value, const QString& path);

private:
    const json* find(std::string_view key) const;
    const json& require(std::string_view key) const;
    const json& requireArray(std::string_view key) const;
    template <typename E>
    E apply(std::string_view key, const WordRule<E>& rule, const QString& problem) const {
        if (auto* v = std::get_if<E>(&rule)) return *v;
        fail(key, problem);
    }
    template <typename F>
    auto readObjects(std::string_view key, const json& array, F reader) const
        -> QList<decltype(reader(std::declval<JsonReader>()))> {
        QList<decltype(reader(std::declval<JsonReader>()))> out;
        out.reserve(qsizetype(array.size()));
        int i = 0;
        for (const auto& e : array) {
            QString p = pathOf(key) + QStringLiteral("[%1]").arg(i++);
            if (!e.is_object()) throw DecodeError(p, QStringLiteral("expected an object"));
            out.append(reader(JsonReader(e, p)));
        }
        return out;
    }

    const json* object_;
    QString path_;
};

// The wire word of a value (for toJson), from the same table.
template <typename E, typename Table>
const char* wireWord(E value, const Table& table) {
    for (const auto& [wire, v] : table)
        if (v == value) return wire;
    throw std::logic_error("wireWord: value missing from its table");
}
