/*
 * Turns outbox records into JSON and stored names, and back. Writing goes through the toJson
 * methods, which leave out unset optional fields; reading goes through the fromJson methods, which
 * take each key through the small helpers below and throw OutboxDecodeError on data they cannot
 * accept. The storedName functions are the one table of names, and the FromStored functions search
 * it, so both directions agree. An unknown debt type or entry kind is treated more mildly: it
 * reads as none and the rest of the display survives.
 */
#include "app/core/outbox/domain/outbox_item.h"

#include <QUuid>
#include <limits>

using json = nlohmann::ordered_json;

namespace {

// A missing key and an explicit null look the same to the readers: both give nullptr. The pointer
// leads into the object, so it holds only while that object lives unchanged.
const json* field(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void bad(const char* key, const char* problem) {
    throw OutboxDecodeError(QString::fromLatin1(key) + QStringLiteral(": ") + QString::fromLatin1(problem));
}

QString requiredText(const json& o, const char* key) {
    const json* v = field(o, key);
    if (!v || !v->is_string()) bad(key, "expected text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optText(const json& o, const char* key) {
    const json* v = field(o, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) bad(key, "expected text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<qint64> optInteger(const json& o, const char* key) {
    const json* v = field(o, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) bad(key, "expected an integer");
    // The JSON library keeps parsed non-negative numbers as unsigned, so the range is checked
    // before the cast: 9223372036854775808 throws here, where the cast alone would make it
    // negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max())) bad(key, "number out of range");
        return qint64(u);
    }
    return v->get<qint64>();
}

std::optional<fw::Instant> optInstant(const json& o, const char* key) {
    auto text = optText(o, key);
    if (!text) return std::nullopt;
    auto t = fw::Instant::parseIso(*text);
    // Text that is present but does not parse is an error, so a damaged time is not mistaken for
    // one that was never set.
    if (!t) bad(key, "not a date-time");
    return t;
}

// Unlike optText, a value of the wrong type gives none instead of throwing.
std::optional<QString> optName(const json& o, const char* key) {
    const json* v = field(o, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

// Milliseconds always, microseconds only when they are not zero.
QString isoUtcMillis(const fw::Instant& t) {
    // "07.123000Z" loses its last four characters and gets the Z back, giving "07.123Z";
    // "07.123456Z" stays whole.
    QString full = t.toIsoUtc();  // ...SS.ffffffZ
    if (full.endsWith(QStringLiteral("000Z"))) full = full.left(full.size() - 4) + QStringLiteral("Z");
    return full;
}

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

// Every value but createDebt gets the second name, so a further kind needs its own branch here and
// a place in the list of outboxKindFromStored.
QString storedName(OutboxKind kind) {
    return kind == OutboxKind::createDebt ? QStringLiteral("createDebt") : QStringLiteral("recordEntry");
}

QString storedName(OutboxStatus status) {
    switch (status) {
    case OutboxStatus::queued: return QStringLiteral("queued");
    case OutboxStatus::sending: return QStringLiteral("sending");
    case OutboxStatus::refused: return QStringLiteral("refused");
    }
    // Reached only by a value outside the enum; the empty text matches no stored name.
    return {};
}

OutboxKind outboxKindFromStored(const QString& text) {
    for (auto k : {OutboxKind::createDebt, OutboxKind::recordEntry})
        if (storedName(k) == text) return k;
    throw OutboxDecodeError(QStringLiteral("Unknown outbox kind: ") + text);
}

OutboxStatus outboxStatusFromStored(const QString& text) {
    for (auto s : {OutboxStatus::queued, OutboxStatus::sending, OutboxStatus::refused})
        if (storedName(s) == text) return s;
    throw OutboxDecodeError(QStringLiteral("Unknown outbox status: ") + text);
}

QString toString(OutboxKind kind) { return QStringLiteral("OutboxKind.") + storedName(kind); }
QString toString(OutboxStatus status) { return QStringLiteral("OutboxStatus.") + storedName(status); }

QString storedName(DebtType type) {
    switch (type) {
    case DebtType::oneTime: return QStringLiteral("oneTime");
    case DebtType::open: return QStringLiteral("open");
    case DebtType::installment: return QStringLiteral("installment");
    }
    return {};
}

QString storedName(EntryKind kind) {
    return kind == EntryKind::charge ? QStringLiteral("charge") : QStringLiteral("payment");
}

std::optional<DebtType> debtTypeFromStored(const QString& text) {
    for (auto t : {DebtType::oneTime, DebtType::open, DebtType::installment})
        if (storedName(t) == text) return t;
    return std::nullopt;
}

std::optional<EntryKind> entryKindFromStored(const QString& text) {
    for (auto k : {EntryKind::charge, EntryKind::payment})
        if (storedName(k) == text) return k;
    return std::nullopt;
}

json OutboxPhoto::toJson() const {
    json o = json::object();
    o["path"] = utf8(path);
    if (uploadId) o["upload_id"] = utf8(*uploadId);
    if (uploadedAt) o["uploaded_at"] = utf8(isoUtcMillis(*uploadedAt));
    return o;
}

OutboxPhoto OutboxPhoto::fromJson(const json& o) {
    if (!o.is_object()) throw OutboxDecodeError(QStringLiteral("photo: expected an object"));
    return OutboxPhoto{requiredText(o, "path"), optText(o, "upload_id"), optInstant(o, "uploaded_at")};
}

// Mixes in the same three fields that equality compares, so equal photos hash equally. An unset
// field leaves the seed as it was.
size_t qHash(const OutboxPhoto& p, size_t seed) noexcept {
    seed = qHash(p.path, seed);
    if (p.uploadId) seed = qHash(*p.uploadId, seed);
    if (p.uploadedAt) seed = qHash(p.uploadedAt->micros(), seed);
    return seed;
}

std::optional<Money> OutboxDisplay::money() const {
    // Tests presence, not value: an amount of 0 still gives a Money of zero.
    if (!amount) return std::nullopt;
    return Money(*amount, currency);
}

json OutboxDisplay::toJson() const {
    json o = json::object();
    o["name"] = utf8(name);
    o["currency"] = utf8(currency.code());
    if (title) o["title"] = utf8(*title);
    if (amount) o["amount"] = *amount;
    // Zero is the default, so it gets no key, and fromJson turns the missing key back into 0.
    if (discount > 0) o["discount"] = discount;
    if (debtType) o["debt_type"] = utf8(storedName(*debtType));
    if (entryKind) o["entry_kind"] = utf8(storedName(*entryKind));
    if (chargeDirection) o["charge_direction"] = utf8(*chargeDirection);
    if (occurredAt) o["occurred_at"] = utf8(isoUtcMillis(*occurredAt));
    return o;
}

OutboxDisplay OutboxDisplay::fromJson(const json& o) {
    if (!o.is_object()) throw OutboxDecodeError(QStringLiteral("display: expected an object"));
    OutboxDisplay d;
    d.name = requiredText(o, "name");
    // A currency error is rethrown as OutboxDecodeError, so that a reader of stored data meets the
    // same error type as for any other bad field.
    try {
        d.currency = Currency::fromCode(requiredText(o, "currency"));
    } catch (const MoneyFormatError& e) { throw OutboxDecodeError(e.message()); }
    d.title = optText(o, "title");
    d.amount = optInteger(o, "amount");
    d.discount = optInteger(o, "discount").value_or(0);
    if (auto t = optName(o, "debt_type")) d.debtType = debtTypeFromStored(*t);
    if (auto k = optName(o, "entry_kind")) d.entryKind = entryKindFromStored(*k);
    d.chargeDirection = optText(o, "charge_direction");
    d.occurredAt = optInstant(o, "occurred_at");
    return d;
}

QString newOutboxId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

bool isCanonicalUuid(const QString& text) {
    // Checked first, so that every index up to 35 in the loop is within the text.
    if (text.size() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text[i];
        // The groups have 8, 4, 4, 4 and 12 characters, so the hyphens fall at 8, 8+1+4 = 13, 18
        // and 23. The version digit is not checked.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

// An empty list gives "[]", not empty text.
QString photosJsonText(const QList<OutboxPhoto>& photos) {
    json a = json::array();
    for (const auto& p : photos) a.push_back(p.toJson());
    return QString::fromStdString(a.dump());
}
