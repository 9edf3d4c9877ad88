/*
 * Drives the start-up sequence on in-memory stores and a hand-moved clock, then checks what the
 * boot returned, what it left in the stores and what it logged. The fixture turns its fields into
 * the boot's dependencies, and a stall shared by test and step holds one step open until the clock
 * has passed its limit. Fields must be set before the dependencies are built, because these take
 * copies. The log capture and the crash buffer are static, so tests that count buffered reports
 * reset the buffer first.
 */
#include "app/core/startup/boot.h"
#include "app/composition/app_composition.h"
#include "app/core/crash/crash_reporting.h"
#include "app/core/offline/db_rows.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/session/session.h"
#include "app/core/startup/boot_app.h"
#include "app/core/startup/bounded.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::LogCapture;
using testing_support::runTask;

namespace {

// Work that is slow on the test's clock: it starts, says so, and ends only when the test lets it.
struct Stall {
    // Set before the wait, so a test can hold back the clock until the step is really running.
    bool entered = false;
    fw::Completer<bool> release;
    QCoro::Task<void> wait() {
        entered = true;
        co_await release.wait();
    }
};

// Deletes that stall while a stall is set; reads are counted.
class StallingSecureStorage : public fw::MemorySecureStorage {
public:
    std::shared_ptr<Stall> stall;
    int reads = 0;
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        co_return co_await MemorySecureStorage::read(std::move(key));
    }
    // The local copy keeps the stall alive while this call is suspended, even if the field is
    // replaced meanwhile. The entry stays in the map until the stall is released.
    QCoro::Task<void> remove(QString key) override {
        if (auto s = stall) co_await s->wait();
        co_await MemorySecureStorage::remove(std::move(key));
    }
};

// The boot runs on a manual clock with limits no step reaches unless the test moves the clock to one.
struct Fixture {
    // Nobody passes this clock to the boot: while it exists, the limits count on it.
    fw::ManualClock clock;
    std::shared_ptr<StallingSecureStorage> secure = std::make_shared<StallingSecureStorage>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<Stall> prefsStall;
    bool prefsThrow = false;

    BootDeps deps() {
        BootDeps d = composedBootDeps();
        d.secureStorage = secure;
        // Copies, so a change to the fixture after this call does not reach a boot already under
        // way.
        auto prefs = this->prefs;
        auto stall = prefsStall;
        bool fail = prefsThrow;
        d.openPrefs = [prefs, stall, fail]() -> QCoro::Task<std::shared_ptr<AppPrefs>> {
            if (stall) co_await stall->wait();
            if (fail) throw std::runtime_error("store unavailable");
            co_return prefs;
        };
        // Every boot of one fixture opens the same file, so rows written before a boot are there
        // for it.
        QString dbPath = dir.path() + "/kivora.sqlite";
        d.openDb = [dbPath] { return LocalDb::openAt(dbPath); };
        // The values go by position. Moving the clock by kLimit reaches the sixth to eighth limits
        // and leaves the one-hour ones far away, so just the stalled step can time out.
        d.limits = BootLimits{1h, 1h, 1h, 1h, 1h, kLimit, kLimit, kLimit, 1h};
        return d;
    }
    // Runs the boot until the stall is entered, passes the stalled step's limit, then lets the stall end.
    AppBoot bootPastLimit(const std::shared_ptr<Stall>& stall) {
        // The task runs up to its first suspension without being awaited, which leaves the test
        // free to move the clock under it.
        auto boot = bootApp(deps());
        // Not an ASSERT, since those return without a value and this method has to return the
        // boot.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stall->entered; }));
        clock.advance(kLimit);
        AppBoot booted = runTask(std::move(boot));
        // Released after the boot has finished, so the result cannot owe anything to the late
        // work. Draining then lets that work end, and callers see whatever it still changed.
        stall->release.complete(true);
        drainEvents();
        return booted;
    }
    static constexpr std::chrono::milliseconds kLimit{100};
    QTemporaryDir dir;
};

}  // namespace

