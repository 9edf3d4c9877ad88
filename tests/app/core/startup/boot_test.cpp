#include "app/core/crash/crash_reporting.h"
#include "app/core/offline/local_db.h"
#include "app/composition/app_composition.h"
#include "app/core/startup/boot.h"
#include "app/core/startup/boot_app.h"
#include "app/core/startup/bounded.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::runTask;

namespace {

// Collects debug lines while alive.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) { lines() << msg; });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_;
};

QCoro::Task<void> sleepMs(int ms) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}

struct Fixture {
    std::shared_ptr<fw::MemorySecureStorage> secure = std::make_shared<fw::MemorySecureStorage>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    int prefsDelayMs = 0;
    bool prefsThrow = false;

    BootDeps deps() {
        BootDeps d = composedBootDeps();
        d.secureStorage = secure;
        auto prefs = this->prefs;
        int delay = prefsDelayMs;
        bool fail = prefsThrow;
        d.openPrefs = [prefs, delay, fail]() -> QCoro::Task<std::shared_ptr<AppPrefs>> {
            co_await sleepMs(delay);
            if (fail) throw std::runtime_error("store unavailable");
            co_return prefs;
        };
        QString dbPath = dir.path() + "/kivora.sqlite";
        d.openDb = [dbPath] { return LocalDb::openAt(dbPath); };
        d.limits = BootLimits{50ms, 50ms, 50ms, 50ms, 50ms, 100ms, 100ms, 100ms, 200ms};
        return d;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(Bounded, GivesTheValueOrTheFallbackAndLogsTheReason) {
    CrashReporting::resetForTests();
    LogCapture log;
    EXPECT_EQ(runTask(bounded<int>("t.ok", []() -> QCoro::Task<int> { co_return 7; }, -1, 100ms)), 7);

    EXPECT_EQ(runTask(bounded<int>("t.throw", []() -> QCoro::Task<int> {
                  throw std::runtime_error("boom");
                  co_return 0;
              }, -1, 100ms)),
              -1);
    EXPECT_EQ(runTask(bounded<int>("t.slow", []() -> QCoro::Task<int> {
                  co_await sleepMs(500);
                  co_return 1;
              }, -2, 20ms)),
              -2);
    // A throw before the work's first suspension counts the same.
    EXPECT_EQ(runTask(bounded<int>("t.sync", []() -> QCoro::Task<int> { throw UnsupportedError("no"); }, -3, 100ms)), -3);

    ASSERT_EQ(LogCapture::lines().size(), 3);
    EXPECT_EQ(LogCapture::lines()[0], "t.throw failed (std::runtime_error): boom");
    EXPECT_TRUE(LogCapture::lines()[1].startsWith("t.slow failed (timeout): ")) << LogCapture::lines()[1].toStdString();
    EXPECT_EQ(LogCapture::lines()[2], "t.sync failed (UnsupportedError): no");

    ASSERT_EQ(CrashReporting::pending().size(), 3u);
    EXPECT_EQ(CrashReporting::pending()[1].second, "t.slow");
    try {
        std::rethrow_exception(CrashReporting::pending()[1].first);
    } catch (const BoundedStepFailed& e) {
        EXPECT_STREQ(e.what(), "BoundedStepFailed(t.slow: timeout)");
    }
}

TEST(CrashReportingBuffer, KeepsTheFirstTwentyUntilReady) {
    CrashReporting::resetForTests();
    for (int i = 0; i < 25; ++i)
        CrashReporting::recordNonFatal(std::make_exception_ptr(std::runtime_error("e")), QString::number(i));
    ASSERT_EQ(CrashReporting::pending().size(), 20u);
    EXPECT_EQ(CrashReporting::pending().back().second, "19");

    QStringList sent;
    CrashReporting::setSinkForTests([&](std::exception_ptr, const QString& reason) { sent << reason; });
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
    EXPECT_EQ(boot.prefs, f.prefs);
    EXPECT_FALSE(f.secure->entries.count("auth_token"));
    EXPECT_EQ(f.prefs->getBool("installed"), true);

    f.secure->entries["auth_token"] = "signed-in";
    runTask(bootApp(f.deps()));
    EXPECT_EQ(f.secure->entries["auth_token"], "signed-in");
}

TEST(Boot, SlowClearingLeavesInstalledUnset) {
    Fixture f;
    f.secure->delayMs = 400;
    runTask(bootApp(f.deps()));
    EXPECT_FALSE(f.prefs->getBool("installed").has_value());
}

TEST(Boot, FailedDeleteStillMarksInstalled) {
    Fixture f;
    f.secure->failDeletes = true;
    runTask(bootApp(f.deps()));
    EXPECT_EQ(f.prefs->getBool("installed"), true);
}

TEST(Boot, SlowOrFailingPrefsFallBackToMemoryWithoutClearing) {
    for (bool slow : {true, false}) {
        Fixture f;
        f.secure->entries["auth_token"] = "kept";
        f.prefsDelayMs = slow ? 400 : 0;
        f.prefsThrow = !slow;
        LogCapture log;
        AppBoot boot = runTask(bootApp(f.deps()));
        EXPECT_NE(boot.prefs, f.prefs);
        EXPECT_NE(dynamic_cast<MemoryAppPrefs*>(boot.prefs.get()), nullptr);
        EXPECT_EQ(f.secure->entries["auth_token"], "kept");
        EXPECT_TRUE(LogCapture::lines().filter(slow ? "startup.prefs failed (timeout)" : "startup.prefs failed (std::runtime_error)").size() == 1)
            << LogCapture::lines().join("\n").toStdString();
    }
}

TEST(Boot, PushBackendNeverStartsOnThisBuild) {
    Fixture f;
    LogCapture log;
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
    std::optional<AppBoot> built;
    BootApp app(nullptr, []() -> QCoro::Task<AppBoot> {
        throw std::logic_error("database object");
        co_return AppBoot{};
    }, [&](const AppBoot& b) -> std::unique_ptr<RootScope> { built = b; return nullptr; }, f.deps());
    QSignalSpy ready(&app, &BootApp::readyChanged);
    ASSERT_TRUE(ready.wait(2000) || app.ready());
    ASSERT_TRUE(built.has_value());
    EXPECT_NE(dynamic_cast<MemoryAppPrefs*>(built->prefs.get()), nullptr);
    EXPECT_TRUE(built->tokens && built->db && built->background);
    EXPECT_EQ(LogCapture::lines().filter("startup.boot failed (std::logic_error): database object").size(), 1);
}

TEST(Boot, FontLicencesSkipTheMissingRabar) {
    registerFontLicenses();
    auto entries = collectLicenses();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().package, "Vazirmatn");
    EXPECT_TRUE(entries.first().text.contains("SIL OPEN FONT LICENSE"));
    for (auto& e : entries) EXPECT_NE(e.package, "Rabar");
}
