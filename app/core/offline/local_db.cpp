#include "app/core/offline/local_db.h"

#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include <QDebug>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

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

std::unique_ptr<SqlConnection> openConnection(const QString& path) {
    if (path.isEmpty()) throw std::runtime_error("The application-support folder is not available");
    auto c = std::make_unique<SqlConnection>(path);
    c->exec("PRAGMA journal_mode = WAL");
    c->exec("PRAGMA busy_timeout = 5000");
    qint64 version = c->select("PRAGMA user_version").first().integer(QStringLiteral("user_version"));
    if (version == 0) {
        c->exec("BEGIN IMMEDIATE");
        try {
            // Another connection may have created the schema while this one waited for the lock.
            qint64 again = c->select("PRAGMA user_version").first().integer(QStringLiteral("user_version"));
            if (again == 0) {
                c->exec(kCreateOutboxRows);
                c->exec(kCreateSnapshotRows);
                c->exec("PRAGMA user_version = 1");
            } else if (again != LocalDb::kSchemaVersion) {
                throw DbMigrationError(again);
            }
            c->exec("COMMIT");
        } catch (...) {
            c->exec("ROLLBACK");
            throw;
        }
    } else if (version != LocalDb::kSchemaVersion) {
        throw DbMigrationError(version);
    }
    return c;
}

}  // namespace

class LocalDbWorker {
public:
    explicit LocalDbWorker(std::function<QString()> path) : path_(std::move(path)), thread_([this] { loop(); }) {}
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
                if (jobs_.empty()) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            ensureOpen();
            job(connection_.get(), openError_);
        }
        connection_.reset();
    }

    void ensureOpen() {
        if (connection_ || openError_) return;
        if (closed_) {
            openError_ = std::make_exception_ptr(std::runtime_error("The database is closed"));
            return;
        }
        try {
            connection_ = openConnection(path_());
        } catch (...) {
            openError_ = std::current_exception();
        }
    }

    std::function<QString()> path_;
    std::unique_ptr<SqlConnection> connection_;
    std::exception_ptr openError_;
    bool closed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(SqlConnection*, std::exception_ptr)>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

LocalDb::LocalDb(std::function<QString()> path) : worker_(std::make_unique<LocalDbWorker>(std::move(path))) {}

LocalDb::~LocalDb() { worker_.reset(); }

QString LocalDb::defaultPath() {
    const QString folder = fw::AppFolders::support();
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/kivora.sqlite");
}

std::shared_ptr<LocalDb> LocalDb::open() { return std::shared_ptr<LocalDb>(new LocalDb([] { return defaultPath(); })); }

std::shared_ptr<LocalDb> LocalDb::openAt(QString path) {
    return std::shared_ptr<LocalDb>(new LocalDb([path] { return path; }));
}

void LocalDb::enqueue(Job job) { worker_->push(std::move(job)); }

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
        co_await run<int>([worker](SqlConnection&) {
            worker->closeConnection();
            return 0;
        });
    } catch (...) {
        // An instance whose opening failed has nothing to close.
    }
}
