/*
 * Checks what the app remembers between starts: preferences in a JSON file and the sign-in token
 * in secure storage. A restart is played by building a second store over the same file, storage or
 * preferences, so whatever it finds must have been persisted. The memory storage can be told to
 * fail calls or hold them back, and its entries are read directly to tell what was written from
 * what the store reports. The last test covers how a boot hands these stores to the providers.
 */
#include "app/core/network/interceptors.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/outbox/application/outbox_background.h"
#include "app/core/startup/app_boot.h"
#include "app/core/storage/storage_providers.h"
#include "framework/async/timeout.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::runTask;

// The first store goes out of scope before the file is opened again, so the values seen then come
// from disk. A getter of the wrong type finds nothing rather than converting.
TEST(AppPrefsStores, TypedValuesAndPersistence) {
    QTemporaryDir dir;
    QString path = dir.path() + "/preferences.json";
    {
        auto prefs = runTask(SharedAppPrefs::create(path));
        runTask(prefs->setString("language", "ar"));
        runTask(prefs->setBool("installed", true));
        EXPECT_EQ(prefs->getString("language"), QString("ar"));
        EXPECT_FALSE(prefs->getBool("language").has_value());  // one type per key
        EXPECT_FALSE(prefs->getString("installed").has_value());
    }
    auto reopened = runTask(SharedAppPrefs::create(path));
    EXPECT_EQ(reopened->getString("language"), QString("ar"));
    EXPECT_EQ(reopened->getBool("installed"), true);
    runTask(reopened->remove("language"));
    // A third store reads the file while the second still exists, so the removal has to be on disk
    // once its task ends.
    EXPECT_FALSE(runTask(SharedAppPrefs::create(path))->getString("language").has_value());

    MemoryAppPrefs memory;
    runTask(memory.setString("language", "en"));
    EXPECT_EQ(memory.getString("language"), QString("en"));
    // The number is part of the key, so each one has its own entry.
    EXPECT_EQ(AppPrefs::seenNotifications(42), "seen_notifications_42");
}

TEST(AppPrefsStores, DamagedFileStartsEmptyAndIsReplaced) {
    QTemporaryDir dir;
    QString path = dir.path() + "/preferences.json";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closed first, so that the broken text is on disk when the store reads it.
    f.close();
    auto prefs = runTask(SharedAppPrefs::create(path));
    EXPECT_FALSE(prefs->getString("language").has_value());
    runTask(prefs->setString("language", "ckb"));
    // Read through a new store, which shows that the damaged file was replaced by valid content
    // and not just hidden by values in memory.
    EXPECT_EQ(runTask(SharedAppPrefs::create(path))->getString("language"), QString("ckb"));
}

TEST(SecureTokenStoreTest, LoadSaveClear) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    SecureTokenStore tokens(storage);
    EXPECT_FALSE(runTask(tokens.load()).has_value());
    runTask(tokens.save("t1"));
    // token() answers from memory, while the entry below shows that the save also reached the
    // storage.
    EXPECT_EQ(tokens.token(), QString("t1"));
    EXPECT_EQ(storage->entries["auth_token"], "t1");
    // A second store has no token in memory, so its load has to take it from the storage.
    SecureTokenStore other(storage);
    EXPECT_EQ(runTask(other.load()), QString("t1"));
    runTask(other.clear());
    EXPECT_FALSE(other.token().has_value());
    EXPECT_FALSE(storage->entries.count("auth_token"));
}

// The token is sent in a request header, where a line break would end the header line. Both ends
// are checked: the store refuses to save such a token and the interceptor leaves the header out.
TEST(SecureTokenStoreTest, OnlyHeaderSafeTokensAreStoredOrSent) {
    struct Case {
        QString token;
        bool safe;
    };
    // The refused rows cover a line break, a space, a tab, NUL, DEL, a letter outside ASCII and
    // the empty string. NUL is added as a QChar because a plain literal would end there.
    const std::vector<Case> cases{{"abc.DEF-123_~+/=", true},
                                  {"t\r\nX-Injected: 1", false},
                                  {"a b", false},
                                  {"tab\there", false},
                                  {"nul" + QString(QChar(0)), false},
                                  {"\x7f", false},
                                  {QString::fromUtf8("tök"), false},
                                  {"", false}};
    for (const auto& c : cases) {
        auto storage = std::make_shared<fw::MemorySecureStorage>();
        SecureTokenStore tokens(storage);
        if (c.safe) {
            runTask(tokens.save(c.token));
        } else {
            EXPECT_THROW(runTask(tokens.save(c.token)), std::invalid_argument) << c.token.toStdString();
            EXPECT_FALSE(storage->entries.count("auth_token")) << c.token.toStdString();
        }
        // Gets the token straight from the table and not from the store, so the interceptor's own
        // check is what is tested.
        AuthInterceptor auth([&] { return std::optional<QString>(c.token); }, "https://api.kivora.test/api/v1");
        HttpRequest r;
        // The address lies under the base given to the interceptor, so a missing header comes down
        // to the token alone.
        r.url = "https://api.kivora.test/api/v1/me";
        auth.onRequest(r);
        EXPECT_EQ(r.headers.has("authorization"), c.safe) << c.token.toStdString();
    }
}

