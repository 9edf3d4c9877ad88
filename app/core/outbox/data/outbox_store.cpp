/*
 * Keeps the queued writes in outbox_rows and lets one sender at a time work on a row. claimNext or
 * claim marks a row as sending, with a lease end and a fresh token in the claim column. The sender
 * passes its ClaimedItem to savePhotos and extendLease as it goes, and ends with complete,
 * release, retryLater or refuse; each of these changes the row only while it still carries that
 * token. A sender that vanishes leaves a sending row, which can be claimed again once its lease
 * has lapsed.
 */
#include "app/core/outbox/data/outbox_store.h"

#include "framework/async/detach.h"
#include "framework/platform/bounded_json.h"

#include <QDebug>
#include <limits>

using json = nlohmann::ordered_json;

namespace {

json parseJson(const QString& text, const char* column) {
    auto v = fw::parseBoundedJson(text.toUtf8());
    if (!v) throw OutboxDecodeError(QString::fromLatin1(column) + QStringLiteral(": not JSON"));
    return std::move(*v);
}

// add stores storedName(item.status) and the queries below compare with these texts, so the two
// must agree or rows would not be found.
const QString kQueued = QStringLiteral("queued");
const QString kSending = QStringLiteral("sending");
const QString kRefused = QStringLiteral("refused");

}  // namespace

// Throws when a JSON column does not parse or has the wrong shape. watch and clearAll catch this
// row by row, while get and claimed pass it on to their caller.
OutboxItem outboxItemFromRow(const OutboxRow& row) {
    OutboxItem item;
    item.id = row.id;
    item.accountId = row.accountId;
    item.kind = outboxKindFromStored(row.kind);
    item.debtId = row.debtId;
    item.payload = parseJson(row.payload, "payload");
    if (!item.payload.is_object()) throw OutboxDecodeError(QStringLiteral("payload: expected an object"));
    item.display = OutboxDisplay::fromJson(parseJson(row.display, "display"));
    json photos = parseJson(row.photos, "photos");
    if (!photos.is_array()) throw OutboxDecodeError(QStringLiteral("photos: expected a list"));
    for (const auto& p : photos) item.photos.append(OutboxPhoto::fromJson(p));
    item.status = outboxStatusFromStored(row.status);
    item.attempts = row.attempts;
    item.nextAttemptAt = row.nextAttemptAt;
    item.errorMessage = row.errorMessage;
    item.createdAt = row.createdAt;
    return item;
}

// Sets no lease, claim or error, so a new row starts unclaimed.
OutboxRowsCompanion outboxRowFromItem(const OutboxItem& item) {
    OutboxRowsCompanion c;
    c.id = item.id;
    c.accountId = item.accountId;
    c.kind = storedName(item.kind);
    c.debtId = item.debtId;
    c.payload = QString::fromStdString(item.payload.dump());
    c.display = QString::fromStdString(item.display.toJson().dump());
    c.photos = photosJsonText(item.photos);
    c.status = storedName(item.status);
    c.attempts = item.attempts;
    c.nextAttemptAt = item.nextAttemptAt;
    c.createdAt = item.createdAt;
    return c;
}

OutboxStore::OutboxStore(std::shared_ptr<LocalDb> db, Clock now)
    : db_(std::move(db)), now_(now ? std::move(now) : Clock([] { return fw::Instant::systemNow(); })) {}

QCoro::Task<void> OutboxStore::add(OutboxItem item) {
    OutboxRowsCompanion row = outboxRowFromItem(item);
    co_await db_->run<int>(
        [row](SqlConnection& c) {
            row.insert(c);
            return 0;
        },
        {LocalDb::kOutboxRows});
}

QCoro::Task<std::optional<OutboxItem>> OutboxStore::get(QString id) {
    auto row = co_await db_->run<std::optional<OutboxRow>>([id](SqlConnection& c) -> std::optional<OutboxRow> {
        auto rows = c.select("SELECT * FROM outbox_rows WHERE id = ?", {id});
        if (rows.isEmpty()) return std::nullopt;
        return OutboxRow::read(rows.first());
    });
    if (!row) co_return std::nullopt;
    co_return outboxItemFromRow(*row);
}

std::unique_ptr<DbWatch> OutboxStore::watch(qint64 accountId, std::function<void(QList<OutboxItem>)> onItems,
                                            std::function<void(std::exception_ptr)> onError) const {
    return DbWatch::start<QList<DbRow>>(
        db_, {LocalDb::kOutboxRows},
        [accountId](SqlConnection& c) {
            return c.select("SELECT * FROM outbox_rows WHERE account_id = ? ORDER BY created_at, id", {accountId});
        },
        [onItems](QList<DbRow> rows) {
            QList<OutboxItem> items;
            // Each row is decoded by itself: with one bad row among three, onItems still gets the
            // other two.
            for (const DbRow& r : rows) {
                try {
                    items.append(outboxItemFromRow(OutboxRow::read(r)));
                } catch (const std::exception& e) {
                    qWarning().noquote() << QStringLiteral("Outbox: skipped a row that cannot be read: ") +
                                                QString::fromUtf8(e.what());
                }
            }
            onItems(std::move(items));
        },
        [onError](std::exception_ptr e) {
            if (onError) onError(e);
        });
}