TEST(Bounded, GivesTheValueOrTheFallbackAndLogsTheReason) {
    CrashReporting::resetForTests();
    LogCapture log;
    // Each failing case has its own fallback, -1, -2 or -3, so a mixed-up result shows.
    EXPECT_EQ(runTask(bounded<int>(
                  "t.ok", []() -> QCoro::Task<int> { co_return 7; }, -1, 100ms)),
              7);

    EXPECT_EQ(runTask(bounded<int>(
                  "t.throw",
                  []() -> QCoro::Task<int> {
                      throw std::runtime_error("boom");
                      // Never reached, but this keyword makes the lambda a coroutine, so the throw
                      // ends up inside the task. The t.sync lambda has none and throws straight
                      // out of the call, before there is a task.
                      co_return 0;
                  },
                  -1, 100ms)),
              -1);
    {
        fw::ManualClock clock;
        fw::Completer<int> never;
        // The limit counts on the app clock: an hour passes at once.
        auto slow = bounded<int>(
            "t.slow", [never]() -> QCoro::Task<int> { co_return co_await never.wait(); }, -2, 1h);
        // One millisecond short of the limit the task must still be pending; the next millisecond
        // ends it.
        clock.advance(1h - 1ms);
        drainEvents();
        EXPECT_FALSE(slow.isReady());
        clock.advance(1ms);
        EXPECT_EQ(runTask(std::move(slow)), -2);
        // The abandoned work still holds its frame; let it end so nothing outlives the test.
        never.complete(0);
        drainEvents();
    }
    // A throw before the work's first suspension counts the same.
    EXPECT_EQ(runTask(bounded<int>(
                  "t.sync", []() -> QCoro::Task<int> { throw UnsupportedError("no"); }, -3, 100ms)),
              -3);

    // Four calls give three lines, because the one that succeeded logs nothing.
    ASSERT_EQ(LogCapture::lines().size(), 3);
    EXPECT_EQ(LogCapture::lines()[0], "t.throw failed (std::runtime_error): boom");
    EXPECT_TRUE(LogCapture::lines()[1].startsWith("t.slow failed (timeout): ")) << LogCapture::lines()[1].toStdString();
    EXPECT_EQ(LogCapture::lines()[2], "t.sync failed (UnsupportedError): no");

    ASSERT_EQ(CrashReporting::pending().size(), 3u);
    EXPECT_EQ(CrashReporting::pending()[1].second, "t.slow");
    // An exception_ptr shows its type only when rethrown. A timeout has no exception from the work
    // itself, so the report carries one that names the step.
    try {
        std::rethrow_exception(CrashReporting::pending()[1].first);
    } catch (const BoundedStepFailed& e) { EXPECT_STREQ(e.what(), "BoundedStepFailed(t.slow: timeout)"); }
}

TEST(CrashReportingBuffer, KeepsTheFirstTwentyUntilReady) {
    CrashReporting::resetForTests();
    // Reasons run from "0" to "24". The buffer stops at 20, so "19" is the last one kept and "20"
    // to "24" are dropped.
    for (int i = 0; i < 25; ++i)
        CrashReporting::recordNonFatal(std::make_exception_ptr(std::runtime_error("e")), QString::number(i));
    ASSERT_EQ(CrashReporting::pending().size(), 20u);
    EXPECT_EQ(CrashReporting::pending().back().second, "19");

    QStringList sent;
    // The sink writes to a local list by reference, so nothing may be reported through it once
    // this test returns.
    CrashReporting::setSinkForTests([&](std::exception_ptr, const QString& reason) { sent << reason; });
    // Becoming ready hands the buffered reports to the sink, oldest first, and empties the buffer.
    runTask(CrashReporting::init());
    EXPECT_EQ(sent.size(), 20);
    EXPECT_EQ(sent.first(), "0");
    EXPECT_TRUE(CrashReporting::pending().empty());
    CrashReporting::resetForTests();
}

