/*
 * Turns a tuple of field entries into the reading, writing, hashing and printing of a record at
 * compile time. Each whole-record function unpacks the tuple with std::apply and folds over it
 * from left to right, so list order sets the order of reads, keys, hash steps and text. When
 * reading, the entry's type picks the readField overload and with it the presence rule, and the
 * member's type picks the Codec; words use their enumeration's table instead. Writing and hashing
 * look only at the member's type.
 */
#pragma once
// One field list per record drives its reader, writer, hash and diagnostic text, so that each field is written
// once: its key, its member and its presence rule (required, defaulted by the member's initializer, optional, or
// a word with its absent and unknown rules). Writers emit every key in list order, absent values as null.
//
// A record declares KV_RECORD(Name) in its body and, in its .cpp, KV_RECORD_IMPL(Name, fields) with a tuple of
// rec::req / rec::def / rec::opt / rec::word / rec::optWord entries.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "app/core/money/currency.h"
#include "app/core/money/money.h"
#include "app/core/network/json_reader.h"
#include "app/core/records/json_converters.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/instant.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// A JSON value kept as it came and written back unchanged; equality and hash ignore the order of object keys.
struct RawJson {
    // ordered_json keeps object keys in arrival order, which is what lets the value be written
    // back as it came.
    nlohmann::ordered_json value;

    bool operator==(const RawJson& other) const;
    friend size_t qHash(const RawJson& v, size_t seed = 0) noexcept { return v.hashValue(seed); }
    size_t hashValue(size_t seed) const;
};
// The same, but the value must be a JSON object.
struct RawObject : RawJson {};

namespace rec {
using json = nlohmann::ordered_json;

// ---- Wire enumerations -------------------------------------------------------------------------------------

template <typename E>
struct WirePair {
    const char* wire;
    E value;
};

// "DebtType.oneTime"; a value named with a trailing "_" (a keyword) drops it.
QString enumText(const char* type, const char* value);

}  // namespace rec