// Gives the earlier of the first due time among queued rows and the first lapse among sending
// rows. With a queued row due at 1000 and a lease ending at 940 the answer is 941. A time in the
// past means an item is due already.
QCoro::Task<std::optional<fw::Instant>> OutboxStore::nextDue(qint64 accountId) {
    auto seconds = co_await db_->run<std::optional<qint64>>([accountId](SqlConnection& c) -> std::optional<qint64> {
        std::optional<qint64> best;
        auto queued = c.select(
            "SELECT next_attempt_at FROM outbox_rows WHERE account_id = ? AND status = ? ORDER BY next_attempt_at "
            "LIMIT 1",
            {accountId, kQueued});
        if (!queued.isEmpty()) best = queued.first().integer(QStringLiteral("next_attempt_at"));
        auto sending = c.select(
            "SELECT lease_until FROM outbox_rows WHERE account_id = ? AND status = ? AND lease_until IS NOT NULL "
            "ORDER BY lease_until LIMIT 1",
            {accountId, kSending});
        if (!sending.isEmpty()) {
            // The row is due again once its lease has lapsed, one second after its end.
            const qint64 lease = sending.first().integer(QStringLiteral("lease_until"));
            // The claims test lease_until < now, so a lease ending at 940 still holds at 940
            // itself. The largest value stays as it is because adding 1 would overflow.
            const qint64 lapse = lease < std::numeric_limits<qint64>::max() ? lease + 1 : lease;
            if (!best || lapse < *best) best = lapse;
        }
        return best;
    });
    if (!seconds) co_return std::nullopt;
    co_return fromDbSeconds(*seconds);
}

// Picking and marking the row happen in one UPDATE, so two callers cannot take the same live
// claim. The token is new for each call; if no row matched, claimed finds none with it.
QCoro::Task<std::optional<ClaimedItem>> OutboxStore::claimNext(qint64 accountId, bool includeNotDue) {
    const qint64 now = toDbSeconds(now_());
    const QString token = newOutboxId();
    co_await db_->run<int>(
        [=](SqlConnection& c) {
            // At now = 1000 a queued row due at 1000 qualifies, and so does a sending row whose
            // lease ended at 999, but not one ending at 1000. includeNotDue lifts the due time,
            // not the lease. Refused rows are left out; they need claim.
            return c.execute(
                "UPDATE outbox_rows SET status = ?, lease_until = ?, claim = ? WHERE id = (SELECT id FROM "
                "outbox_rows WHERE account_id = ? AND ((status = ? AND (? OR next_attempt_at <= ?)) OR (status = ? "
                "AND lease_until < ?)) ORDER BY created_at, id LIMIT 1)",
                {kSending, now + kLeaseSeconds, token, accountId, kQueued, dbBool(includeNotDue), now, kSending, now});
        },
        {LocalDb::kOutboxRows});
    co_return co_await claimed(token);
}

// Takes the chosen row whatever its due time, refused ones included, and clears the old error.
// attempts stays, so the retry limit goes on from the same count. A row under a live lease gives
// none.
QCoro::Task<std::optional<ClaimedItem>> OutboxStore::claim(QString id) {
    const qint64 now = toDbSeconds(now_());
    const QString token = newOutboxId();
    co_await db_->run<int>(
        [=](SqlConnection& c) {
            return c.execute(
                "UPDATE outbox_rows SET status = ?, lease_until = ?, claim = ?, error_code = NULL, error_message = "
                "NULL WHERE id = ? AND (status IN (?, ?) OR (status = ? AND lease_until < ?))",
                {kSending, now + kLeaseSeconds, token, id, kQueued, kRefused, kSending, now});
        },
        {LocalDb::kOutboxRows});
    co_return co_await claimed(token);
}

QCoro::Task<std::optional<ClaimedItem>> OutboxStore::claimed(QString token) {
    auto row = co_await db_->run<std::optional<OutboxRow>>([token](SqlConnection& c) -> std::optional<OutboxRow> {
        auto rows = c.select("SELECT * FROM outbox_rows WHERE claim = ?", {token});
        if (rows.isEmpty()) return std::nullopt;
        return OutboxRow::read(rows.first());
    });
    if (!row) co_return std::nullopt;
    co_return ClaimedItem{outboxItemFromRow(*row), token};
}

// If a lease lapsed and another sender claimed the row, the late sender's token matches nothing:
// it gets false and the new claim is untouched. setClause goes into the SQL as it is, so it must
// be fixed text with one ? per entry in values.
QCoro::Task<bool> OutboxStore::whileClaimed(ClaimedItem c, QByteArray setClause, DbParams values) {
    // Parameters are bound by position and WHERE follows SET, so the id and token go last.
    values << c.item.id << c.claim;
    const QByteArray sql = "UPDATE outbox_rows SET " + setClause + " WHERE id = ? AND claim = ?";
    int changed = co_await db_->run<int>(
        [sql, values](SqlConnection& conn) { return conn.execute(sql.constData(), values); }, {LocalDb::kOutboxRows});
    co_return changed == 1;
}

