#pragma once
// One SQLite connection, used only on its database's worker thread. Statements take bound parameters only:
// no value ever becomes part of the SQL text.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>

struct sqlite3;

// SQLite's failure: its result code and message.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message)
        : std::runtime_error(("SQLite error " + QString::number(code) + ": " + message).toStdString()), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// The file has a schema version this build has no migration for.
class DbMigrationError : public std::runtime_error {
public:
    explicit DbMigrationError(qint64 version)
        : std::runtime_error("No migration from schema version " + std::to_string(version)), version_(version) {}
    qint64 version() const { return version_; }

private:
    qint64 version_;
};

// A row that does not fit its record: a NULL in a NOT NULL column, a missing required column.
class DbVerificationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bound value: NULL, a 64-bit integer, or text. A null QString binds NULL, an empty one binds ''.
using DbValue = std::variant<std::monostate, qint64, QString>;
using DbParams = QList<DbValue>;

inline DbValue dbText(const std::optional<QString>& v) {
    if (!v || v->isNull()) return std::monostate{};
    return *v;
}
inline DbValue dbInt(const std::optional<qint64>& v) {
    if (!v) return std::monostate{};
    return *v;
}
inline DbValue dbBool(bool v) { return qint64(v ? 1 : 0); }

// One result row, read by column name.
class DbRow {
public:
    DbRow(QStringList columns, QList<DbValue> values) : columns_(std::move(columns)), values_(std::move(values)) {}
    const DbValue& value(const QString& column) const;
    QString text(const QString& column) const;  // NOT NULL text
    std::optional<QString> optText(const QString& column) const;
    qint64 integer(const QString& column) const;  // NOT NULL integer
    std::optional<qint64> optInteger(const QString& column) const;

private:
    QStringList columns_;
    QList<DbValue> values_;
};

class SqlConnection {
public:
    // Opens (creating when absent); throws DbError.
    explicit SqlConnection(const QString& path);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // A statement without parameters (pragmas, table creation, transaction control).
    void exec(const char* sql);
    QList<DbRow> select(const char* sql, const DbParams& params = {});
    // An insert, update or delete; gives the number of rows changed.
    int execute(const char* sql, const DbParams& params = {});

private:
    [[noreturn]] void fail(int code);
    sqlite3* db_ = nullptr;
};
