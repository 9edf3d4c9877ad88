/*
 * Covers the app lock from the bottom up: the PBKDF2 derivation and the PIN record built on it,
 * the store that keeps that record as JSON in secure storage, and the rules for timeouts and
 * waits. The store tests put text straight into an in-memory storage, read it through the store
 * and compare the data or the error, with runTask driving each asynchronous call to its end. Some
 * state is shared by the whole process: the iteration count for new records, the TZ variable and
 * the display digits. Code that changes one of them sets it again afterwards, so that later tests
 * do not inherit it.
 */
#include "app/core/l10n/numerals.h"
#include "app/features/security/data/app_lock_store.h"
#include "app/features/security/domain/lock_policy.h"
#include "app/features/security/domain/pin_hash.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace std::chrono_literals;
using testing_support::runTask;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Changes the static count for one scope. The member initializer saves the old value before the
// constructor body overwrites it, and the destructor restores it even when a failed ASSERT leaves
// the test early.
struct LowIterations {
    int saved = PinRecord::iterationsForNew;
    explicit LowIterations(int n) { PinRecord::iterationsForNew = n; }
    ~LowIterations() { PinRecord::iterationsForNew = saved; }
};

// A record that matches the PIN "1234". Its exact spelling matters: withIterations replaces the
// text "iterations":1000 in it, the write test compares the stored entry with it character by
// character, and the secrecy checks look for the first letters of its salt and hash.
const char* kPin =
    R"({"salt":"MDEyMzQ1Njc4OWFiY2RlZg==","hash":"lthrw4diKhMqjsP6Pb8Ut8JakDM53i2wZ0MKCGR8gn4=","iterations":1000})";

}  // namespace

TEST(PinHashTest, Pbkdf2MatchesThePublishedVectorsAndTakesU1AloneAtOneOrLess) {
    struct Case {
        QByteArray password, salt;
        int iterations;
        QByteArray expected;
    };
    // PBKDF2-HMAC-SHA-256 test vectors (RFC 7914 section 11), first block.
    const std::vector<Case> cases{
        {"passwd", "salt", 1, hex("55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5")},
        {"Password", "NaCl", 80000, hex("4ddc1f9a8753e5b38e315758593ec76038f07aaabca1c6f932638d0b67bc52f2")},
    };
    for (const auto& c : cases) EXPECT_EQ(pbkdf2(c.password, c.salt, c.iterations).toHex(), c.expected.toHex());

    // PBKDF2 starts from HMAC(password, salt + block number), the number being four big-endian
    // bytes. The explicit length 4 is needed because a plain C string would end at the first zero
    // byte and leave the block number out.
    const QByteArray u1 = QMessageAuthenticationCode::hash(QByteArray("salt") + QByteArray("\0\0\0\1", 4), "passwd",
                                                           QCryptographicHash::Sha256);
    // With one iteration nothing is XORed onto U1, so it is the whole result. Counts of 0 and -3
    // must give the same bytes instead of failing.
    for (int iterations : {1, 0, -3}) EXPECT_EQ(pbkdf2("passwd", "salt", iterations), u1) << iterations;
    // A key longer than the 64-byte block is hashed first, as HMAC prescribes.
    const QByteArray longKey(100, 'k');
    EXPECT_EQ(pbkdf2(longKey, "salt", 1),
              pbkdf2(QCryptographicHash::hash(longKey, QCryptographicHash::Sha256), "salt", 1));
}

TEST(PinHashTest, RecordsOfOnePinDifferAndEachMatchesWithItsOwnCount) {
    // Creating a record and checking a PIN each run the full derivation, so the count decides how
    // long this test takes.
    LowIterations low(PinRecord::kMinIterations);
    const PinRecord a = PinRecord::create("2580");
    const PinRecord b = PinRecord::create("2580");
    EXPECT_EQ(a.salt.size(), 16);
    EXPECT_EQ(a.hash.size(), 32);
    EXPECT_EQ(a.iterations, PinRecord::kMinIterations);
    // The PIN and the count are equal, so the different hashes come from the salts alone.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(a.matches("2580"));
    EXPECT_TRUE(b.matches("2580"));
    EXPECT_FALSE(a.matches("2581"));
    EXPECT_FALSE(a.matches("25800"));

    // A stored record keeps its own count: 1000 here, whatever new records use.
    const PinRecord stored = PinRecord::fromJson(nlohmann::ordered_json::parse(kPin));
    EXPECT_EQ(stored.iterations, 1000);
    EXPECT_TRUE(stored.matches("1234"));
    // Built directly because the store refuses so low a count on reading. The range belongs to
    // reading; matches simply derives with the count it finds.
    PinRecord single{"salt", pbkdf2("1234", "salt", 1), 1};
    EXPECT_TRUE(single.matches("1234"));

    // The comparison must cover the length too: neither a 31-byte prefix of the right hash nor the
    // right hash with a zero byte behind it may match.
    PinRecord shorter = a;
    shorter.hash.chop(1);
    EXPECT_FALSE(shorter.matches("2580"));
    PinRecord longer = a;
    longer.hash.append('\0');
    EXPECT_FALSE(longer.matches("2580"));
    EXPECT_EQ(PinRecord::fromJson(a.toJson()), a);
}

