/*
 * Derives and checks PIN hashes, and converts the lock record to and from JSON. PinRecord::create
 * and matches share pbkdf2, so they must go on encoding the PIN alike. Reading is strict: the
 * member helpers throw a DecodeError with a path and a fixed problem text, and fromJson either
 * returns a whole record or throws. The two time functions serve the wait_until member, and
 * writable() limits what is parsed to what can be written again.
 */
#include "app/features/security/domain/pin_hash.h"

#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <limits>

using json = nlohmann::ordered_json;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    // Stored records with a count below one were derived with one round; the digestor refuses such counts.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, std::max(iterations, 1), 32);
}

PinRecord PinRecord::create(const QString& pin) {
    QByteArray salt(16, Qt::Uninitialized);
    // The array starts uninitialized, so the loop must fill each byte; bounded(256) excludes its
    // limit and gives 0 to 255.
    for (auto& byte : salt) byte = char(QRandomGenerator::system()->bounded(256));
    // Read once, so the count stored in the record is the one the hash was derived with.
    const int iterations = iterationsForNew;
    return PinRecord{salt, pbkdf2(pin.toUtf8(), salt, iterations), iterations};
}

bool PinRecord::matches(const QString& pin) const {
    const QByteArray derived = pbkdf2(pin.toUtf8(), salt, iterations);
    // Equal sizes are needed before the loop, which indexes both arrays by the derived one's
    // length.
    if (derived.size() != hash.size()) return false;
    // Collects the differing bits of all byte pairs; it stays 0 only when each pair is equal, so
    // the loop's length does not depend on where a difference lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < derived.size(); ++i)
        diff |= static_cast<unsigned char>(derived[i]) ^ static_cast<unsigned char>(hash[i]);
    return diff == 0;
}

namespace {

// Builds the path for an error text: "pin" and "salt" give "pin.salt", the root gives
// "$.failures".
QString at(const QString& path, const char* key) { return path + QLatin1Char('.') + QLatin1String(key); }

[[noreturn]] void fail(const QString& path, const QString& problem) { throw DecodeError(path, problem); }

const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    // An explicit null counts as absent, which is how the null that toJson writes for wait_until
    // reads back as no wait.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

QByteArray base64Member(const json& object, const QString& path, const char* key) {
    const json* v = member(object, key);
    if (!v) fail(at(path, key), QStringLiteral("missing"));
    if (!v->is_string()) fail(at(path, key), QStringLiteral("expected a text"));
    // Without the abort option the decoder skips invalid characters, and a damaged salt or hash
    // would pass as different bytes.
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(v->get<std::string>()),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        fail(at(path, key), QStringLiteral("not Base64"));
    return decoded.decoded;
}

// A JSON integer (4.0 is not one) that fits an int.
std::optional<int> intMember(const json& object, const QString& path, const char* key) {
    const json* v = member(object, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) fail(at(path, key), QStringLiteral("expected an integer"));
    // The parser holds non-negative integers as unsigned. They are checked in that type first,
    // because read as signed a value such as 18446744073709551615 would turn into -1 and pass the
    // range check below.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(at(path, key), QStringLiteral("out of range"));
        return int(v->get<std::uint64_t>());
    }
    const auto n = v->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        fail(at(path, key), QStringLiteral("out of range"));
    return int(n);
}

}  // namespace

PinRecord PinRecord::fromJson(const json& object, const QString& path) {
    if (!object.is_object()) fail(path, QStringLiteral("expected an object"));
    PinRecord record;
    record.salt = base64Member(object, path, "salt");
    record.hash = base64Member(object, path, "hash");
    auto iterations = intMember(object, path, "iterations");
    if (!iterations) fail(at(path, "iterations"), QStringLiteral("missing"));
    // Every check derives with the stored count: an unbounded one would never answer.
    if (*iterations < kMinIterations || *iterations > kMaxIterations)
        fail(at(path, "iterations"), QStringLiteral("out of range"));
    record.iterations = *iterations;
    return record;
}

