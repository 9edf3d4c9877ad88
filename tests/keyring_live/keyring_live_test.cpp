// Runs against a real Secret Service keyring. tests/support/with_keyring.sh starts each case in its own process,
// in the environment the case's suite names: Unlocked (a private session bus with an unlocked keyring), Locked
// (the keyring daemon replaced without unlocking) and NoBus (neither a session bus nor a display).
#include "app/core/storage/token_store.h"
#include "framework/platform/secure_storage.h"
#include "framework/async/timeout.h"
#include "tests/support/run_task.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using testing_support::runTask;
using namespace std::chrono_literals;

TEST(Unlocked, KeychainWritesReadsAndRemoves) {
    fw::KeychainStorage keychain;
    EXPECT_FALSE(runTask(keychain.read("live_key")).has_value());
    runTask(keychain.write("live_key", "value-1"));
    EXPECT_EQ(runTask(keychain.read("live_key")), QString("value-1"));
    runTask(keychain.write("live_key", "value-2"));
    EXPECT_EQ(runTask(keychain.read("live_key")), QString("value-2"));
    runTask(keychain.remove("live_key"));
    EXPECT_FALSE(runTask(keychain.read("live_key")).has_value());
    runTask(keychain.remove("live_key"));  // removing what is not there is fine
}

TEST(Unlocked, TokenStoreSavesLoadsAndClears) {
    auto keychain = std::make_shared<fw::KeychainStorage>();
    SecureTokenStore tokens(keychain);
    runTask(tokens.save("live-token-abc"));
    SecureTokenStore restarted(keychain);
    EXPECT_EQ(runTask(restarted.load()), QString("live-token-abc"));
    runTask(restarted.clear());
    EXPECT_FALSE(runTask(SecureTokenStore(keychain).load()).has_value());
}

TEST(NoBus, KeychainFailsAsUnavailable) {
    fw::KeychainStorage keychain;
    QElapsedTimer timer;
    timer.start();
    try {
        runTask(keychain.write("live_key", "never-stored"));
        ADD_FAILURE() << "the write succeeded";
    } catch (const fw::SecureStorageError& e) {
        EXPECT_EQ(e.kind(), fw::SecureStorageError::Kind::unavailable) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("never-stored"));
    }
    EXPECT_LT(timer.elapsed(), 10'000);
}

TEST(Locked, TokenSaveFailsWithinItsLimit) {
    auto keychain = std::make_shared<fw::KeychainStorage>();
    SecureTokenStore tokens(keychain);
    tokens.setSaveLimitForTests(3s);
    try {
        runTask(tokens.save("locked-token"));
        ADD_FAILURE() << "the save succeeded";
    } catch (const fw::SecureStorageError& e) {
        EXPECT_EQ(e.kind(), fw::SecureStorageError::Kind::locked) << e.what();
    } catch (const fw::TimeoutError&) {
    }
    EXPECT_FALSE(tokens.token().has_value());
}