// An entry that cannot be read counts as signed out and is deleted, so the next start does not
// meet it again.
TEST(SecureTokenStoreTest, FailedReadDeletesTheEntry) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    storage->entries["auth_token"] = "corrupt";
    storage->failReads = true;
    SecureTokenStore tokens(storage);
    EXPECT_FALSE(runTask(tokens.load()).has_value());
    EXPECT_FALSE(storage->entries.count("auth_token"));
}

TEST(SecureTokenStoreTest, AFailedDeleteNeverSignsTheUserInAgain) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    auto prefs = std::make_shared<MemoryAppPrefs>();
    {
        SecureTokenStore tokens(storage);
        tokens.attachPrefs(prefs);
        runTask(tokens.save("secret"));
        // Set after the save, so that only the delete fails. The token is then gone from memory
        // but still in storage.
        storage->failDeletes = true;
        runTask(tokens.clear());  // swallowed
        EXPECT_FALSE(tokens.token().has_value());
        EXPECT_EQ(storage->entries["auth_token"], "secret");
    }
    // Next start: the marker makes the leftover token count as absent, and the delete is retried.
    storage->failDeletes = false;
    SecureTokenStore restarted(storage);
    // The marker lives in the preferences, so they must be attached before the load for it to
    // count.
    restarted.attachPrefs(prefs);
    EXPECT_FALSE(runTask(restarted.load()).has_value());
    EXPECT_FALSE(storage->entries.count("auth_token"));
    // The marker has to go once the delete succeeds, or the next load would throw away a token
    // saved later.
    EXPECT_FALSE(prefs->getBool(SecureTokenStore::kClearPendingKey).has_value());
    // A later sign-in is kept.
    runTask(restarted.save("new"));
    SecureTokenStore again(storage);
    again.attachPrefs(prefs);
    EXPECT_EQ(runTask(again.load()), QString("new"));
}

namespace {
// Counts the reads that reach the keyring.
class CountingStorage : public fw::MemorySecureStorage {
public:
    int reads = 0;
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        co_return co_await MemorySecureStorage::read(std::move(key));
    }
};
}  // namespace

// A clear whose delete succeeded leaves nothing to read, until a save of the same store may have written again.
TEST(SecureTokenStoreTest, OnlyASuccessfulClearBeforeAnySaveSparesTheRead) {
    // Each row is one order of save and clear on a store that starts with a leftover entry; reads
    // is how often the load may then go to the storage.
    struct Case {
        const char* name;
        bool saveFirst, failDelete, saveAfter;
        int reads;
        std::optional<QString> loaded;
    };
    const std::vector<Case> cases{
        {"clear", false, false, false, 0, std::nullopt},
        {"failed clear", false, true, false, 1, QString("left-over")},
        {"clear, then a save", false, false, true, 1, QString("after")},
        {"a save, then a clear", true, false, false, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        auto storage = std::make_shared<CountingStorage>();
        storage->entries["auth_token"] = "left-over";
        // No preferences are attached, so a failed clear leaves no marker behind. That is why the
        // "failed clear" row loads "left-over", where the test above gets nothing.
        SecureTokenStore tokens(storage);
        if (c.saveFirst) runTask(tokens.save("before"));
        storage->failDeletes = c.failDelete;
        runTask(tokens.clear());
        // Only the clear is meant to fail; the steps after it run on working storage.
        storage->failDeletes = false;
        if (c.saveAfter) runTask(tokens.save("after"));
        // Asked before the load, since it is what lets the load skip the storage: true for the
        // plain clear alone, which makes 0 reads.
        EXPECT_EQ(tokens.knownEmpty(), c.reads == 0) << c.name;
        EXPECT_EQ(runTask(tokens.load()), c.loaded) << c.name;
        EXPECT_EQ(storage->reads, c.reads) << c.name;
    }
}

// A load takes the read a prefetch started, unless a save or clear came after it.
TEST(SecureTokenStoreTest, ALoadTakesThePrefetchedReadUnlessTheStoreChangedSince) {
    for (bool savedBetween : {false, true}) {
        auto storage = std::make_shared<CountingStorage>();
        storage->entries["auth_token"] = "stored";
        auto tokens = std::make_shared<SecureTokenStore>(storage);
        // Starts the read without waiting for it, so the load or the save below comes after it.
        tokens->prefetch();
        if (savedBetween) runTask(tokens->save("newer"));
        EXPECT_EQ(runTask(tokens->load()), QString(savedBetween ? "newer" : "stored")) << savedBetween;
        // With a save in between, the prefetched read is out of date and the load makes its own:
        // one read plus one is 2. Otherwise the load uses the first and the count stays 1.
        EXPECT_EQ(storage->reads, savedBetween ? 2 : 1) << savedBetween;
    }
}

TEST(SecureTokenStoreTest, AFailedSaveLeavesThePreviousTokenInUse) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    SecureTokenStore tokens(storage);
    runTask(tokens.save("old"));
    storage->failWrites = true;
    storage->failKind = fw::SecureStorageError::Kind::locked;
    // Caught by hand and not with EXPECT_THROW, because the error's kind and text are checked too.
    // The text must not contain the token.
    try {
        runTask(tokens.save("new"));
        ADD_FAILURE() << "the save succeeded";
    } catch (const fw::SecureStorageError& e) {
        EXPECT_EQ(e.kind(), fw::SecureStorageError::Kind::locked);
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("new"));
    }
    // A save puts its token in use while the write is still running, so a failure has to bring the
    // previous one back.
    EXPECT_EQ(tokens.token(), QString("old"));
    EXPECT_EQ(storage->entries["auth_token"], "old");
}