TEST(Boot, FreshInstallClearsALeftoverTokenOnce) {
    Fixture f;
    f.secure->entries["auth_token"] = "left-over";
    AppBoot boot = runTask(bootApp(f.deps()));
    // The same object, so the boot did not fall back to other preferences and the flag below was
    // written to the store that the second boot reads.
    EXPECT_EQ(boot.prefs, f.prefs);
    EXPECT_FALSE(f.secure->entries.count("auth_token"));
    EXPECT_EQ(f.prefs->getBool("installed"), true);

    // The second boot finds "installed" set and must leave this token alone; clearing at every
    // start would sign the user out each time.
    f.secure->entries["auth_token"] = "signed-in";
    runTask(bootApp(f.deps()));
    EXPECT_EQ(f.secure->entries["auth_token"], "signed-in");
}

// The session's restore reads no token when this start's fresh-install clear deleted it, and ends as it would
// after reading: signed out.
TEST(Boot, TheRestoreReadsTheTokenUnlessThisStartClearedIt) {
    struct Case {
        const char* name;
        bool installed, prefsFail;
        int reads;
    };
    const std::vector<Case> cases{
        {"fresh install", false, false, 0},
        {"installed before", true, false, 1},
        {"no preferences, so no clear", false, true, 1},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Stands for an earlier start that already marked the installation.
        if (c.installed) runTask(f.prefs->setBool("installed", true));
        // A token an earlier installation left, which only the fresh-install clear removes.
        if (!c.installed && !c.prefsFail) f.secure->entries["auth_token"] = "left-over";
        f.prefsThrow = c.prefsFail;
        AppBoot boot = runTask(bootApp(f.deps()));
        fw::ProviderContainer root(rootScopeOverrides(boot, composeAppRegistry()));
        root.read(sessionProvider);
        // The restore runs asynchronously, so the state is polled until it leaves
        // SessionRestoring.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !std::holds_alternative<SessionRestoring>(root.read(sessionProvider));
        })) << c.name;
        EXPECT_TRUE(std::holds_alternative<SignedOut>(root.read(sessionProvider))) << c.name;
        // The count covers the boot and the restore together, so 1 also means that the token is
        // not read twice.
        EXPECT_EQ(f.secure->reads, c.reads) << c.name;
        EXPECT_FALSE(f.secure->entries.count("auth_token")) << c.name;
    }
}

// Pruning old snapshots is left to the root app's first screen: the boot itself keeps them.
TEST(Boot, OldSnapshotsArePrunedOnlyByTheHousekeepingItLeaves) {
    Fixture f;
    {
        // Opened in its own scope, so this handle is dropped before the boot opens the same file.
        auto db = LocalDb::openAt(f.dir.path() + "/kivora.sqlite");
        const SnapshotRowsCompanion row{1, QStringLiteral("dashboard"), QStringLiteral("{}"),
                                        fw::Instant::systemNow() - std::chrono::hours(24 * 31)};
        // The upsert has no result of its own, so 0 fills the value that run needs. The list names
        // the table that the write touches.
        runTask(db->run<int>(
            [row](SqlConnection& c) {
                row.upsert(c);
                return 0;
            },
            {LocalDb::kSnapshotRows}));
    }
    AppBoot boot = runTask(bootApp(f.deps()));
    // Gives any pruning the boot might have queued a chance to run, so that finding the row
    // afterwards means something.
    drainEvents();
    SnapshotStore store(boot.db);
    EXPECT_TRUE(runTask(store.load(1, QStringLiteral("dashboard"))));
    ASSERT_TRUE(boot.housekeeping);
    boot.housekeeping();
    // Housekeeping is started without a task to await, so the row is loaded again and again until
    // it is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runTask(store.load(1, QStringLiteral("dashboard"))); }));
}

// The delete does finish once the stall is released, yet the flag stays unset. The next start then
// counts as a fresh install and clears again.
TEST(Boot, SlowClearingLeavesInstalledUnset) {
    Fixture f;
    f.secure->stall = std::make_shared<Stall>();
    f.bootPastLimit(f.secure->stall);
    EXPECT_FALSE(f.prefs->getBool("installed").has_value());
}