// For a LIST entry X(E, a, "w") these three give the enumerator a, the pair {"w", E::a} and the
// name "a". All come from one LIST in the same order and the enumerators have no initializers, so
// int(v) runs from 0 and is a correct index into the names table.
#define KV_ENUM_VALUE_(E, v, w) v,
#define KV_ENUM_WORD_(E, v, w) ::rec::WirePair<E>{w, E::v},
#define KV_ENUM_NAME_(E, v, w) #v,
// An enumeration with its {wire word, value} table (declaration order), its text form and hash.
// LIST(X, E) expands X(E, value, "word") for each value.
#define KV_WIRE_ENUM(E, LIST)                                                         \
    enum class E { LIST(KV_ENUM_VALUE_, E) };                                         \
    inline constexpr ::rec::WirePair<E> k##E##Words[] = {LIST(KV_ENUM_WORD_, E)};     \
    inline constexpr const char* k##E##Names[] = {LIST(KV_ENUM_NAME_, E)};            \
    constexpr const auto& wireTable(E) { return k##E##Words; }                        \
    inline QString enumText(E v) { return ::rec::enumText(#E, k##E##Names[int(v)]); } \
    inline const char* wireWordOf(E v) { return ::wireWord(v, k##E##Words); }         \
    inline size_t qHash(E v, size_t seed = 0) noexcept { return ::qHash(static_cast<int>(v), seed); }

// The members every wire record has.
#define KV_RECORD(T)                                                                        \
    static T fromJson(const JsonReader& reader);                                            \
    nlohmann::ordered_json toJson() const;                                                  \
    QString toString() const;                                                               \
    size_t hashValue(size_t seed) const;                                                    \
    friend size_t qHash(const T& v, size_t seed = 0) noexcept { return v.hashValue(seed); } \
    bool operator==(const T&) const = default;

// FIELDS is pasted into each of the four bodies, so the tuple has to be declared before the macro
// is used. #T becomes the name at the front of the text.
#define KV_RECORD_IMPL(T, FIELDS)                                                      \
    T T::fromJson(const JsonReader& reader) { return ::rec::read<T>(reader, FIELDS); } \
    nlohmann::ordered_json T::toJson() const { return ::rec::write(*this, FIELDS); }   \
    QString T::toString() const { return ::rec::text(#T, *this, FIELDS); }             \
    size_t T::hashValue(size_t seed) const { return ::rec::hash(*this, FIELDS, seed); }

namespace rec {

// ---- Value codecs: reading a required or optional key, writing a value ------------------------------------

template <typename V>
concept WireRecord = requires(const JsonReader& r, const V& v) {
    { V::fromJson(r) } -> std::same_as<V>;
    { v.toJson() } -> std::same_as<json>;
};

// Declared but not defined: a member whose type has no specialization stops the build. Codecs
// without read, such as those for RawJson and string maps, serve rec::opt and rec::def only, since
// rec::req calls read.
template <typename V>
struct Codec;

template <>
struct Codec<QString> {
    static QString read(const JsonReader& r, std::string_view k) { return r.text(k); }
    static std::optional<QString> readOpt(const JsonReader& r, std::string_view k) { return r.optText(k); }
    static json write(const QString& v) { return v.toStdString(); }
};
template <>
struct Codec<bool> {
    static bool read(const JsonReader& r, std::string_view k) { return r.flag(k); }
    static std::optional<bool> readOpt(const JsonReader& r, std::string_view k) { return r.optFlag(k); }
    static json write(bool v) { return v; }
};
template <>
struct Codec<qint64> {
    static qint64 read(const JsonReader& r, std::string_view k) { return r.whole(k); }
    static std::optional<qint64> readOpt(const JsonReader& r, std::string_view k) { return r.optWhole(k); }
    static json write(qint64 v) { return v; }
};
template <>
struct Codec<Money> {
    static Money read(const JsonReader& r, std::string_view k) { return MoneyJson::fromJson(r.object(k)); }
    static std::optional<Money> readOpt(const JsonReader& r, std::string_view k) {
        auto o = r.optObject(k);
        if (!o) return std::nullopt;
        return MoneyJson::fromJson(*o);
    }
    static json write(const Money& v) { return MoneyJson::toJson(v); }
};
template <>
struct Codec<QDate> {
    static QDate read(const JsonReader& r, std::string_view k) { return DateOnlyJson::fromJson(r, k); }
    static std::optional<QDate> readOpt(const JsonReader& r, std::string_view k) {
        return DateOnlyJson::optFromJson(r, k);
    }
    static json write(const QDate& v) { return DateOnlyJson::toJson(v); }
};
template <>
struct Codec<fw::Instant> {
    static fw::Instant read(const JsonReader& r, std::string_view k) { return r.instant(k); }
    static std::optional<fw::Instant> readOpt(const JsonReader& r, std::string_view k) { return r.optInstant(k); }
    static json write(const fw::Instant& v) { return v.toIsoUtc().toStdString(); }
};
template <>
struct Codec<Currency> {
    // Ties a bad code to its key: the MoneyFormatError raised by fromCode becomes a reader
    // failure. r.fail has to throw, because no value is returned after it.
    static Currency of(const JsonReader& r, std::string_view k, const QString& code) {
        try {
            return Currency::fromCode(code);
        } catch (const MoneyFormatError& e) { r.fail(k, e.message()); }
    }
    static Currency read(const JsonReader& r, std::string_view k) { return of(r, k, r.text(k)); }
    static std::optional<Currency> readOpt(const JsonReader& r, std::string_view k) {
        auto code = r.optText(k);
        if (!code) return std::nullopt;
        return of(r, k, *code);
    }
    static json write(Currency v) { return v.code().toStdString(); }
};
template <>
struct Codec<RawJson> {
    static std::optional<RawJson> readOpt(const JsonReader& r, std::string_view k) {
        auto v = r.optValue(k);
        if (!v) return std::nullopt;
        return RawJson{std::move(*v)};
    }
    static json write(const RawJson& v) { return v.value; }
};
template <>
struct Codec<RawObject> {
    static std::optional<RawObject> readOpt(const JsonReader& r, std::string_view k) {
        auto o = r.optObject(k);
        if (!o) return std::nullopt;
        // The outer braces make the RawObject, the inner ones its RawJson base.
        return RawObject{{o->raw()}};
    }
    static json write(const RawObject& v) { return v.value; }
};
template <>
struct Codec<QMap<QString, qint64>> {
    static std::optional<QMap<QString, qint64>> readOpt(const JsonReader& r, std::string_view k) {
        auto o = r.optObject(k);
        if (!o) return std::nullopt;
        QMap<QString, qint64> out;
        // pathOf gives each value its own path, so a bad number is reported under its key rather
        // than under the whole map.
        for (const auto& [key, value] : o->raw().items())
            out.insert(QString::fromStdString(key), JsonReader::wholeOf(value, o->pathOf(key)));
        return out;
    }
    // QMap iterates in sorted key order, so {"b":1,"a":2} is written back as {"a":2,"b":1}.
    // Starting from an explicit object makes an empty map {} instead of null.
    static json write(const QMap<QString, qint64>& v) {
        json out = json::object();
        for (auto it = v.cbegin(); it != v.cend(); ++it) out[it.key().toStdString()] = it.value();
        return out;
    }
};
// A type with a matching fromJson and toJson nests this way, whether or not it uses KV_RECORD; its
// fromJson gets a reader for the nested object, not for the parent.
template <WireRecord R>
struct Codec<R> {
    static R read(const JsonReader& r, std::string_view k) { return R::fromJson(r.object(k)); }
    static std::optional<R> readOpt(const JsonReader& r, std::string_view k) {
        auto o = r.optObject(k);
        if (!o) return std::nullopt;
        return R::fromJson(*o);
    }
    static json write(const R& v) { return v.toJson(); }
};
template <WireRecord R>
struct Codec<QList<R>> {
    static QList<R> read(const JsonReader& r, std::string_view k) {
        return r.objects(k, [](const JsonReader& e) { return R::fromJson(e); });
    }
    static std::optional<QList<R>> readOpt(const JsonReader& r, std::string_view k) {
        return r.optObjects(k, [](const JsonReader& e) { return R::fromJson(e); });
    }
    static json write(const QList<R>& v) {
        // An explicit array makes an empty list []; a default json would be null.
        json out = json::array();
        for (const auto& e : v) out.push_back(e.toJson());
        return out;
    }
};

// ---- Field entries -----------------------------------------------------------------------------------------

// The diagnostic name is the key in camel case unless given.
template <typename T, typename M>
struct Req {
    // Kept as a bare pointer, so pass a string literal or something else that outlives the field
    // list.
    const char* key;
    M T::*member;
    const char* name = nullptr;
};
template <typename T, typename M>
struct Def {
    const char* key;
    M T::*member;
    const char* name = nullptr;
};
template <typename T, typename M>
struct Opt {
    const char* key;
    // M is the type inside the optional, so the same Codec<M> serves required and optional
    // members.
    std::optional<M> T::*member;
    const char* name = nullptr;
};
template <typename T, typename E>
struct Word {
    const char* key;
    E T::*member;
    WordRule<E> ifAbsent;
    WordRule<E> ifUnknown;
    const char* name = nullptr;
};
template <typename T, typename E>
struct OptWord {
    const char* key;
    std::optional<E> T::*member;
    bool unknownIsAbsent;
    const char* name = nullptr;
};

// Required: absent or null fails.
template <typename T, typename M>
Req<T, M> req(const char* key, M T::*m, const char* name = nullptr) {
    return {key, m, name};
}
// Defaulted: absent or null keeps the member's initializer (lists: empty).
template <typename T, typename M>
Def<T, M> def(const char* key, M T::*m, const char* name = nullptr) {
    return {key, m, name};
}
// Optional: absent or null stays absent.
template <typename T, typename M>
Opt<T, M> opt(const char* key, std::optional<M> T::*m, const char* name = nullptr) {
    return {key, m, name};
}
// A word with what absent and unknown give (Fail{} or a value).
template <typename T, typename E>
Word<T, E> word(const char* key, E T::*m, std::type_identity_t<WordRule<E>> ifAbsent,
                std::type_identity_t<WordRule<E>> ifUnknown, const char* name = nullptr) {
    // type_identity_t keeps the two rules out of deduction: E comes from the member pointer alone,
    // and a plain enumerator or Fail{} then converts to WordRule<E>.
    return {key, m, ifAbsent, ifUnknown, name};
}
// An optional word: absent stays absent; an unknown word is absent or fails.
template <typename T, typename E>
OptWord<T, E> optWord(const char* key, std::optional<E> T::*m, bool unknownIsAbsent, const char* name = nullptr) {
    return {key, m, unknownIsAbsent, name};
}

template <typename T, typename M>
void readField(const JsonReader& r, T& t, const Req<T, M>& f) {
    t.*f.member = Codec<M>::read(r, f.key);
}
template <typename T, typename M>
void readField(const JsonReader& r, T& t, const Def<T, M>& f) {
    // Assigns only when a value came, so the member keeps what its initializer gave it in read():
    // a missing account_type in QrCodeInfo stays personal.
    if (auto v = Codec<M>::readOpt(r, f.key)) t.*f.member = std::move(*v);
}
template <typename T, typename M>
void readField(const JsonReader& r, T& t, const Opt<T, M>& f) {
    t.*f.member = Codec<M>::readOpt(r, f.key);
}
template <typename T, typename E>
void readField(const JsonReader& r, T& t, const Word<T, E>& f) {
    // E{} only selects the right wireTable overload by its type; its value is not used.
    t.*f.member = r.word<E>(f.key, wireTable(E{}), f.ifAbsent, f.ifUnknown);
}
template <typename T, typename E>
void readField(const JsonReader& r, T& t, const OptWord<T, E>& f) {
    t.*f.member = r.optWord<E>(f.key, wireTable(E{}), f.unknownIsAbsent);
}

// Enumerations bypass Codec: the word comes from wireWordOf, which KV_WIRE_ENUM defines next to
// the enumeration and the call finds through its argument.
template <typename V>
json writeValue(const V& v) {
    if constexpr (std::is_enum_v<V>) return wireWordOf(v);
    else return Codec<V>::write(v);
}
// More specialized than the overload above, so an optional member lands here; the key is then
// written with null rather than left out.
template <typename V>
json writeValue(const std::optional<V>& v) {
    return v ? writeValue(*v) : json(nullptr);
}

// ---- Hash and text of any field value ----------------------------------------------------------------------

inline size_t combine(size_t seed, size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

// Hashes with a fixed seed of 0; the caller mixes the result in with combine. Integers, bool
// included, are widened to qint64 first, and an instant hashes by its microseconds. Records fall
// to the last branch, where qHash is found through the argument's type.
template <typename V>
size_t hashValue(const V& v) {
    if constexpr (std::is_same_v<V, fw::Instant>) return ::qHash(v.micros(), 0);
    else if constexpr (std::is_same_v<V, Currency>) return ::qHash(v, 0);
    else if constexpr (std::is_enum_v<V>) return ::qHash(static_cast<int>(v), 0);
    else if constexpr (std::is_integral_v<V>) return ::qHash(qint64(v), 0);
    else return qHash(v, 0);
}
// Absent gives 0. A present value goes through combine(1, h), so one that itself hashes to 0 still
// differs: 1 ^ (0 + constant + 64 + 0) is not 0.
template <typename V>
size_t hashValue(const std::optional<V>& v) {
    return v ? combine(1, hashValue(*v)) : 0;
}
template <typename V>
size_t hashValue(const QList<V>& v) {
    size_t h = size_t(v.size());
    for (const auto& e : v) h = combine(h, hashValue(e));
    return h;
}
template <typename V>
size_t hashValue(const QMap<QString, V>& v) {
    size_t h = size_t(v.size());
    // Key first, then value. QMap iterates in key order, so equal maps hash alike however they
    // were filled.
    for (auto it = v.cbegin(); it != v.cend(); ++it) h = combine(combine(h, qHash(it.key(), 0)), hashValue(it.value()));
    return h;
}

// As plain functions these win over the toString template below when both fit a value. They are
// declared ahead of the optional, list and map templates so that those can find them for types
// such as bool and qint64, which have no argument-dependent lookup.
QString textValue(const QString& v);
QString textValue(bool v);
QString textValue(qint64 v);
QString textValue(const Money& v);
QString textValue(const QDate& v);
QString textValue(const fw::Instant& v);
QString textValue(Currency v);
QString textValue(const RawJson& v);
template <typename V>
requires(std::is_enum_v<V>) QString textValue(V v) { return enumText(v); }
template <typename V>
requires requires(const V& v) {
    { v.toString() } -> std::same_as<QString>;
}
QString textValue(const V& v) { return v.toString(); }
template <typename V>
QString textValue(const std::optional<V>& v) {
    return v ? textValue(*v) : QStringLiteral("none");
}
template <typename V>
QString textValue(const QList<V>& v) {
    QStringList parts;
    for (const auto& e : v) parts << textValue(e);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}
template <typename V>
QString textValue(const QMap<QString, V>& v) {
    QStringList parts;
    for (auto it = v.cbegin(); it != v.cend(); ++it) parts << it.key() + QStringLiteral(": ") + textValue(it.value());
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

// "total_lent" -> "totalLent".
QString camelName(const char* key);

template <typename F>
QString fieldName(const F& f) {
    // An explicit name wins; otherwise "avatar_url" is shown as "avatarUrl".
    return f.name ? QString::fromLatin1(f.name) : camelName(f.key);
}

// ---- Whole records -----------------------------------------------------------------------------------------

template <typename T, typename Fields>
T read(const JsonReader& r, const Fields& fields) {
    // Default-constructed first, so that the members' initializers are in place before defaulted
    // fields decide whether to overwrite them.
    T t;
    // The comma fold runs in list order; the first field that fails ends the read by exception and
    // the half-filled record is dropped.
    std::apply([&](const auto&... f) { (readField(r, t, f), ...); }, fields);
    return t;
}

template <typename T, typename Fields>
json write(const T& t, const Fields& fields) {
    // An explicit object, because a default json is null and get_ref to object_t would throw on
    // it.
    json out = json::object();
    // Room for every field first: the members' vector copies what it holds, lists of records included, when it grows.
    out.get_ref<json::object_t&>().reserve(std::tuple_size_v<std::remove_cvref_t<Fields>>);
    // operator[] appends each new key, which gives the list order. A key listed twice would keep
    // its first place and take the later value.
    std::apply([&](const auto&... f) { ((out[f.key] = writeValue(t.*f.member)), ...); }, fields);
    return out;
}

// The seed is the starting state, and each field is mixed into the result of the ones before it,
// so moving a list entry can change the hash. The record's type name takes no part.
template <typename T, typename Fields>
size_t hash(const T& t, const Fields& fields, size_t seed) {
    size_t h = seed;
    std::apply([&](const auto&... f) { ((h = combine(h, hashValue(t.*f.member))), ...); }, fields);
    return h;
}

template <typename T, typename Fields>
QString text(const char* type, const T& t, const Fields& fields) {
    QStringList parts;
    std::apply(
        [&](const auto&... f) { ((parts << fieldName(f) + QStringLiteral(": ") + textValue(t.*f.member)), ...); },
        fields);
    return QString::fromLatin1(type) + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

}  // namespace rec