// The fixture and the store share one storage object, so a test can plant entries or switch on
// failures behind the store's back and look at what was left there.
class LockStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine's zone for texts without an offset: three hours east of UTC.
        previousTz_ = qgetenv("TZ");
        // POSIX writes the offset as what must be added to local time to reach UTC, so -3 means
        // three hours ahead. The C library takes the new value over at tzset.
        qputenv("TZ", "<+03>-3");
        tzset();
    }
    void TearDown() override {
        // qgetenv returns an empty array both for an unset and for an empty variable, so either
        // way the variable is removed.
        if (previousTz_.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", previousTz_);
        tzset();
    }
    // Goes round write, so that texts the store would not produce itself can reach read.
    std::optional<AppLockData> readText(const QString& text) {
        storage->entries[SecureAppLockStore::kKey] = text;
        return runTask(store.read());
    }
    // The members are pasted directly behind the pin object, so they must be empty or begin with a
    // comma. The two-argument arg fills both places in one pass and does not search the inserted
    // text for markers.
    QString record(const QString& members) const {
        return QStringLiteral(R"({"pin":%1%2})").arg(QString::fromUtf8(kPin), members);
    }
    // Takes the count as text, so that numbers too large for an int can be stored as well.
    static QString withIterations(const QString& count) {
        return QString::fromUtf8(kPin)
            .replace(QStringLiteral("\"iterations\":1000"), QStringLiteral("\"iterations\":") + count)
            .prepend(QStringLiteral(R"({"pin":)"))
            .append(u'}');
    }

    std::shared_ptr<fw::MemorySecureStorage> storage = std::make_shared<fw::MemorySecureStorage>();
    // Must stay below storage: members are initialized in the order of their declaration, and the
    // store is built from that pointer.
    SecureAppLockStore store{storage};
    QByteArray previousTz_;
};

TEST_F(LockStoreTest, AbsentMembersTakeTheirDefaults) {
    const auto data = readText(record(""));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->pinLength, 4);
    EXPECT_FALSE(data->biometric);
    EXPECT_EQ(data->failures, 0);
    EXPECT_FALSE(data->waitUntil);
    // An explicit null counts as an absent member. The store itself writes wait_until as null when
    // there is no wait.
    EXPECT_EQ(readText(record(R"(,"pin_length":null,"biometric":null,"failures":null,"wait_until":null)")), data);
    const auto full = readText(record(R"(,"pin_length":6,"biometric":true,"failures":7)"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->pinLength, 6);
    EXPECT_TRUE(full->biometric);
    EXPECT_EQ(full->failures, 7);
}

