#pragma once
// The local database "kivora.sqlite" in the app-support folder. Creating the object never fails and touches no
// file: the file is opened by the first statement, on this instance's own worker thread with its own connection.
// Statements run one at a time, in the order issued; results come back to the UI thread as awaitable tasks.
// After a write commits, tableChanged is emitted on the UI thread for each table it named, so watched selects of
// this instance run again (another instance's writes are not seen until this one writes).
#include "app/core/offline/sql_connection.h"
#include "framework/async/completer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class LocalDbWorker;

class LocalDb : public QObject {
    Q_OBJECT
public:
    static inline const QString kOutboxRows = QStringLiteral("outbox_rows");
    static inline const QString kSnapshotRows = QStringLiteral("snapshot_rows");
    static constexpr int kSchemaVersion = 1;

    // One step of the schema, from version n to n + 1 (the first one makes the tables of a new file). The opening
    // runs the steps from the file's version on, in one transaction; a file of a later version than the steps
    // reach fails with DbMigrationError and is left as it is.
    using Migration = std::function<void(SqlConnection&)>;
    // This build's steps, kSchemaVersion of them.
    static const std::vector<Migration>& migrations();

    // Over the file in the app-support folder; the folder is asked for only at the first statement.
    static std::shared_ptr<LocalDb> open();
    // Over the file at path; steps other than this build's are for tests.
    static std::shared_ptr<LocalDb> openAt(QString path, std::vector<Migration> steps = migrations());
    static QString defaultPath();
    ~LocalDb() override;

    // Runs work on the worker. A failure of the opening fails every statement of this instance; the opening
    // is never tried again.
    template <typename T>
    QCoro::Task<T> run(std::function<T(SqlConnection&)> work, QStringList changes = {}) {
        co_return co_await submitTask<T>(std::move(work), std::move(changes), false);
    }
    // The same inside BEGIN IMMEDIATE ... COMMIT; rolled back when work throws. Immediate, because a deferred
    // transaction that read first fails with a busy snapshot when the other connection wrote meanwhile.
    template <typename T>
    QCoro::Task<T> transaction(std::function<T(SqlConnection&)> work, QStringList changes = {}) {
        co_return co_await submitTask<T>(std::move(work), std::move(changes), true);
    }
    // Callback form for watchers: done runs on the UI thread with the value or the error.
    template <typename T>
    void submit(std::function<T(SqlConnection&)> work, std::function<void(T)> onValue,
                std::function<void(std::exception_ptr)> onError, QStringList changes = {}, bool inTransaction = false);

    // Ends the connection after the statements already issued; later statements fail.
    QCoro::Task<void> close();

signals:
    void tableChanged(const QString& table);

private:
    LocalDb(std::function<QString()> path, std::vector<Migration> steps);
    using Job = std::function<void(SqlConnection*, std::exception_ptr)>;
    void enqueue(Job job);
    void finished(std::function<void()> deliver, QStringList changes);
    static void runIn(SqlConnection& c, bool inTransaction, const std::function<void(SqlConnection&)>& body);

    template <typename T>
    QCoro::Task<T> submitTask(std::function<T(SqlConnection&)> work, QStringList changes, bool inTransaction) {
        fw::Completer<T> completer;
        submit<T>(
            std::move(work), [completer](T v) mutable { completer.complete(std::move(v)); },
            [completer](std::exception_ptr e) mutable { completer.fail(e); }, std::move(changes), inTransaction);
        co_return co_await completer.wait();
    }

    std::unique_ptr<LocalDbWorker> worker_;
};

template <typename T>
void LocalDb::submit(std::function<T(SqlConnection&)> work, std::function<void(T)> onValue,
                     std::function<void(std::exception_ptr)> onError, QStringList changes, bool inTransaction) {
    enqueue([this, work = std::move(work), onValue = std::move(onValue), onError = std::move(onError),
             changes = std::move(changes), inTransaction](SqlConnection* c, std::exception_ptr openError) mutable {
        std::shared_ptr<T> value;
        std::exception_ptr error = openError;
        if (!error) {
            try {
                runIn(*c, inTransaction, [&](SqlConnection& conn) { value = std::make_shared<T>(work(conn)); });
            } catch (...) { error = std::current_exception(); }
        }
        finished(
            [value, error, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
                if (error) onError(error);
                else onValue(std::move(*value));
            },
            error ? QStringList() : changes);
    });
}

// A select that runs now and again after every change of a table it reads; values arrive in order. Destroying
// the watch stops it.
class DbWatch : public QObject {
    Q_OBJECT
public:
    template <typename T>
    static std::unique_ptr<DbWatch> start(std::shared_ptr<LocalDb> db, QStringList tables,
                                          std::function<T(SqlConnection&)> query, std::function<void(T)> onValue,
                                          std::function<void(std::exception_ptr)> onError) {
        std::unique_ptr<DbWatch> w(new DbWatch());
        QPointer<DbWatch> self(w.get());
        w->rerun_ = [self, db = std::weak_ptr<LocalDb>(db), query, onValue, onError] {
            auto d = db.lock();
            if (!d) return;
            d->submit<T>(
                query,
                [self, onValue](T v) {
                    if (self) onValue(std::move(v));
                },
                [self, onError](std::exception_ptr e) {
                    if (self) onError(e);
                });
        };
        connect(db.get(), &LocalDb::tableChanged, w.get(), [self, tables](const QString& table) {
            if (self && tables.contains(table)) self->rerun_();
        });
        w->rerun_();
        return w;
    }

private:
    DbWatch() = default;
    std::function<void()> rerun_;
};