// Counts from now, not from the old end. A lapsed lease can still be renewed as long as nobody
// else has claimed the row.
QCoro::Task<bool> OutboxStore::extendLease(ClaimedItem c) {
    co_return co_await whileClaimed(c, "lease_until = ?", {toDbSeconds(now_()) + kLeaseSeconds});
}

// Deletes the row only; its photo folder is not touched here.
QCoro::Task<bool> OutboxStore::complete(ClaimedItem c) {
    int changed = co_await db_->run<int>(
        [id = c.item.id, token = c.claim](SqlConnection& conn) {
            return conn.execute("DELETE FROM outbox_rows WHERE id = ? AND claim = ?", {id, token});
        },
        {LocalDb::kOutboxRows});
    co_return changed == 1;
}

// next_attempt_at stays as well as attempts, so an item that was due is due again at once.
QCoro::Task<bool> OutboxStore::release(ClaimedItem c) {
    co_return co_await whileClaimed(c, "status = ?, lease_until = NULL, claim = NULL", {kQueued});
}

// The count starts from the claimed copy, which still matches the row because the update requires
// the same claim.
QCoro::Task<bool> OutboxStore::retryLater(ClaimedItem c, fw::Instant next) {
    co_return co_await whileClaimed(c,
                                    "status = ?, attempts = ?, next_attempt_at = ?, lease_until = NULL, claim = NULL",
                                    {kQueued, c.item.attempts + 1, toDbSeconds(next)});
}

// claimNext passes over refused rows, so the item is not sent again until claim is called with its
// id.
QCoro::Task<bool> OutboxStore::refuse(ClaimedItem c, QString code, std::optional<QString> message) {
    co_return co_await whileClaimed(c,
                                    "status = ?, error_code = ?, error_message = ?, lease_until = NULL, claim = NULL",
                                    {kRefused, code, dbText(message)});
}

QCoro::Task<bool> OutboxStore::savePhotos(ClaimedItem c, QList<OutboxPhoto> photos) {
    co_return co_await whileClaimed(c, "photos = ?", {photosJsonText(photos)});
}

// False means there was no such row or it is being sent. The NULL lease is tested apart because in
// SQL NULL < now is not true, and such a sending row could not be discarded.
QCoro::Task<bool> OutboxStore::discard(QString id) {
    const qint64 now = toDbSeconds(now_());
    int deleted = co_await db_->transaction<int>(
        [id, now](SqlConnection& c) {
            // A row under a live lease is being sent; one whose lease lapsed has lost its sender.
            return c.execute(
                "DELETE FROM outbox_rows WHERE id = ? AND (status IN (?, ?) OR (status = ? AND (lease_until IS NULL "
                "OR lease_until < ?)))",
                {id, kQueued, kRefused, kSending, now});
        },
        {LocalDb::kOutboxRows});
    co_return deleted == 1;
}

QCoro::Task<QList<OutboxItem>> OutboxStore::clearAll() {
    auto rows = co_await db_->transaction<QList<DbRow>>(
        [](SqlConnection& c) {
            // Read and deleted in one transaction, so the rows returned are those removed. They
            // are decoded after it, where a bad row can no longer undo the deletion.
            auto all = c.select("SELECT * FROM outbox_rows ORDER BY created_at, id");
            c.execute("DELETE FROM outbox_rows");
            return all;
        },
        {LocalDb::kOutboxRows});
    QList<OutboxItem> items;
    for (const DbRow& r : rows) {
        try {
            items.append(outboxItemFromRow(OutboxRow::read(r)));
        } catch (...) {
            // Deleted all the same; an unreadable row never keeps the others on the device.
            qWarning().noquote() << "[kivora.outbox] unreadable row dropped:" << fw::describe(std::current_exception());
        }
    }
    co_return items;
}

// Covers all accounts and statuses and reads just the id column, so a row whose payload cannot be
// decoded still counts as the owner of its photos in the sweep.
QCoro::Task<QStringList> OutboxStore::ids() {
    co_return co_await db_->run<QStringList>([](SqlConnection& c) {
        QStringList ids;
        for (const DbRow& r : c.select("SELECT id FROM outbox_rows")) ids.append(r.text(QStringLiteral("id")));
        return ids;
    });
}

// Takes rows under a live lease too; a sender still at work then matches no row and its updates
// give false. Rows that cannot be decoded also give their ids.
QCoro::Task<QStringList> OutboxStore::clearAccount(qint64 accountId) {
    co_return co_await db_->transaction<QStringList>(
        [accountId](SqlConnection& c) {
            QStringList ids;
            for (const DbRow& r : c.select("SELECT id FROM outbox_rows WHERE account_id = ?", {accountId}))
                ids.append(r.text(QStringLiteral("id")));
            c.execute("DELETE FROM outbox_rows WHERE account_id = ?", {accountId});
            return ids;
        },
        {LocalDb::kOutboxRows});
}