TEST_F(LockStoreTest, AnUnusableEntryIsKeptAndReadsAsUnreadableWithoutItsSecrets) {
    // Each text is paired with the words its error must contain: the path of the member, then what
    // is wrong with it. Types are strict, so "3" and 4.0 are not converted to integers. Among the
    // dates, 9999-12-31T23:59:59-01:00 is 00:59:59 on the first day of year 10000 in UTC, one
    // digit too many.
    const std::vector<std::pair<QString, QString>> cases{
        {R"({"pin_length":4})", "pin: missing"},
        {R"({"pin":"1234"})", "pin: expected an object"},
        {record(R"(,"failures":"3")"), "failures: expected an integer"},
        {record(R"(,"pin_length":4.0)"), "pin_length: expected an integer"},
        {record(R"(,"biometric":"true")"), "biometric: expected a bool"},
        {record(R"(,"wait_until":"tomorrow")"), "wait_until: not a date-time"},
        {record(R"(,"wait_until":12)"), "wait_until: expected a text"},
        {R"({"pin":{"salt":"MDEy*zQ1==","hash":"lthrw4diKhMqjsP6Pb8Ut8JakDM53i2wZ0MKCGR8gn4=","iterations":1000}})",
         "pin.salt: not Base64"},
        {R"({"pin":{"salt":"MDEyMzQ1Njc4OWFiY2RlZg==","hash":"lthrw4diKhMqjsP6Pb8Ut8JakDM53i2wZ0MKCGR8gn4=","iterations":1000.0}})",
         "pin.iterations: expected an integer"},
        {R"({"pin":{"salt":"MDEyMzQ1Njc4OWFiY2RlZg==","iterations":1000}})", "pin.hash: missing"},
        {R"({"pin": )", "not JSON"},
        {R"([1,2])", "not an object"},
        // Every check derives with the stored count, so a huge one would never answer.
        {withIterations("999"), "pin.iterations: out of range"},
        {withIterations("0"), "pin.iterations: out of range"},
        {withIterations("-1000"), "pin.iterations: out of range"},
        {withIterations("10000001"), "pin.iterations: out of range"},
        {withIterations("2147483647"), "pin.iterations: out of range"},
        {withIterations("18446744073709551615"), "pin.iterations: out of range"},
        // A time ends at the end of its text, a newline included.
        {record(R"(,"wait_until":"2030-01-01T13:00:00\n")"), "wait_until: not a date-time"},
        {record(R"(,"wait_until":"2030-01-01T10:00:00Z\n")"), "wait_until: not a date-time"},
        {record(R"(,"wait_until":"2030-01-01T13:00:00.5\n")"), "wait_until: not a date-time"},
        // Instants whose UTC year has no four digits would be written back unreadable.
        {record(R"(,"wait_until":"9999-12-31T23:59:59-01:00")"), "wait_until: not a date-time"},
        {record(R"(,"wait_until":"0000-12-31T23:59:59Z")"), "wait_until: not a date-time"},
    };
    for (const auto& [text, problem] : cases) {
        // A new capture for each text, so a line logged for an earlier case cannot satisfy this
        // one.
        testing_support::LogCapture log;
        try {
            readText(text);
            ADD_FAILURE() << "read as usable: " << text.toStdString();
        } catch (const UnreadableLockRecord& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(problem)) << e.what();
            // These letters begin the salt in the cases that carry one, so finding them would mean
            // that the record's content had leaked into the message.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("MDEy")) << e.what();
        }
        // Kept: a damaged record must not turn the lock off.
        EXPECT_EQ(storage->entries[SecureAppLockStore::kKey], text) << text.toStdString();
        const QString lines = log.lines().join('\n');
        EXPECT_TRUE(lines.contains(problem)) << lines.toStdString();
        EXPECT_FALSE(lines.contains("MDEy")) << lines.toStdString();
        EXPECT_FALSE(lines.contains("lthr")) << lines.toStdString();
    }

    // A storage that fails on read is no proof that no lock was set.
    storage->entries[SecureAppLockStore::kKey] = record("");
    // The entry itself is valid here, so the exception can only come from the failing read.
    storage->failReads = true;
    EXPECT_THROW(runTask(store.read()), UnreadableLockRecord);
    storage->failReads = false;
    EXPECT_TRUE(storage->entries.count(SecureAppLockStore::kKey));
}

TEST_F(LockStoreTest, StoredCountsAtTheBoundsAreRead) {
    // Both bounds are inclusive.
    for (int iterations : {PinRecord::kMinIterations, 30000, PinRecord::kMaxIterations}) {
        const auto data = readText(withIterations(QString::number(iterations)));
        ASSERT_TRUE(data) << iterations;
        EXPECT_EQ(data->pin.iterations, iterations);
    }
}

