#pragma once
// Typed rows of the two tables, and partial-update records (companions) in which each column is absent or set.
// Date-times are whole seconds since 1970 UTC in the database: floored on write, read back at that second.
#include "app/core/offline/sql_connection.h"
#include "framework/platform/instant.h"

#include <QHashFunctions>
#include <optional>

// Whole seconds since the epoch, floored (a fraction is dropped toward the past).
qint64 toDbSeconds(const fw::Instant& t);
fw::Instant fromDbSeconds(qint64 seconds);

struct OutboxRow {
    QString id;
    qint64 accountId = 0;
    QString kind;
    std::optional<QString> debtId;
    QString payload;
    QString display;
    QString photos;
    QString status;
    qint64 attempts = 0;
    fw::Instant nextAttemptAt;
    std::optional<fw::Instant> leaseUntil;
    std::optional<QString> claim;
    std::optional<QString> errorCode;
    std::optional<QString> errorMessage;
    fw::Instant createdAt;

    bool operator==(const OutboxRow&) const = default;
    // Fails on a NULL in a NOT NULL column.
    static OutboxRow read(const DbRow& row);
    QString toString() const;
};

struct SnapshotRow {
    qint64 accountId = 0;
    QString key;
    QString json;
    fw::Instant savedAt;

    bool operator==(const SnapshotRow&) const = default;
    static SnapshotRow read(const DbRow& row);
    QString toString() const;
};

size_t qHash(const OutboxRow& r, size_t seed = 0) noexcept;
size_t qHash(const SnapshotRow& r, size_t seed = 0) noexcept;

// A column that is absent (left out) or set; a set nullable column may hold none (NULL).
template <typename T>
using Column = std::optional<T>;

struct OutboxRowsCompanion {
    Column<QString> id;
    Column<qint64> accountId;
    Column<QString> kind;
    Column<std::optional<QString>> debtId;
    Column<QString> payload;
    Column<QString> display;
    Column<QString> photos;
    Column<QString> status;
    Column<qint64> attempts;
    Column<fw::Instant> nextAttemptAt;
    Column<std::optional<fw::Instant>> leaseUntil;
    Column<std::optional<QString>> claim;
    Column<std::optional<QString>> errorCode;
    Column<std::optional<QString>> errorMessage;
    Column<fw::Instant> createdAt;

    // Plain insert (a primary-key clash fails). Every required column must be set, else DbVerificationError
    // naming the field ("createdAt"); absent columns take their default or NULL.
    void insert(SqlConnection& c) const;
};

struct SnapshotRowsCompanion {
    Column<qint64> accountId;
    Column<QString> key;
    Column<QString> json;
    Column<fw::Instant> savedAt;

    // Insert, or update the row with the same (account_id, key). All four columns are required.
    void upsert(SqlConnection& c) const;
};