TEST(SecureTokenStoreTest, ASaveThatNeverAnswersTimesOutAndItsLateWriteCountsForNothing) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    auto prefs = std::make_shared<MemoryAppPrefs>();
    SecureTokenStore tokens(storage);
    tokens.attachPrefs(prefs);
    // Has to exist before the save starts, so that the save's limit counts on it.
    fw::ManualClock clock;
    storage->holdCalls = true;
    auto saving = tokens.save("late");
    EXPECT_EQ(tokens.token(), QString("late"));  // in use while the write runs
    clock.advance(SecureTokenStore::kSaveLimit);
    EXPECT_THROW(runTask(std::move(saving)), fw::TimeoutError);
    // No token was in use before this save, so giving up leaves none.
    EXPECT_FALSE(tokens.token().has_value());
    // The held write may still land, so the marker is set now to make a later start distrust the
    // entry.
    EXPECT_EQ(prefs->getBool(SecureTokenStore::kClearPendingKey), true);

    // The keyring gets unlocked after all and the write lands: it is undone at once, and the marker stays.
    storage->holdCalls = false;
    storage->releaseHeld(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storage->entries.count("auth_token") == 0; }));
    EXPECT_FALSE(tokens.token().has_value());
    EXPECT_EQ(prefs->getBool(SecureTokenStore::kClearPendingKey), true);

    // Should the undoing fail, the next start deletes the late token instead of signing in with it.
    storage->entries["auth_token"] = "late";
    SecureTokenStore restarted(storage);
    restarted.attachPrefs(prefs);
    EXPECT_FALSE(runTask(restarted.load()).has_value());
    EXPECT_FALSE(storage->entries.count("auth_token"));
}

// The order matters: the save gives up, something newer happens, and then the old write lands on
// top of it.
TEST(SecureTokenStoreTest, AWriteThatLandsLateNeverReplacesWhatCameAfterIt) {
    // What happened after the save that gave up: a successful save of a newer token, or a sign-out.
    for (const bool newerSave : {true, false}) {
        auto storage = std::make_shared<fw::MemorySecureStorage>();
        auto prefs = std::make_shared<MemoryAppPrefs>();
        SecureTokenStore tokens(storage);
        tokens.attachPrefs(prefs);
        fw::ManualClock clock;
        storage->holdCalls = true;
        auto saving = tokens.save("late");
        clock.advance(SecureTokenStore::kSaveLimit);
        EXPECT_THROW(runTask(std::move(saving)), fw::TimeoutError);
        // Applies to calls made from here on; the first write stays held until it is released
        // below.
        storage->holdCalls = false;
        if (newerSave) runTask(tokens.save("newer"));
        else runTask(tokens.clear());

        storage->releaseHeld(true);  // the first write lands now
        testing_support::drainEvents();
        if (newerSave) {
            EXPECT_EQ(storage->entries["auth_token"], "newer");
            EXPECT_EQ(tokens.token(), QString("newer"));
            // The save that gave up had set the marker. The newer save must have lifted it, or
            // this load would return nothing.
            SecureTokenStore restarted(storage);
            restarted.attachPrefs(prefs);
            EXPECT_EQ(runTask(restarted.load()), QString("newer"));
        } else {
            EXPECT_FALSE(storage->entries.count("auth_token"));
            EXPECT_FALSE(tokens.token().has_value());
        }
    }
}

TEST(StoreProviders, MustBeOverriddenAndBootSuppliesThem) {
    // A container without overrides, where reading any of the three providers throws an error that
    // names it.
    fw::ProviderContainer empty;
    for (auto* name : {"appPrefsProvider", "tokenStoreProvider", "localDbProvider"}) {
        try {
            if (QString(name) == "appPrefsProvider") empty.read(appPrefsProvider);
            else if (QString(name) == "tokenStoreProvider") empty.read(tokenStoreProvider);
            else empty.read(localDbProvider);
            ADD_FAILURE() << name;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string(name) + " must be overridden");
        }
    }
    // Just the identity of the objects is compared below, so the database path does not have to
    // exist.
    AppBoot boot{std::make_shared<MemoryAppPrefs>(),
                 std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()),
                 LocalDb::openAt("/nonexistent/kivora.sqlite"), std::make_shared<OutboxBackground>()};
    fw::ProviderContainer root(boot.overrides());
    EXPECT_EQ(root.read(appPrefsProvider), boot.prefs);
    EXPECT_EQ(root.read(tokenStoreProvider), boot.tokens);
    EXPECT_EQ(root.read(localDbProvider), boot.db);
}
