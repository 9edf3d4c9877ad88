/*
 * Exercises the local SQLite layer on real files in a temporary folder: opening and migrating,
 * typed rows, and the snapshot store with the withSnapshot helper on top. Statements go as
 * closures through LocalDb::run, and the tests wait for their tasks with runTask. An open is lazy,
 * so a bad file or schema version shows up at the first statement and not at openAt. Tests that
 * reopen a file close the earlier LocalDb first, so that the second open sees what was really
 * stored.
 */
#include "app/core/offline/db_rows.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::runTask;
using json = nlohmann::ordered_json;

namespace {

// T cannot be deduced from a lambda, so callers name it; closures with nothing to report use int
// and return 0.
template <typename T>
T sql(const std::shared_ptr<LocalDb>& db, std::function<T(SqlConnection&)> work) {
    return runTask(db->run<T>(std::move(work)));
}

qint64 userVersion(const std::shared_ptr<LocalDb>& db) {
    return sql<qint64>(
        db, [](SqlConnection& c) { return c.select("PRAGMA user_version").first().integer("user_version"); });
}

// The folder belongs to one test and is removed with the fixture, so fixed file names cannot
// collide between tests.
struct OfflineTest : ::testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.path() + "/kivora.sqlite"; }
};

}  // namespace

TEST_F(OfflineTest, FirstOpenCreatesTheSchemaAndALaterOpenKeepsTheRows) {
    {
        auto db = LocalDb::openAt(file());
        EXPECT_FALSE(QFile::exists(file()));  // nothing touched before the first statement
        // This first statement is what creates the file and brings it from version 0 to 1.
        EXPECT_EQ(userVersion(db), 1);
        auto tables = sql<QStringList>(db, [](SqlConnection& c) {
            QStringList names;
            for (auto& r : c.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
                names << r.text("name");
            return names;
        });
        EXPECT_EQ(tables, QStringList({"outbox_rows", "snapshot_rows"}));
        EXPECT_EQ(
            sql<QString>(db,
                         [](SqlConnection& c) { return c.select("PRAGMA journal_mode").first().text("journal_mode"); }),
            "wal");
        runTask(SnapshotStore(db).save(1, "dashboard", json{{"a", 1}}));
        runTask(db->close());
    }
    auto again = LocalDb::openAt(file());
    EXPECT_EQ(runTask(SnapshotStore(again).load(1, "dashboard")), json({{"a", 1}}));
}

TEST_F(OfflineTest, AnotherSchemaVersionFailsEveryStatementAndIsLeftUnchanged) {
    {
        auto db = LocalDb::openAt(file());
        sql<int>(db, [](SqlConnection& c) {
            // Version 7 is ahead of the one step this build has, so the next open finds a file it
            // has no way to handle.
            c.exec("PRAGMA user_version = 7");
            return 0;
        });
        runTask(db->close());
    }
    auto db = LocalDb::openAt(file());
    EXPECT_THROW(userVersion(db), DbMigrationError);
    EXPECT_THROW(userVersion(db), DbMigrationError);  // never retried
    // The same open error is met in two ways: load turns it into "no snapshot", while clearAll
    // lets it through, so a caller learns that nothing was cleared.
    EXPECT_EQ(runTask(SnapshotStore(db).load(1, "dashboard")), std::nullopt);
    EXPECT_THROW(runTask(SnapshotStore(db).clearAll()), DbMigrationError);
}

QStringList columns(const std::shared_ptr<LocalDb>& db, const char* table) {
    return sql<QStringList>(db, [table](SqlConnection& c) {
        QStringList names;
        for (auto& r : c.select(("PRAGMA table_info(" + std::string(table) + ")").c_str())) names << r.text("name");
        return names;
    });
}

TEST_F(OfflineTest, AVersionOneFileMigratesOneStepAtATimeAndAFailedStepLeavesItAsItWas) {
    {  // a version-1 file as this build writes it
        auto db = LocalDb::openAt(file());
        runTask(SnapshotStore(db).save(1, "dashboard", json{{"a", 1}}));
        runTask(db->close());
    }
    const QStringList v1Columns{"account_id", "key", "json", "saved_at"};
    // The position in the list is the version a step starts from: the built-in list takes 0 to 1,
    // and one more entry makes the target 2.
    auto steps = LocalDb::migrations();
    steps.push_back([](SqlConnection& c) { c.exec("ALTER TABLE snapshot_rows ADD COLUMN note TEXT"); });  // 1 -> 2
    {
        auto failing = steps;
        // Opening the version-1 file with this list runs 1 -> 2 successfully and then throws in 2
        // -> 3, which tests the rollback of a step that had itself worked.
        failing.push_back([](SqlConnection&) { throw std::runtime_error("step 2 -> 3 failed"); });
        auto db = LocalDb::openAt(file(), failing);
        EXPECT_THROW(userVersion(db), std::runtime_error);
        runTask(db->close());
    }
    {
        // Opened with the built-in steps on purpose: had version 2 stayed in the file, this open
        // would fail with DbMigrationError.
        auto db = LocalDb::openAt(file());
        EXPECT_EQ(userVersion(db), 1);  // the step that had run before the failure was rolled back with it
        EXPECT_EQ(columns(db, "snapshot_rows"), v1Columns);
        runTask(db->close());
    }
    {
        auto db = LocalDb::openAt(file(), steps);
        EXPECT_EQ(userVersion(db), 2);
        EXPECT_EQ(columns(db, "snapshot_rows"), v1Columns + QStringList{"note"});
        // The row saved under version 1 must still load after the column was added.
        EXPECT_EQ(runTask(SnapshotStore(db).load(1, "dashboard")), json({{"a", 1}}));
        runTask(db->close());
    }
    auto fresh = LocalDb::openAt(dir.path() + "/fresh.sqlite", steps);  // a new file runs every step from 0
    EXPECT_EQ(userVersion(fresh), 2);
    EXPECT_EQ(columns(fresh, "snapshot_rows"), v1Columns + QStringList{"note"});
    auto older = LocalDb::openAt(file());  // this build's steps end before the file's version
    EXPECT_THROW(userVersion(older), DbMigrationError);
}

TEST_F(OfflineTest, AStatementIssuedBeforeTheDatabaseGoesStillEnds) {
    auto db = LocalDb::openAt(file());
    auto pending = db->run<int>([](SqlConnection& c) { return int(c.select("SELECT 7 AS n").first().integer("n")); });
    // Drops the test's handle while the task is still unawaited; the statement must not depend on
    // the caller keeping LocalDb alive.
    db.reset();
    EXPECT_EQ(runTask(std::move(pending)), 7);
}

TEST_F(OfflineTest, CompanionInsertTakesDefaultsAndRefusesAMissingRequiredColumn) {
    auto db = LocalDb::openAt(file());
    OutboxRowsCompanion row;
    row.id = "a";
    row.accountId = 1;
    row.kind = "createDebt";
    row.payload = "{}";
    row.display = "{}";
    row.status = "queued";
    // Times are stored in whole seconds: 1'700'000'000'999'999 µs becomes 1'700'000'000 s, the
    // same as createdAt below, which is why the two compare equal after reading.
    row.nextAttemptAt = fw::Instant::fromMicros(1'700'000'000'999'999);  // a fraction of a second is dropped
    row.createdAt = fw::Instant::fromMicros(1'700'000'000'000'000);
    sql<int>(db, [row](SqlConnection& c) {
        row.insert(c);
        return 0;
    });
    auto stored = sql<OutboxRow>(
        db, [](SqlConnection& c) { return OutboxRow::read(c.select("SELECT * FROM outbox_rows").first()); });
    // photos and attempts were not set on the companion, so "[]" and 0 come from defaults, and the
    // unset debtId reads back as nullopt.
    EXPECT_EQ(stored.photos, "[]");
    EXPECT_EQ(stored.attempts, 0);
    EXPECT_EQ(stored.debtId, std::nullopt);
    EXPECT_EQ(stored.nextAttemptAt, stored.createdAt);

    OutboxRowsCompanion missing = row;
    missing.id = "b";
    // The copy differs from the accepted row in its id and this one gap, so the refusal can have
    // no other cause; the error text must name the field.
    missing.createdAt.reset();
    try {
        sql<int>(db, [missing](SqlConnection& c) {
            missing.insert(c);
            return 0;
        });
        FAIL() << "inserted without createdAt";
    } catch (const DbVerificationError& e) { EXPECT_NE(std::string(e.what()).find("createdAt"), std::string::npos); }
    // Still 1, the row "a": the refused insert left nothing behind.
    EXPECT_EQ(sql<qint64>(db,
                          [](SqlConnection& c) {
                              return c.select("SELECT COUNT(*) AS n FROM outbox_rows").first().integer("n");
                          }),
              1);
}

TEST_F(OfflineTest, NullAndEmptyTextBindApart) {
    auto db = LocalDb::openAt(file());
    auto kinds = sql<QStringList>(db, [](SqlConnection& c) {
        // QString() is null and QString("") is empty but not null. SQLite's typeof reports how
        // each was bound, so a mix-up would show as two equal words.
        auto r = c.select("SELECT typeof(?) AS a, typeof(?) AS b", {dbText(QString()), dbText(QString(""))}).first();
        return QStringList{r.text("a"), r.text("b")};
    });
    EXPECT_EQ(kinds, QStringList({"null", "text"}));
}

TEST_F(OfflineTest, SnapshotsAreKeptPerAccountAndReplaced) {
    auto db = LocalDb::openAt(file());
    SnapshotStore store(db);
    runTask(store.save(1, "dashboard", json{{"v", 1}}));
    // Same account and key as the line before, so this replaces v 1 with v 2; the save for account
    // 2 uses the same key and must leave account 1 alone.
    runTask(store.save(1, "dashboard", json{{"v", 2}}));
    runTask(store.save(2, "dashboard", json::array({1, 2})));
    EXPECT_EQ(runTask(store.load(1, "dashboard")), json({{"v", 2}}));
    EXPECT_EQ(runTask(store.load(2, "dashboard")), json::array({1, 2}));
    EXPECT_EQ(runTask(store.load(3, "dashboard")), std::nullopt);
    runTask(store.clearAll());
    EXPECT_EQ(runTask(store.load(1, "dashboard")), std::nullopt);
}

TEST_F(OfflineTest, ASnapshotRowNestedTooDeepReadsAsNone) {
    auto db = LocalDb::openAt(file());
    // 100000 opening and as many closing brackets are balanced JSON, so the nesting depth is what
    // stops the read. The row is inserted by SQL, as the text has to reach the table without going
    // through save.
    const QString deep = QString(100000, u'[') + QString(100000, u']');
    sql<int>(db, [&](SqlConnection& c) {
        return c.execute("INSERT INTO snapshot_rows(account_id,key,json,saved_at) VALUES(1,'k',?,0)", {deep});
    });
    EXPECT_EQ(runTask(SnapshotStore(db).load(1, "k")), std::nullopt);
}

TEST(DbSeconds, ValuesPastTheMicrosecondRangeMakeTheRowUnreadable) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max(), kMin = std::numeric_limits<qint64>::min();
    // Integer division gives 9223372036854. Times 1000000 that is 9223372036854000000, which fits
    // in 64 bits; one second more gives 9223372036855000000, which is past the maximum of
    // 9223372036854775807. The negative side is cut at the same distance from zero.
    constexpr qint64 kLimit = kMax / 1000000;
    struct Case {
        qint64 seconds;
        bool reads;
    };
    for (const Case& c : {Case{0, true}, Case{kLimit, true}, Case{-kLimit, true}, Case{kLimit + 1, false},
                          Case{-kLimit - 1, false}, Case{kMax, false}, Case{kMin, false}}) {
        if (c.reads) EXPECT_EQ(fromDbSeconds(c.seconds).micros(), c.seconds * 1000000) << c.seconds;
        else EXPECT_THROW(fromDbSeconds(c.seconds), DbVerificationError) << c.seconds;
    }
}

TEST_F(OfflineTest, LoadGivesNoneWhenTheFileCannotBeOpened) {
    // The parent folders do not exist, so SQLite cannot create the file; load must answer none and
    // not throw.
    auto db = LocalDb::openAt(dir.path() + "/missing/folder/kivora.sqlite");
    EXPECT_EQ(runTask(SnapshotStore(db).load(1, "dashboard")), std::nullopt);
    runTask(SnapshotStore(db).prune());  // never fails
}

TEST_F(OfflineTest, PruneKeeps29DaysAndDeletes31) {
    auto db = LocalDb::openAt(file());
    // Real time, because this store is given no clock and prune has to judge the rows by the
    // current time.
    const fw::Instant now = fw::Instant::systemNow();
    for (auto [key, days] : {std::pair{"young", 29}, std::pair{"old", 31}}) {
        // Written through the companion because save takes no timestamp. The ages of 29 and 31
        // days lie on either side of the cut, with a day to spare against a slow run.
        SnapshotRowsCompanion row{1, QString(key), "{}", now - std::chrono::hours(24 * days)};
        sql<int>(db, [row](SqlConnection& c) {
            row.upsert(c);
            return 0;
        });
    }
    SnapshotStore store(db);
    runTask(store.prune());
    EXPECT_TRUE(runTask(store.load(1, "young")));
    EXPECT_FALSE(runTask(store.load(1, "old")));
}

namespace {
// The co_return after the throw is never reached but makes this a coroutine, so the exception
// travels inside the task and appears when it is awaited, as with a real request.
QCoro::Task<json> failWith(ApiException e) {
    throw e;
    co_return json();
}
QCoro::Task<json> answer(json v) { co_return v; }
json same(const json& j) { return j; }
// Stands for a decoder that has become stricter than the data saved earlier.
json strictRecord(const json& j) {
    if (!j.contains("id")) throw std::runtime_error("no id");
    return j;
}
}  // namespace

TEST_F(OfflineTest, WithSnapshotServesTheSavedObjectOnlyForNetworkFailures) {
    auto db = LocalDb::openAt(file());
    auto store = std::make_shared<SnapshotStore>(db);
    json fresh{{"id", "d1"}, {"v", 1}};
    EXPECT_EQ(runTask(withSnapshot<json>(
                  1, store, "dashboard", [&] { return answer(fresh); }, same, same)),
              fresh);
    runTask(store->load(1, "x"));  // the unawaited save is done once a later statement answers
    EXPECT_EQ(runTask(store->load(1, "dashboard")), fresh);

    // The fetch times out, so the object saved by the successful call above is returned in its
    // place.
    EXPECT_EQ(runTask(withSnapshot<json>(
                  1, store, "dashboard", [] { return failWith(ApiException::timeout()); }, same, same)),
              fresh);
    // A 422 is an answer from the server, not a lost connection, so it must reach the caller even
    // though a usable snapshot exists.
    auto refused = [] { return failWith(ApiException(422, "VALIDATION_ERROR")); };
    try {
        runTask(withSnapshot<json>(1, store, "dashboard", refused, same, same));
        FAIL();
    } catch (const ApiException& e) { EXPECT_EQ(e.code(), "VALIDATION_ERROR"); }
    // An array is never served; a snapshot that no longer reads goes on to the fallback.
    runTask(store->save(1, "list", json::array({1})));
    // This object has no "id", so strictRecord throws on it; for "list" the array is passed over.
    // Both keys therefore end at the fallback value.
    runTask(store->save(1, "broken", json{{"v", 1}}));
    auto offline = [] { return failWith(ApiException::networkError()); };
    json kept{{"id", "from-cache"}};
    for (const char* key : {"list", "broken"})
        EXPECT_EQ(runTask(withSnapshot<json>(1, store, key, offline, strictRecord, same,
                                             [&]() -> std::optional<json> { return kept; })),
                  kept);
    // Signed out: neither saves nor loads, still uses the fallback.
    EXPECT_EQ(runTask(withSnapshot<json>(std::nullopt, store, "dashboard", offline, same, same,
                                         [&]() -> std::optional<json> { return kept; })),
              kept);
    // With neither an account nor a fallback nothing is left to serve, so the network error itself
    // comes out, although account 1 has a snapshot under this key.
    EXPECT_THROW(runTask(withSnapshot<json>(std::nullopt, store, "dashboard", offline, same, same)), ApiException);
}
