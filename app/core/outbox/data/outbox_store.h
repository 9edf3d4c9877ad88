#pragma once
// The only reader and writer of outbox_rows. One sender at a time holds a row through a claim: a new token and a
// 120 s lease, taken in a single UPDATE, so two senders (also in two database instances) never hold one row.
// Every change a holder makes afterwards is made only while the row still carries its token.
#include "app/core/offline/db_rows.h"
#include "app/core/offline/local_db.h"
#include "app/core/outbox/domain/outbox_item.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

OutboxItem outboxItemFromRow(const OutboxRow& row);  // throws OutboxDecodeError
OutboxRowsCompanion outboxRowFromItem(const OutboxItem& item);

class OutboxStore {
public:
    static constexpr qint64 kLeaseSeconds = 120;
    using Clock = std::function<fw::Instant()>;

    explicit OutboxStore(std::shared_ptr<LocalDb> db, Clock now = {});
    const std::shared_ptr<LocalDb>& db() const { return db_; }

    QCoro::Task<void> add(OutboxItem item);
    QCoro::Task<std::optional<OutboxItem>> get(QString id);
    // The account's rows of every status, oldest first, now and after every change made through this instance.
    // A row that cannot be read is left out and logged; it never empties the list.
    std::unique_ptr<DbWatch> watch(qint64 accountId, std::function<void(QList<OutboxItem>)> onItems,
                                   std::function<void(std::exception_ptr)> onError = {}) const;
    // The earliest of the account's queued next attempt times and sending lease ends (a lapsed lease makes its
    // row due again), or none.
    QCoro::Task<std::optional<fw::Instant>> nextDue(qint64 accountId);

    QCoro::Task<std::optional<ClaimedItem>> claimNext(qint64 accountId, bool includeNotDue);
    QCoro::Task<std::optional<ClaimedItem>> claim(QString id);
    QCoro::Task<bool> extendLease(ClaimedItem claimed);
    QCoro::Task<bool> complete(ClaimedItem claimed);
    QCoro::Task<bool> release(ClaimedItem claimed);
    QCoro::Task<bool> retryLater(ClaimedItem claimed, fw::Instant next);
    QCoro::Task<bool> refuse(ClaimedItem claimed, QString code, std::optional<QString> message);
    QCoro::Task<bool> savePhotos(ClaimedItem claimed, QList<OutboxPhoto> photos);

    // Deletes the row by id without reading it as an item, unless it is absent or held under a live lease.
    QCoro::Task<bool> discard(QString id);
    // Deletes every row of every account without depending on reading them; gives the items that could be
    // read (for the caller's log), in table order.
    QCoro::Task<QList<OutboxItem>> clearAll();
    // The ids of every row of every account, read without reading the rows as items.
    QCoro::Task<QStringList> ids();
    // Deletes one account's rows; gives their ids (for their photo folders).
    QCoro::Task<QStringList> clearAccount(qint64 accountId);

private:
    QCoro::Task<std::optional<ClaimedItem>> claimed(QString token);
    QCoro::Task<bool> whileClaimed(ClaimedItem c, QByteArray setClause, DbParams values);

    std::shared_ptr<LocalDb> db_;
    Clock now_;
};
