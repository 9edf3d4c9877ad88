/*
 * Moves rows between the database and typed values. Reading goes through read(), which converts
 * columns and rejects times that do not fit; writing goes through the companions, which check
 * their required fields before the statement runs, so a missing field leaves the table untouched.
 * Times pass through toDbSeconds() and fromDbSeconds() in both directions, so a fraction of a
 * second is lost after a round trip.
 */
#include "app/core/offline/db_rows.h"

#include <QStringList>
#include <limits>

// Integer division cuts toward zero, which would move times before 1970 forward, so negatives are
// rounded away from zero instead. 1500000 gives 1; -1 gives -((1 + 999999) / 1000000) = -1, not 0;
// -1000000 stays exactly -1.
qint64 toDbSeconds(const fw::Instant& t) {
    const qint64 us = t.micros();
    return us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
}

fw::Instant fromDbSeconds(qint64 seconds) {
    // A corrupt value would overflow the microseconds: the row is unreadable, like one with a NULL.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000000;
    // The limit is 9223372036854 seconds; one more, times 1000000, would no longer fit in 64 bits.
    // The check must come before the multiplication, since signed overflow is undefined.
    if (seconds > kLimit || seconds < -kLimit) throw DbVerificationError("Seconds out of range");
    return fw::Instant::fromMicros(seconds * 1000000);
}

