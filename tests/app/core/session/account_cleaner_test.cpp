/*
 * Runs the sign-out cleanup on real files and a real database and checks both what goes and what
 * stays. The cleaner gets its steps from the notifications and the outbox, along with a database,
 * a callback for the images and two folders; clear() is told how the session ended and for which
 * account. The fixture puts its folders and database under one temporary root and points
 * PendingSync there too. Later tests take the database away, let a step throw, and finally build
 * the cleaner through the app's own provider.
 */
#include "app/features/auth/application/account_cleaner.h"
#include "app/composition/app_composition.h"
#include "app/core/data/pending_sync.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/outbox/application/outbox_sign_out.h"
#include "app/core/registry/app_registry.h"
#include "app/features/notifications/application/notifications_sign_out.h"
#include "framework/platform/app_folders.h"
#include "tests/app/core/outbox/outbox_fixture.h"
#include "tests/support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::LogCapture;

// Keeps only the lines of the cleanup itself, so that other logging does not disturb the counts.
// Tests that use it hold a LogCapture of their own.
QStringList cleanupLines() { return LogCapture::lines().filter(QRegularExpression("^Sign-out cleanup: ")); }

// Creates missing parent folders, then a file of one byte. A failed ASSERT_TRUE leaves only this
// function; the calling test is marked as failed but runs on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Sorted by name so that it can be compared with a fixed list. QDir::System makes broken links
// show up as well; hidden files are not listed.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// root has to stay the first member: the paths below are built from it, and being destroyed last
// it removes the folder after the database and the files object have been released.
struct CleanerFixture : ::testing::Test {
    QTemporaryDir root;
    QString temporary = root.filePath("tmp");
    QString cache = root.filePath("cache");
    QString support = root.filePath("support");
    std::shared_ptr<LocalDb> db = LocalDb::openAt(root.filePath("kivora.sqlite"));
    std::shared_ptr<OutboxFiles> files = std::make_shared<OutboxFiles>([this] { return support; });
    int imagesCleared = 0;

    void SetUp() override {
        QDir().mkpath(temporary);
        QDir().mkpath(cache);
        QDir().mkpath(support);
        PendingSync::directory() = [this] { return support; };
    }
    // The function set in SetUp captures this fixture. Without the reset, a later test would call
    // into an object that no longer exists.
    void TearDown() override {
        PendingSync::directory() = [] { return fw::AppFolders::support(); };
    }

    // Builds a cleaner on the fixture's folders. The database may be null, and without an images
    // callback the calls are counted in imagesCleared.
    DeviceAccountCleaner cleaner(std::shared_ptr<LocalDb> database, std::function<void()> images = {}) {
        DeviceCleanerDeps deps;
        deps.steps = notificationsSignOutWork();
        // Has to come before the database is moved into deps below; afterwards the pointer is
        // empty and the outbox step would work without a database.
        deps.steps.push_back(outboxSignOutWork(database, files));
        deps.db = std::move(database);
        deps.clearImages = images ? images : [this] { ++imagesCleared; };
        deps.temporaryFolder = [this] { return temporary; };
        deps.cacheFolder = [this] { return cache; };
        return DeviceAccountCleaner(std::move(deps));
    }

    // A queued write of the account with a photo in its folder.
    QString queued(qint64 account) {
        OutboxItem item = makeItem(account, fw::Instant::fromMillis(1'767'225'600'000));
        runTask(OutboxStore(db).add(item));
        touch(files->itemFolder(item.id) + "/0.jpg");
        return item.id;
    }
};

}  // namespace

TEST_F(CleanerFixture, OnlyTheAppsOwnTemporaryFilesGo) {
    touch(temporary + "/pdf/receipt_42.pdf");
    // The first three names begin with photo_, crop_ or avatar_ and are removed. The other two
    // match no such prefix and stay.
    for (auto name : {"photo_1_0.jpg", "crop_17.jpg", "avatar_9.jpg", "share_card.png", "report.csv"})
        touch(temporary + "/" + name);
    // The prefix counts for files only: a folder with a matching name keeps its content.
    touch(temporary + "/photo_x/inside.jpg");
    touch(cache + "/pdf/R-42_a4_en_0.pdf");
    touch(cache + "/data8/picture.d");  // the pictures' own cache empties itself
    runTask(cleaner(db).clear(SessionEnd::signedOut, 1));
    EXPECT_EQ(entries(temporary), QStringList({"photo_x", "report.csv", "share_card.png"}));
    EXPECT_EQ(entries(cache), QStringList({"data8"}));
    EXPECT_EQ(entries(temporary + "/photo_x"), QStringList({"inside.jpg"}));
    EXPECT_EQ(imagesCleared, 1);
}

TEST_F(CleanerFixture, LinksAreLeftAloneAndNothingOutsideIsTouched) {
    const QString outside = root.filePath("outside");
    touch(outside + "/receipt.pdf");
    touch(outside + "/photo_elsewhere.jpg");
    // The links carry the very names the cleaner looks for. Following one would delete the files
    // in outside, so the links stay, and so does what they point to.
    ASSERT_TRUE(QFile::link(outside, temporary + "/pdf"));
    ASSERT_TRUE(QFile::link(outside, cache + "/pdf"));
    ASSERT_TRUE(QFile::link(outside + "/photo_elsewhere.jpg", temporary + "/photo_link.jpg"));
    // A real file next to the links shows that the cleanup did run and did not simply skip the
    // folder.
    touch(temporary + "/photo_2_0.jpg");
    runTask(cleaner(db).clear(SessionEnd::signedOut, 1));
    EXPECT_EQ(entries(temporary), QStringList({"pdf", "photo_link.jpg"}));
    EXPECT_EQ(entries(cache), QStringList({"pdf"}));
    EXPECT_EQ(entries(outside), QStringList({"photo_elsewhere.jpg", "receipt.pdf"}));
}

