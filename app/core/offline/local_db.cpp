/*
 * Runs SQLite work on one background thread per database object and brings the answers back
 * through Qt's event loop. LocalDb pushes jobs to its LocalDbWorker, whose thread opens and
 * migrates the file before the first job and then hands each job either the connection or the
 * error of the opening. The connection and that error belong to the worker thread, while the mutex
 * guards the job queue and the stop flag. Answers return as queued calls on the LocalDb object,
 * and the change signals of a write follow its answer.
 */
#include "app/core/offline/local_db.h"

#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include <QCoreApplication>
#include <QDebug>

#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Part of the step from version 0 to 1, which a file already at version 1 does not run again, so a
// column added here would not reach existing files; that takes a further step.
const char* const kCreateOutboxRows = R"(CREATE TABLE IF NOT EXISTS outbox_rows (
  id TEXT NOT NULL,
  account_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  debt_id TEXT,
  payload TEXT NOT NULL,
  display TEXT NOT NULL,
  photos TEXT NOT NULL DEFAULT '[]',
  status TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  next_attempt_at INTEGER NOT NULL,
  lease_until INTEGER,
  claim TEXT,
  error_code TEXT,
  error_message TEXT,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (id)
))";

const char* const kCreateSnapshotRows = R"(CREATE TABLE IF NOT EXISTS snapshot_rows (
  account_id INTEGER NOT NULL,
  key TEXT NOT NULL,
  json TEXT NOT NULL,
  saved_at INTEGER NOT NULL,
  PRIMARY KEY (account_id, key)
))";

// Brings the file to the newest version one step at a time, all steps in one transaction: a failed step leaves
// the file as it was. A version past the steps is a newer build's file and is left alone.
void migrate(SqlConnection& c, const std::vector<LocalDb::Migration>& steps) {
    const auto version = [&c] {
        return c.select("PRAGMA user_version").first().integer(QStringLiteral("user_version"));
    };
    const qint64 newest = qint64(steps.size());
    qint64 at = version();
    // A file that is up to date returns here without taking the write lock.
    if (at == newest) return;
    if (at < 0 || at > newest) throw DbMigrationError(at);
    // Takes the write lock at once, so the version read next cannot change before the commit.
    c.exec("BEGIN IMMEDIATE");
    try {
        // Another connection may have migrated the file while this one waited for the lock.
        at = version();
        if (at < 0 || at > newest) throw DbMigrationError(at);
        // The index is the version a step starts from: at 0, steps[0] runs and 1 is written. If
        // another connection has already done the work, the loop runs no step and an empty
        // transaction is committed.
        for (; at < newest; ++at) {
            steps[std::size_t(at)](c);
            const std::string bump = "PRAGMA user_version = " + std::to_string(at + 1);
            c.exec(bump.c_str());
        }
        c.exec("COMMIT");
    } catch (...) {
        // A failing rollback is logged and not thrown, so the caller gets the error that stopped
        // the migration.
        try {
            c.exec("ROLLBACK");
        } catch (...) {
            qWarning().noquote() << "[kivora.db] migration not rolled back:" << fw::describe(std::current_exception());
        }
        throw;
    }
}

std::unique_ptr<SqlConnection> openConnection(const QString& path, const std::vector<LocalDb::Migration>& steps) {
    if (path.isEmpty()) throw std::runtime_error("The application-support folder is not available");
    auto c = std::make_unique<SqlConnection>(path);
    c->exec("PRAGMA journal_mode = WAL");
    // Set before migrate, whose BEGIN IMMEDIATE may have to wait, up to 5 seconds, for another
    // connection's write lock.
    c->exec("PRAGMA busy_timeout = 5000");
    migrate(*c, steps);
    return c;
}

}  // namespace