// Unlike a delete that runs out of time, one that answers with an error still sets the flag, so
// later starts do not repeat the clear.
TEST(Boot, FailedDeleteStillMarksInstalled) {
    Fixture f;
    f.secure->failDeletes = true;
    runTask(bootApp(f.deps()));
    EXPECT_EQ(f.prefs->getBool("installed"), true);
}

// Without the stored preferences the boot cannot tell a fresh install from an old one, so it must
// not delete the token. In the slow round the real store opens after the limit, and the boot still
// keeps its memory store.
TEST(Boot, SlowOrFailingPrefsFallBackToMemoryWithoutClearing) {
    for (bool slow : {true, false}) {
        Fixture f;
        f.secure->entries["auth_token"] = "kept";
        if (slow) f.prefsStall = std::make_shared<Stall>();
        f.prefsThrow = !slow;
        LogCapture log;
        AppBoot boot = slow ? f.bootPastLimit(f.prefsStall) : runTask(bootApp(f.deps()));
        EXPECT_NE(boot.prefs, f.prefs);
        EXPECT_NE(dynamic_cast<MemoryAppPrefs*>(boot.prefs.get()), nullptr);
        EXPECT_EQ(f.secure->entries["auth_token"], "kept");
        EXPECT_TRUE(LogCapture::lines()
                        .filter(slow ? "startup.prefs failed (timeout)" : "startup.prefs failed (std::runtime_error)")
                        .size() == 1)
            << LogCapture::lines().join("\n").toStdString();
    }
}

TEST(Boot, PushBackendNeverStartsOnThisBuild) {
    Fixture f;
    LogCapture log;
    // Reports and readiness are static, so traces of earlier tests are dropped before this boot.
    CrashReporting::resetForTests();
    AppBoot boot = runTask(bootApp(f.deps()));
    EXPECT_FALSE(pushReady);
    EXPECT_FALSE(CrashReporting::ready());
    // The expected refusal is one plain line, not a failure.
    EXPECT_EQ(LogCapture::lines().filter("startup.firebase").size(), 1) << LogCapture::lines().join("\n").toStdString();
    EXPECT_TRUE(LogCapture::lines().filter("failed").isEmpty()) << LogCapture::lines().join("\n").toStdString();
    EXPECT_TRUE(LogCapture::lines().filter("startup.crashlytics").isEmpty());
    EXPECT_EQ(startupVersion, QString("1.0.0"));
    EXPECT_TRUE(boot.tokens && boot.db && boot.background);
}

TEST(Boot, AFailingBootUsesTheFallbackBoot) {
    Fixture f;
    LogCapture log;
    // Declared before the app, so it outlives the callback that writes to it.
    std::optional<AppBoot> built;
    BootApp app(
        nullptr,
        []() -> QCoro::Task<AppBoot> {
            throw std::logic_error("database object");
            co_return AppBoot{};
        },
        [&](const AppBoot& b) -> std::unique_ptr<RootScope> {
            built = b;
            return nullptr;
        },
        f.deps());
    // The spy is attached after the constructor, which may already have signalled. In that case
    // the wait runs its full 2000 ms and app.ready() decides.
    QSignalSpy ready(&app, &BootApp::readyChanged);
    ASSERT_TRUE(ready.wait(2000) || app.ready());
    ASSERT_TRUE(built.has_value());
    // Memory preferences although the fixture's own would open: this boot comes from the fallback,
    // not from the given dependencies.
    EXPECT_NE(dynamic_cast<MemoryAppPrefs*>(built->prefs.get()), nullptr);
    EXPECT_TRUE(built->tokens && built->db && built->background);
    EXPECT_EQ(LogCapture::lines().filter("startup.boot failed (std::logic_error): database object").size(), 1);
}

TEST(Boot, FontLicencesSkipTheMissingRabar) {
    // Must come before collecting, which returns what has been registered by then.
    registerFontLicenses();
    auto entries = collectLicenses();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().package, "Vazirmatn");
    EXPECT_TRUE(entries.first().text.contains("SIL OPEN FONT LICENSE"));
    for (auto& e : entries) EXPECT_NE(e.package, "Rabar");
}