namespace {

// NULL becomes none, but a stored number out of range still throws.
std::optional<fw::Instant> optInstant(const DbRow& row, const QString& column) {
    auto v = row.optInteger(column);
    if (!v) return std::nullopt;
    return fromDbSeconds(*v);
}

QString show(const QString& v) { return v; }
QString show(qint64 v) { return QString::number(v); }
QString show(const fw::Instant& v) { return v.toIsoUtc(); }
// Unwraps the optional and picks the overload for its content. A none and the text "null" print
// alike, so the output suits logs, not parsing.
template <typename T>
QString show(const std::optional<T>& v) {
    return v ? show(*v) : QStringLiteral("null");
}

// Fields a = 1 and b = none of a type T come out as "T(a: 1, b: null)".
QString printed(const char* type, const QList<QPair<const char*, QString>>& fields) {
    QStringList parts;
    for (const auto& [name, value] : fields) parts.append(QString::fromLatin1(name) + QStringLiteral(": ") + value);
    return QString::fromLatin1(type) + QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Tests whether the column was set and names the C++ field, not the SQL column, in the error. The
// returned reference points into the companion, so it is valid as long as that is.
template <typename T>
const T& required(const Column<T>& c, const char* field) {
    if (!c) throw DbVerificationError(std::string("The required field ") + field + " is not set");
    return *c;
}

}  // namespace

// The opt readers serve the nullable columns; the others go through readers that expect a value.
OutboxRow OutboxRow::read(const DbRow& row) {
    OutboxRow r;
    r.id = row.text(QStringLiteral("id"));
    r.accountId = row.integer(QStringLiteral("account_id"));
    r.kind = row.text(QStringLiteral("kind"));
    r.debtId = row.optText(QStringLiteral("debt_id"));
    r.payload = row.text(QStringLiteral("payload"));
    r.display = row.text(QStringLiteral("display"));
    r.photos = row.text(QStringLiteral("photos"));
    r.status = row.text(QStringLiteral("status"));
    r.attempts = row.integer(QStringLiteral("attempts"));
    r.nextAttemptAt = fromDbSeconds(row.integer(QStringLiteral("next_attempt_at")));
    r.leaseUntil = optInstant(row, QStringLiteral("lease_until"));
    r.claim = row.optText(QStringLiteral("claim"));
    r.errorCode = row.optText(QStringLiteral("error_code"));
    r.errorMessage = row.optText(QStringLiteral("error_message"));
    r.createdAt = fromDbSeconds(row.integer(QStringLiteral("created_at")));
    return r;
}

QString OutboxRow::toString() const {
    return printed("OutboxRow", {{"id", show(id)},
                                 {"accountId", show(accountId)},
                                 {"kind", show(kind)},
                                 {"debtId", show(debtId)},
                                 {"payload", show(payload)},
                                 {"display", show(display)},
                                 {"photos", show(photos)},
                                 {"status", show(status)},
                                 {"attempts", show(attempts)},
                                 {"nextAttemptAt", show(nextAttemptAt)},
                                 {"leaseUntil", show(leaseUntil)},
                                 {"claim", show(claim)},
                                 {"errorCode", show(errorCode)},
                                 {"errorMessage", show(errorMessage)},
                                 {"createdAt", show(createdAt)}});
}

SnapshotRow SnapshotRow::read(const DbRow& row) {
    // The values are matched by position, so their order must follow the member order of
    // SnapshotRow.
    return SnapshotRow{row.integer(QStringLiteral("account_id")), row.text(QStringLiteral("key")),
                       row.text(QStringLiteral("json")), fromDbSeconds(row.integer(QStringLiteral("saved_at")))};
}

QString SnapshotRow::toString() const {
    return printed(
        "SnapshotRow",
        {{"accountId", show(accountId)}, {"key", show(key)}, {"json", show(json)}, {"savedAt", show(savedAt)}});
}

namespace {
// A none passes the seed on unchanged. The same text in claim or in errorCode, with the other
// optionals none, therefore hashes alike; equality still tells such rows apart.
size_t hashOpt(const std::optional<QString>& v, size_t seed) { return v ? qHash(*v, seed) : seed; }
size_t hashOptInstant(const std::optional<fw::Instant>& v, size_t seed) { return v ? qHash(v->micros(), seed) : seed; }
}  // namespace

// The optionals are chained, each result seeding the next. A field added to the row belongs here
// too, or rows differing in it alone will collide.
size_t qHash(const OutboxRow& r, size_t seed) noexcept {
    seed = qHashMulti(seed, r.id, r.accountId, r.kind, r.payload, r.display, r.photos, r.status, r.attempts,
                      r.nextAttemptAt.micros(), r.createdAt.micros());
    seed = hashOpt(r.debtId, seed);
    seed = hashOptInstant(r.leaseUntil, seed);
    seed = hashOpt(r.claim, seed);
    seed = hashOpt(r.errorCode, seed);
    return hashOpt(r.errorMessage, seed);
}

size_t qHash(const SnapshotRow& r, size_t seed) noexcept {
    return qHashMulti(seed, r.accountId, r.key, r.json, r.savedAt.micros());
}

void OutboxRowsCompanion::insert(SqlConnection& c) const {
    // Column names come from this fixed list only; values are always bound.
    QStringList names;
    DbParams values;
    // Name and value are appended together, which keeps the nth placeholder matched to the nth
    // bound value.
    auto put = [&](const char* column, DbValue v) {
        names.append(QString::fromLatin1(column));
        values.append(std::move(v));
    };
    put("id", required(id, "id"));
    put("account_id", required(accountId, "accountId"));
    put("kind", required(kind, "kind"));
    // Two layers of optional: the outer one decides whether the column is named in the statement,
    // the inner one whether it has a value. Unset leaves the column to its table default.
    if (debtId) put("debt_id", dbText(*debtId));
    put("payload", required(payload, "payload"));
    put("display", required(display, "display"));
    if (photos) put("photos", *photos);
    put("status", required(status, "status"));
    if (attempts) put("attempts", *attempts);
    put("next_attempt_at", toDbSeconds(required(nextAttemptAt, "nextAttemptAt")));
    // The first star opens the column, the second the nullable time. A lease set to none is still
    // named and binds an empty value.
    if (leaseUntil) put("lease_until", *leaseUntil ? DbValue(toDbSeconds(**leaseUntil)) : DbValue());
    if (claim) put("claim", dbText(*claim));
    if (errorCode) put("error_code", dbText(*errorCode));
    if (errorMessage) put("error_message", dbText(*errorMessage));
    put("created_at", toDbSeconds(required(createdAt, "createdAt")));
    QStringList marks;
    // One mark per collected name: with just the required fields set, that is eight names and
    // eight marks.
    for (int i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
    const QByteArray sql = ("INSERT INTO outbox_rows (" + names.join(QStringLiteral(", ")) + ") VALUES (" +
                            marks.join(QStringLiteral(", ")) + ")")
                               .toUtf8();
    // The named byte array keeps the SQL text alive for the duration of this call.
    c.execute(sql.constData(), values);
}

// A clash on the pair of account and key replaces the text and the time of the existing row;
// "excluded" is the row that failed to insert. The same key under another account is a separate
// row.
void SnapshotRowsCompanion::upsert(SqlConnection& c) const {
    c.execute(
        "INSERT INTO snapshot_rows(account_id,key,json,saved_at) VALUES(?,?,?,?) "
        "ON CONFLICT(account_id,key) DO UPDATE SET json=excluded.json, saved_at=excluded.saved_at",
        {required(accountId, "accountId"), required(key, "key"), required(json, "json"),
         toDbSeconds(required(savedAt, "savedAt"))});
}