class LocalDbWorker {
public:
    LocalDbWorker(std::function<QString()> path, std::vector<LocalDb::Migration> steps)
        : path_(std::move(path)), steps_(std::move(steps)), thread_([this] { loop(); }) {}
    // Waits for the jobs still queued, since the loop ends only once the queue is empty; this can
    // block for as long as they take.
    ~LocalDbWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void push(std::function<void(SqlConnection*, std::exception_ptr)> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Runs on the worker as a job, so it follows the statements issued before it.
    void closeConnection() {
        // The flag tells a closed database from one not opened yet; without it the next job would
        // open the file again.
        connection_.reset();
        closed_ = true;
    }

private:
    void loop() {
        for (;;) {
            std::function<void(SqlConnection*, std::exception_ptr)> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // The wait ends with an empty queue only when stopping, so jobs pushed before the
                // stop still run.
                if (jobs_.empty()) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs outside the lock, so a slow opening or statement does not hold up push.
            ensureOpen();
            job(connection_.get(), openError_);
        }
        connection_.reset();
    }

    void ensureOpen() {
        // A stored error is kept for good: later jobs receive the same one and the path is not
        // asked for again.
        if (connection_ || openError_) return;
        if (closed_) {
            openError_ = std::make_exception_ptr(std::runtime_error("The database is closed"));
            return;
        }
        try {
            connection_ = openConnection(path_(), steps_);
        } catch (...) { openError_ = std::current_exception(); }
    }

    std::function<QString()> path_;
    std::vector<LocalDb::Migration> steps_;
    std::unique_ptr<SqlConnection> connection_;
    std::exception_ptr openError_;
    bool closed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(SqlConnection*, std::exception_ptr)>> jobs_;
    bool stopping_ = false;
    // Declared last, so the queue, mutex and flags exist before the thread starts to use them.
    std::thread thread_;
};

LocalDb::LocalDb(std::function<QString()> path, std::vector<Migration> steps)
    : worker_(std::make_unique<LocalDbWorker>(std::move(path), std::move(steps))) {}

// The worker goes first because its remaining jobs call finished on this object, which must still
// be whole.
LocalDb::~LocalDb() {
    worker_.reset();  // runs the statements already issued
    // Their answers are queued to this object: hand them over now, so that every wait on one ends.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

const std::vector<LocalDb::Migration>& LocalDb::migrations() {
    static const std::vector<Migration> steps{
        [](SqlConnection& c) {  // 0 -> 1: the first schema
            c.exec(kCreateOutboxRows);
            c.exec(kCreateSnapshotRows);
        },
    };
    assert(steps.size() == kSchemaVersion);
    return steps;
}

QString LocalDb::defaultPath() {
    const QString folder = fw::AppFolders::support();
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/kivora.sqlite");
}

std::shared_ptr<LocalDb> LocalDb::open() {
    return std::shared_ptr<LocalDb>(new LocalDb([] { return defaultPath(); }, migrations()));
}

std::shared_ptr<LocalDb> LocalDb::openAt(QString path, std::vector<Migration> steps) {
    return std::shared_ptr<LocalDb>(new LocalDb([path] { return path; }, std::move(steps)));
}

void LocalDb::enqueue(Job job) { worker_->push(std::move(job)); }

// Called on the worker thread. The answer and the signals share one queued call, so the answer is
// always handed over before watchers hear of the change.
void LocalDb::finished(std::function<void()> deliver, QStringList changes) {
    QMetaObject::invokeMethod(
        this,
        [this, deliver = std::move(deliver), changes = std::move(changes)]() mutable {
            deliver();
            for (const QString& table : changes) emit tableChanged(table);
        },
        Qt::QueuedConnection);
}

void LocalDb::runIn(SqlConnection& c, bool inTransaction, const std::function<void(SqlConnection&)>& body) {
    if (!inTransaction) {
        body(c);
        return;
    }
    // A COMMIT that fails lands in the same handler as a failing body, and both are rolled back
    // before the error goes on.
    c.exec("BEGIN IMMEDIATE");
    try {
        body(c);
        c.exec("COMMIT");
    } catch (...) {
        try {
            c.exec("ROLLBACK");
        } catch (...) {
            qWarning().noquote() << "[kivora.db] rollback failed:" << fw::describe(std::current_exception());
        }
        throw;
    }
}

QCoro::Task<void> LocalDb::close() {
    LocalDbWorker* worker = worker_.get();
    try {
        // The job destroys the very connection it was given. That works because run opens no
        // transaction, so runIn does not touch the connection after the body returns.
        co_await run<int>([worker](SqlConnection&) {
            worker->closeConnection();
            return 0;
        });
    } catch (...) {
        // An instance whose opening failed has nothing to close; its statements told of the failure.
        qDebug().noquote() << "[kivora.db] closed without a connection:" << fw::describe(std::current_exception());
    }
}