TEST_F(LockStoreTest, WaitTimesRoundTripInUtc) {
    const fw::Instant tenUtc = fw::Instant::fromMillis(1893492000000);  // 2030-01-01T10:00:00Z
    struct Case {
        QString stored;
        fw::Instant expected;
        QString written;
    };
    // An offset is subtracted to reach UTC: 12:00+02:00 becomes 10:00Z. On writing, the fraction
    // has three digits, or six when there are microseconds below the millisecond: 250 ms gives
    // .250, 123 us gives .000123. The last two rows are the ends of the four-digit years.
    const std::vector<Case> cases{
        {"2030-01-01T10:00:00.000Z", tenUtc, "2030-01-01T10:00:00.000Z"},
        {"2030-01-01T10:00:00Z", tenUtc, "2030-01-01T10:00:00.000Z"},
        {"2030-01-01T12:00:00+02:00", tenUtc, "2030-01-01T10:00:00.000Z"},
        {"2030-01-01T13:00:00", tenUtc, "2030-01-01T10:00:00.000Z"},  // local time, three hours east
        {"2030-01-01T10:00:00.250Z", tenUtc + 250ms, "2030-01-01T10:00:00.250Z"},
        {"2030-01-01T10:00:00.000123Z", tenUtc + 123us, "2030-01-01T10:00:00.000123Z"},
        {"9999-12-31T23:59:59.999999Z", fw::Instant::fromMicros(253402300799999999), "9999-12-31T23:59:59.999999Z"},
        {"0001-01-01T00:00:00Z", fw::Instant::fromMicros(-62135596800000000), "0001-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        const auto data = readText(record(QStringLiteral(R"(,"wait_until":"%1")").arg(c.stored)));
        ASSERT_TRUE(data) << c.stored.toStdString();
        EXPECT_EQ(data->waitUntil, c.expected) << c.stored.toStdString();
        runTask(store.write(*data));
        const auto written = nlohmann::ordered_json::parse(storage->entries[SecureAppLockStore::kKey].toStdString());
        EXPECT_EQ(QString::fromStdString(written["wait_until"].get<std::string>()), c.written);
    }
}

TEST_F(LockStoreTest, WritesCompactJsonInKeyOrderAndAFailedClearReachesTheCaller) {
    AppLockData data{PinRecord::fromJson(nlohmann::ordered_json::parse(kPin)), 5, true, 2, std::nullopt};
    runTask(store.write(data));
    // Compared as text and not as parsed JSON, because parsing would hide a changed spacing.
    EXPECT_EQ(storage->entries[SecureAppLockStore::kKey],
              record(R"(,"pin_length":5,"biometric":true,"failures":2,"wait_until":null)"));
    EXPECT_EQ(runTask(store.read()), data);

    runTask(store.clear());
    EXPECT_FALSE(storage->entries.count(SecureAppLockStore::kKey));
    runTask(store.clear());  // nothing to remove
    storage->failDeletes = true;
    storage->entries[SecureAppLockStore::kKey] = "x";
    EXPECT_THROW(runTask(store.clear()), fw::SecureStorageError);  // the lock that asked is still on
    EXPECT_TRUE(storage->entries.count(SecureAppLockStore::kKey));

    storage->failWrites = true;
    // A failed write must reach the caller as well, who would otherwise believe that the lock was
    // stored.
    EXPECT_THROW(runTask(store.write(data)), fw::SecureStorageError);
}

TEST(LockPolicyTest, TimeoutsWaitsAndWaitTexts) {
    // Codes are compared with their case. An unknown, empty or missing code falls back to one
    // minute, not to the longest timeout.
    const std::vector<std::pair<std::optional<QString>, LockTimeout>> codes{{"immediately", LockTimeout::immediately},
                                                                            {"oneMinute", LockTimeout::oneMinute},
                                                                            {"fiveMinutes", LockTimeout::fiveMinutes},
                                                                            {"FiveMinutes", LockTimeout::oneMinute},
                                                                            {"", LockTimeout::oneMinute},
                                                                            {std::nullopt, LockTimeout::oneMinute}};
    for (const auto& [code, expected] : codes) EXPECT_EQ(LockTimeout::fromCode(code), expected);

    // Four failures cost nothing, the fifth brings 30 seconds, and from the eighth on the wait
    // stays at 900 seconds.
    const std::vector<std::pair<int, std::optional<std::chrono::seconds>>> ladder{
        {0, std::nullopt}, {4, std::nullopt}, {5, 30s}, {6, 60s}, {7, 300s}, {8, 900s}, {9, 900s}, {40, 900s}};
    for (const auto& [failures, wait] : ladder) EXPECT_EQ(waitAfter(failures), wait) << failures;

    const fw::Instant away = fw::Instant::fromMillis(1767225600000);
    struct Case {
        std::optional<fw::Instant> background;
        std::chrono::microseconds gone;
        LockTimeout timeout;
        bool locks;
    };
    // The app locks once the time away reaches the timeout: 60 s locks, one microsecond less does
    // not. Without a recorded background time it stays open, even with the immediate timeout.
    const std::vector<Case> cases{
        {std::nullopt, 3600s, LockTimeout::immediately, false},
        {away, 0us, LockTimeout::immediately, true},
        {away, 59s, LockTimeout::oneMinute, false},
        {away, 60s - 1us, LockTimeout::oneMinute, false},
        {away, 60s, LockTimeout::oneMinute, true},
        {away, 300s - 1us, LockTimeout::fiveMinutes, false},
        {away, 300s, LockTimeout::fiveMinutes, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locksOnResume(away + c.gone, c.background, c.timeout), c.locks) << c.gone.count();

    // Part seconds are cut off, not rounded, so 29.9 s shows 0:29, and a wait already over shows
    // 0:00.
    const std::vector<std::pair<std::chrono::microseconds, QString>> texts{
        {30s, "0:30"}, {29900ms, "0:29"}, {900s, "15:00"}, {61s, "1:01"}, {-5s, "0:00"}, {0s, "0:00"}};
    for (const auto& [d, text] : texts) EXPECT_EQ(waitText(d), text);
    // Global state without a guard. The check below is an EXPECT, so a mismatch still reaches the
    // line that sets western digits again.
    DisplayDigits::current = Numerals::eastern;
    EXPECT_EQ(waitText(30s), QString::fromUtf8("٠:٣٠"));
    DisplayDigits::current = Numerals::western;
}
