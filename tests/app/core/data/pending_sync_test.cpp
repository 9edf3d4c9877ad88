/*
 * Tests the file in which sync messages wait until the app takes them. save adds one message to a
 * JSON array, take merges all of them into one SyncArrived and deletes the file, and clear deletes
 * it without reading. Errors come out as exceptions, which keeps "nothing stored" apart from
 * "could not be read".
 */
#include "app/core/data/pending_sync.h"
#include "tests/support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PendingSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The directory is one setting for the whole process, so the previous one is remembered
        // here and put back in TearDown. Otherwise later tests would be sent to a temporary
        // directory that is already gone.
        previous = PendingSync::directory();
        PendingSync::directory() = [path = dir.path()] { return path; };
    }
    void TearDown() override { PendingSync::directory() = previous; }

    // Goes around save, so that a test can store bytes and JSON shapes of its own choosing.
    void write(const QByteArray& content) {
        QFile f(PendingSync::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A file that cannot be opened reads as empty, so the result means something only where the
    // file is known to exist.
    QByteArray content() {
        QFile f(PendingSync::filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void save(QMap<QString, QString> data) { testing_support::runTask(PendingSync::save(std::move(data))); }
    static std::optional<SyncArrived> take() { return testing_support::runTask(PendingSync::take()); }

    QTemporaryDir dir;
    std::function<QString()> previous;
};

}  // namespace

TEST_F(PendingSyncTest, TakeMergesInOrderAndDeletesTheFile) {
    EXPECT_EQ(take(), std::nullopt);  // no file
    save({{"type", "sync"}, {"debts", "a, b"}});
    save({{"type", "sync"}, {"debts", "b,c"}, {"friends", "1"}});
    EXPECT_EQ(PendingSync::filePath(), QDir(dir.path()).filePath("pending_sync.json"));

    auto merged = take();
    ASSERT_TRUE(merged.has_value());
    // "a, b" and then "b,c" give a, b, c: order of arrival, spaces trimmed, the repeated b kept
    // once.
    EXPECT_EQ(merged->debtIds, QStringList({"a", "b", "c"}));
    EXPECT_TRUE(merged->friends);
    EXPECT_FALSE(merged->allDebts);
    EXPECT_FALSE(QFile::exists(PendingSync::filePath()));
    EXPECT_EQ(take(), std::nullopt);
}

TEST_F(PendingSyncTest, SaveKeepsTheLastHundred) {
    // 101 saves with the ids 0 to 100, one more than the limit, so "0" falls out.
    for (int i = 0; i <= 100; ++i) save({{"type", "sync"}, {"debts", QString::number(i)}});
    auto merged = take();
    ASSERT_TRUE(merged.has_value());
    ASSERT_EQ(merged->debtIds.size(), 100);
    EXPECT_EQ(merged->debtIds.first(), "1");  // the oldest went
    EXPECT_EQ(merged->debtIds.last(), "100");
}

TEST_F(PendingSyncTest, ValuesThatAreNotTextsKeepTheirJsonText) {
    write(R"([{"type":"sync","change_requests":"7","me":true,"plan":""}])");
    auto merged = take();
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->changeIds, QStringList({"7"}));
    EXPECT_TRUE(merged->me);     // "true"
    EXPECT_FALSE(merged->plan);  // blank
}

// Bad content is treated in two ways. Bytes that do not parse as JSON count as nothing stored and
// the file is deleted, while valid JSON of the wrong shape throws and leaves the file as it was.
TEST_F(PendingSyncTest, BadFiles) {
    struct Case {
        const char* content;
        bool throws;
        bool kept;
    };
    const Case cases[] = {
        {"{", false, false},                   // not JSON: none, deleted
        {"\xff\xfe", false, false},            // not text at all
        {"[]", false, false},                  // nothing stored
        {"{}", true, true},                    // JSON but not an array
        {R"([{"debts":"a"},1])", true, true},  // an element that is not an object
    };
    for (const Case& c : cases) {
        write(c.content);
        if (c.throws) {
            EXPECT_ANY_THROW(take()) << c.content;
        } else {
            EXPECT_EQ(take(), std::nullopt) << c.content;
        }
        EXPECT_EQ(QFile::exists(PendingSync::filePath()), c.kept) << c.content;
        if (c.kept) EXPECT_EQ(content(), QByteArray(c.content));
        // Removes the files that were kept. The last case leaves one behind, and the mkdir after
        // the loop needs that name to be free.
        QFile::remove(PendingSync::filePath());
    }

    // A file that cannot be read fails and stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pending_sync.json"));
    // A directory under the file's name cannot be opened as a file, which gives a read error
    // without changing permissions.
    EXPECT_ANY_THROW(take());
    EXPECT_TRUE(QFile::exists(PendingSync::filePath()));
    EXPECT_ANY_THROW(save({{"type", "sync"}}));
    EXPECT_ANY_THROW(testing_support::runTask(PendingSync::clear()));
    // Frees the name again for the plain files written next.
    QDir(dir.path()).rmdir("pending_sync.json");

    // Save refuses to replace what it cannot read as an array.
    for (const char* bad : {"{", "{}"}) {
        write(bad);
        EXPECT_ANY_THROW(save({{"type", "sync"}})) << bad;
        // save adds to the array it finds, so it must read it first and fails before writing
        // anything. Unlike take, it does not delete the unparsable "{".
        EXPECT_EQ(content(), QByteArray(bad));
    }
}

TEST_F(PendingSyncTest, ClearDeletesTheFileWhenThereIsOne) {
    // With no file to delete clear just ends: runTask passes exceptions on, so one would fail the
    // test here.
    testing_support::runTask(PendingSync::clear());
    save({{"type", "sync"}, {"me", "1"}});
    testing_support::runTask(PendingSync::clear());
    EXPECT_FALSE(QFile::exists(PendingSync::filePath()));
}
