#include "app/core/network/json_reader.h"

#include <cmath>
#include <limits>

using json = nlohmann::ordered_json;

JsonReader::JsonReader(const json& object, QString path) : object_(&object), path_(std::move(path)) {
    if (!object.is_object()) throw DecodeError(path_, QStringLiteral("expected an object"));
}

QString JsonReader::pathOf(std::string_view key) const {
    return path_ + u'.' + QString::fromUtf8(key.data(), qsizetype(key.size()));
}

const json* JsonReader::find(std::string_view key) const {
    auto it = object_->find(key);
    if (it == object_->end() || it->is_null()) return nullptr;
    return &*it;
}

const json& JsonReader::require(std::string_view key) const {
    const json* v = find(key);
    if (!v) fail(key, QStringLiteral("missing"));
    return *v;
}

const json& JsonReader::requireArray(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_array()) fail(key, QStringLiteral("expected a list"));
    return v;
}

QString JsonReader::textOf(const json& value, const QString& path) {
    if (!value.is_string()) throw DecodeError(path, QStringLiteral("expected a text"));
    return QString::fromStdString(value.get<std::string>());
}

qint64 JsonReader::wholeOf(const json& value, const QString& path) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
                throw DecodeError(path, QStringLiteral("number out of range"));
            return qint64(u);
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 2^63 is exactly representable; every whole number in [-2^63, 2^63) fits.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            throw DecodeError(path, QStringLiteral("number out of range"));
        // A count or an amount in minor units has no fraction: 12.75 is a fault, not 12.
        if (d != std::trunc(d)) throw DecodeError(path, QStringLiteral("expected a whole number"));
        return qint64(d);
    }
    throw DecodeError(path, QStringLiteral("expected a number"));
}

QString JsonReader::text(std::string_view key) const { return textOf(require(key), pathOf(key)); }

std::optional<QString> JsonReader::optText(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    return textOf(*v, pathOf(key));
}

bool JsonReader::flag(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_boolean()) fail(key, QStringLiteral("expected a flag"));
    return v.get<bool>();
}

std::optional<bool> JsonReader::optFlag(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, QStringLiteral("expected a flag"));
    return v->get<bool>();
}

qint64 JsonReader::whole(std::string_view key) const { return wholeOf(require(key), pathOf(key)); }

std::optional<qint64> JsonReader::optWhole(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    return wholeOf(*v, pathOf(key));
}

double JsonReader::number(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_number()) fail(key, QStringLiteral("expected a number"));
    return v.get<double>();
}

std::optional<double> JsonReader::optNumber(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) fail(key, QStringLiteral("expected a number"));
    return v->get<double>();
}

fw::Instant JsonReader::instant(std::string_view key) const {
    auto t = fw::Instant::parseIso(text(key));
    if (!t) fail(key, QStringLiteral("expected a date-time"));
    return *t;
}

std::optional<fw::Instant> JsonReader::optInstant(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return instant(key);
}

QDate JsonReader::date(std::string_view key) const {
    const QString t = text(key);
    QDate d = t.size() == 10 ? QDate::fromString(t, Qt::ISODate) : QDate();
    if (!d.isValid()) fail(key, QStringLiteral("expected a date"));
    return d;
}

std::optional<QDate> JsonReader::optDate(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return date(key);
}

JsonReader JsonReader::object(std::string_view key) const {
    const json& v = require(key);
    if (!v.is_object()) fail(key, QStringLiteral("expected an object"));
    return JsonReader(v, pathOf(key));
}

std::optional<JsonReader> JsonReader::optObject(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) fail(key, QStringLiteral("expected an object"));
    return JsonReader(*v, pathOf(key));
}

std::optional<json> JsonReader::optValue(std::string_view key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    return *v;
}

QList<QString> JsonReader::texts(std::string_view key) const {
    const json& a = requireArray(key);
    QList<QString> out;
    int i = 0;
    for (const auto& e : a) out.append(textOf(e, pathOf(key) + QStringLiteral("[%1]").arg(i++)));
    return out;
}

std::optional<QList<QString>> JsonReader::optTexts(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return texts(key);
}
