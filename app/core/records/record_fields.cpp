/*
 * Supplies the non-template parts behind the record field lists: comparison and hashing of raw
 * JSON, and the text of names and plain values. Comparison and hashing are a pair that walk a JSON
 * tree recursively, so a change to what counts as equal in one has to be matched in the other. The
 * text helpers build diagnostic strings, not wire values.
 */
#include "app/core/records/record_fields.h"

namespace {

using json = nlohmann::ordered_json;

// Deep equality where objects compare by their key sets, not key order.
bool sameJson(const json& a, const json& b) {
    if (a.is_object() && b.is_object()) {
        // With equal sizes and unique keys, finding each key of a in b is enough; b cannot hold an
        // extra one.
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            auto it = b.find(key);
            if (it == b.end() || !sameJson(value, *it)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Consistent with sameJson: object members combine without regard to order; numbers hash by value (4 == 4.0).
size_t hashJson(const json& v) {
    switch (v.type()) {
    case json::value_t::object: {
        size_t h = 7;
        // Adding the member hashes makes the sum independent of key order, while combine ties each
        // key to its own value.
        for (const auto& [key, value] : v.items())
            h += rec::combine(qHash(QByteArray::fromStdString(key), 0), hashJson(value));
        return h;
    }
    case json::value_t::array: {
        size_t h = 11;
        // Order counts here: each step mixes the element into the running hash, so [1,2] and [2,1]
        // take different steps.
        for (const auto& e : v) h = rec::combine(h, hashJson(e));
        return h;
    }
    case json::value_t::string: return qHash(QByteArray::fromStdString(v.get_ref<const std::string&>()), 0);
    case json::value_t::boolean: return v.get<bool>() ? 3 : 5;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return qHash(v.get<double>(), 0);
    default: return 0;
    }
}

}  // namespace

bool RawJson::operator==(const RawJson& other) const { return sameJson(value, other.value); }

size_t RawJson::hashValue(size_t seed) const { return rec::combine(seed, hashJson(value)); }

namespace rec {

QString enumText(const char* type, const char* value) {
    QString name = QString::fromLatin1(value);
    if (name.endsWith(u'_')) name.chop(1);
    return QString::fromLatin1(type) + u'.' + name;
}

// An underscore is dropped and raises the next letter: in "qr_token" the flag set at "_" turns t
// into T, giving "qrToken".
QString camelName(const char* key) {
    QString out;
    bool upper = false;
    for (const char* c = key; *c; ++c) {
        if (*c == '_') {
            upper = true;
            continue;
        }
        out += upper ? QChar(QLatin1Char(*c)).toUpper() : QChar(QLatin1Char(*c));
        upper = false;
    }
    return out;
}

QString textValue(const QString& v) { return v; }
QString textValue(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString textValue(qint64 v) { return QString::number(v); }
QString textValue(const Money& v) { return v.toString(); }
QString textValue(const QDate& v) { return isoDate(v); }
QString textValue(const fw::Instant& v) { return v.toIsoUtc(); }
QString textValue(Currency v) { return v.code(); }
QString textValue(const RawJson& v) { return QString::fromStdString(v.value.dump()); }

}  // namespace rec