TEST_F(CleanerFixture, SignOutTakesTheAccountsUnsentWritesExpiryKeepsThem) {
    struct Case {
        SessionEnd end;
        bool ownKept;
    };
    // Each round empties the outbox first, because the other account's write survives the round
    // before.
    for (const Case& c : {Case{SessionEnd::expired, true}, Case{SessionEnd::signedOut, false}}) {
        runTask(OutboxStore(db).clearAll());
        const QString own = queued(1);
        const QString other = queued(2);
        runTask(SnapshotStore(db).save(1, "debts", json::array()));
        runTask(SnapshotStore(db).save(2, "debts", json::array()));

        runTask(cleaner(db).clear(c.end, 1));

        // Row and photo folder share one fate: kept when the session expired, so the writes can
        // still be sent, and removed on sign-out. Account 2 loses its snapshots below although
        // clear() was called for account 1.
        EXPECT_EQ(runTask(OutboxStore(db).get(own)).has_value(), c.ownKept);
        EXPECT_EQ(QDir(files->itemFolder(own)).exists(), c.ownKept);
        EXPECT_TRUE(runTask(OutboxStore(db).get(other)).has_value());  // kept for the other account
        EXPECT_TRUE(QDir(files->itemFolder(other)).exists());
        EXPECT_FALSE(runTask(SnapshotStore(db).load(1, "debts")).has_value());  // snapshots go in both cases
        EXPECT_FALSE(runTask(SnapshotStore(db).load(2, "debts")).has_value());
    }
}

// Item folders are named after the item and not after the account, so without the database there
// is no looking up whose photos they hold.
TEST_F(CleanerFixture, WithoutADatabaseTheOutboxFolderStaysAndTheRestIsCleaned) {
    LogCapture log;
    touch(files->outboxFolder() + "/6f1c2a4e-1111-4222-8333-444455556666/0.jpg");
    touch(temporary + "/photo_3_0.jpg");
    touch(support + "/pending_sync.json");
    runTask(cleaner(nullptr).clear(SessionEnd::signedOut, 1));
    EXPECT_TRUE(QDir(files->outboxFolder() + "/6f1c2a4e-1111-4222-8333-444455556666").exists());
    EXPECT_TRUE(entries(temporary).isEmpty());
    EXPECT_FALSE(QFile::exists(support + "/pending_sync.json"));
    EXPECT_EQ(imagesCleared, 1);
    // The missing database is logged once; the steps that do not need it add no line.
    EXPECT_EQ(cleanupLines().size(), 1);
}

TEST_F(CleanerFixture, AFailingStepLetsTheOthersFinish) {
    LogCapture log;
    touch(temporary + "/pdf/receipt.pdf");
    touch(temporary + "/photo_4_0.jpg");
    const QString own = queued(1);
    runTask(SnapshotStore(db).save(1, "debts", json::array()));
    // The image callback throws, yet clear() must return normally and the files, the outbox and
    // the snapshots must still be cleaned. The one log line carries the exception's text, so the
    // cause can be found.
    runTask(cleaner(db, [] { throw std::runtime_error("image cache busy"); }).clear(SessionEnd::signedOut, 1));
    EXPECT_TRUE(entries(temporary).isEmpty());
    EXPECT_FALSE(runTask(OutboxStore(db).get(own)).has_value());
    EXPECT_FALSE(runTask(SnapshotStore(db).load(1, "debts")).has_value());
    ASSERT_EQ(cleanupLines().size(), 1);
    EXPECT_TRUE(cleanupLines().first().contains("image cache busy"));
}

TEST_F(CleanerFixture, TheComposedAppBringsTheFeaturesSteps) {
    // The provider builds the cleaner with the app's real folder lookup and not with the fixture's
    // paths, so that lookup is redirected as well. It is global and therefore reset at the end.
    fw::AppFolders::setRootForTests(root.filePath("app"));  // the cleaner's own folders
    touch(support + "/pending_sync.json");
    const QString own = queued(1);
    // Only the database and the outbox files are replaced. The steps come from the composed
    // registry, so the checks fail if a feature no longer registers its sign-out work there.
    fw::ProviderContainer c({localDbProvider.overrideWithValue(db), outboxFilesProvider.overrideWithValue(files),
                             appRegistryProvider.overrideWithValue(composeAppRegistry())});
    runTask(c.read(accountCleanerProvider)->clear(SessionEnd::signedOut, 1));
    EXPECT_FALSE(runTask(OutboxStore(db).get(own)).has_value());
    EXPECT_FALSE(QDir(files->itemFolder(own)).exists());
    EXPECT_FALSE(QFile::exists(support + "/pending_sync.json"));
    fw::AppFolders::setRootForTests({});
}

// Reading the provider must give a usable object even then, so that signing out still works on a
// device where the database could not be opened.
TEST(AccountCleanerProvider, BuildsWithoutADatabase) {
    fw::ProviderContainer c;  // the start-up supplied no database
    EXPECT_NE(c.read(accountCleanerProvider), nullptr);
}