json PinRecord::toJson() const {
    json out = json::object();
    out["salt"] = salt.toBase64().toStdString();
    out["hash"] = hash.toBase64().toStdString();
    out["iterations"] = iterations;
    return out;
}

AppLockData AppLockData::fromJson(const json& object) {
    const QString root = QStringLiteral("$");
    if (!object.is_object()) fail(root, QStringLiteral("expected an object"));
    AppLockData data;
    // The PIN is the only required member. Without the others the record gets length 4, no
    // biometrics, 0 failures and no wait; a member that is present with the wrong type still
    // throws.
    const json* pin = member(object, "pin");
    if (!pin) fail(QStringLiteral("pin"), QStringLiteral("missing"));
    data.pin = PinRecord::fromJson(*pin, QStringLiteral("pin"));
    data.pinLength = intMember(object, root, "pin_length").value_or(4);
    if (const json* b = member(object, "biometric")) {
        if (!b->is_boolean()) fail(QStringLiteral("biometric"), QStringLiteral("expected a bool"));
        data.biometric = b->get<bool>();
    }
    data.failures = intMember(object, root, "failures").value_or(0);
    if (const json* w = member(object, "wait_until")) {
        if (!w->is_string()) fail(QStringLiteral("wait_until"), QStringLiteral("expected a text"));
        data.waitUntil = parseLockTime(QString::fromStdString(w->get<std::string>()));
        if (!data.waitUntil) fail(QStringLiteral("wait_until"), QStringLiteral("not a date-time"));
    }
    return data;
}

json AppLockData::toJson() const {
    json out = json::object();
    out["pin"] = pin.toJson();
    out["pin_length"] = pinLength;
    out["biometric"] = biometric;
    out["failures"] = failures;
    out["wait_until"] = waitUntil ? json(lockTimeText(*waitUntil).toStdString()) : json(nullptr);
    return out;
}

QString lockTimeText(fw::Instant instant) {
    const qint64 us = instant.micros();
    // Rounds towards the past, so that the rest is 0 to 999 for times before 1970 too: -1 µs gives
    // ms -1 and rest 999, written as 23:59:59.999999. Plain division would give ms 0 and a rest of
    // -1.
    const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    const int microsLeft = int(us - ms * 1000);
    QString text =
        QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits, as it continues the milliseconds: a rest of 5 after ".000" must read
    // ".000005".
    if (microsLeft != 0) text += QStringLiteral("%1").arg(microsLeft, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

namespace {

// The instants lockTimeText writes as a four-digit UTC year, so that what is read is written back readable.
std::optional<fw::Instant> writable(std::optional<fw::Instant> instant) {
    static const qint64 first = QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() * 1000;
    static const qint64 last = QDateTime(QDate(10000, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() * 1000;
    // The upper bound is excluded, being the first instant of year 10000. An offset can also push
    // a four-digit year out of range: 0001-01-01T00:00:00+01:00 lies before the first instant.
    if (!instant || instant->micros() < first || instant->micros() >= last) return std::nullopt;
    return instant;
}

}  // namespace

std::optional<fw::Instant> parseLockTime(const QString& text) {
    // The end is matched with \z because $ would also accept a line break after the time.
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:?\d{2})?\z)"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Group 8 is the zone. Texts with one go to the ISO parser, the rest are read below as local
    // time.
    if (m.capturedLength(8) > 0) return writable(fw::Instant::parseIso(text));
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only the digits' places, so month 13 or hour 25 gets this far and is
    // refused here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) return std::nullopt;
    qint64 micros = 0;
    // Brings the fraction to exactly six digits: "5" becomes 500000 µs, and "123456789" is cut to
    // 123456.
    if (m.capturedLength(7) > 0) micros = m.captured(7).leftJustified(6, QLatin1Char('0')).left(6).toLongLong();
    return writable(fw::Instant::fromMicros(local.toMSecsSinceEpoch() * 1000 + micros));
}
