/*
 * Wraps SQLite's C interface: it prepares a statement, binds its values, steps it to the end and
 * turns error codes into exceptions. Select copies the result into DbRow objects, which stay valid
 * after the statement is gone and are read by column name. The typed readers of DbRow check for
 * NULL and for the stored type, so a row that does not fit its caller throws instead of giving a
 * default.
 */
#include "app/core/offline/sql_connection.h"

#include <sqlite3.h>

namespace {

// Finalizes the statement on every way out, including a throw. The error message is copied before
// that, while the exception is being made.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() {
        if (s) sqlite3_finalize(s);
    }
};

}  // namespace

const DbValue& DbRow::value(const QString& column) const {
    // The name must match exactly, case included; if two columns share a name, the first one is
    // read.
    int i = columns_.indexOf(column);
    if (i < 0) throw DbVerificationError(("No column " + column).toStdString());
    return values_[i];
}

QString DbRow::text(const QString& column) const {
    auto v = optText(column);
    if (!v) throw DbVerificationError(("NULL in the NOT NULL column " + column).toStdString());
    return *v;
}

std::optional<QString> DbRow::optText(const QString& column) const {
    const DbValue& v = value(column);
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (auto* t = std::get_if<QString>(&v)) return *t;
    // An integer is given as its decimal digits, 42 as "42". The reverse does not hold: optInteger
    // throws on text, even "42".
    return QString::number(std::get<qint64>(v));
}

qint64 DbRow::integer(const QString& column) const {
    auto v = optInteger(column);
    if (!v) throw DbVerificationError(("NULL in the NOT NULL column " + column).toStdString());
    return *v;
}

std::optional<qint64> DbRow::optInteger(const QString& column) const {
    const DbValue& v = value(column);
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (auto* i = std::get_if<qint64>(&v)) return *i;
    throw DbVerificationError(("Text in the integer column " + column).toStdString());
}

SqlConnection::SqlConnection(const QString& path) {
    const QByteArray file = path.toUtf8();
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    int rc = sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed. The destructor does not run after a throwing constructor, so it is closed here.
        QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("cannot open");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(rc, message);
    }
    // From here on errors carry the detailed code, such as 1555 for a primary key conflict instead
    // of the plain 19.
    sqlite3_extended_result_codes(db_, 1);
}

SqlConnection::~SqlConnection() {
    if (db_) sqlite3_close_v2(db_);
}

void SqlConnection::fail(int code) { throw DbError(code, QString::fromUtf8(sqlite3_errmsg(db_))); }

void SqlConnection::exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

namespace {

void bindAll(sqlite3* db, sqlite3_stmt* s, const DbParams& params) {
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i) {
        const DbValue& v = params[i];
        int rc;
        if (auto* n = std::get_if<qint64>(&v)) {
            rc = sqlite3_bind_int64(s, i + 1, *n);
        } else if (auto* t = std::get_if<QString>(&v); t && !t->isNull()) {
            QByteArray utf8 = t->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the
            // statement is stepped.
            rc = sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(s, i + 1);
        }
        if (rc != SQLITE_OK) throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

}  // namespace

QList<DbRow> SqlConnection::select(const char* sql, const DbParams& params) {
    Statement st;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    bindAll(db_, st.s, params);
    QStringList columns;
    const int n = sqlite3_column_count(st.s);
    for (int c = 0; c < n; ++c) columns.append(QString::fromUtf8(sqlite3_column_name(st.s, c)));
    QList<DbRow> rows;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        QList<DbValue> values;
        values.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st.s, c)) {
            case SQLITE_NULL: values.append(std::monostate{}); break;
            case SQLITE_INTEGER: values.append(qint64(sqlite3_column_int64(st.s, c))); break;
            default: {
                // The text is fetched before its length is asked for, as this call may convert the
                // value to UTF-8. Reals and blobs come through here as text too.
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, c));
                values.append(QString::fromUtf8(p ? p : "", sqlite3_column_bytes(st.s, c)));
            }
            }
        }
        rows.append(DbRow(columns, std::move(values)));
    }
    // The loop also ends on an error, such as a busy database; the rows read so far are then
    // dropped.
    if (rc != SQLITE_DONE) fail(rc);
    return rows;
}

int SqlConnection::execute(const char* sql, const DbParams& params) {
    Statement st;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    bindAll(db_, st.s, params);
    // Rows a statement may give back are skipped; stepping to the end completes it.
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) fail(rc);
    return sqlite3_changes(db_);
}
