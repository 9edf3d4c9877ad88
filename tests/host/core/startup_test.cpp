/*
 * Checks the host's start and end by the order of the platform calls RunHost makes, then the
 * autostart command and the reading of the program's path. FakePlatform appends a word to calls at
 * each step, and the tests compare the whole list, so an added, missing or moved step fails. Its
 * switches choose the path taken: a second instance, a window that cannot be created, or a
 * debugger without a console.
 */
#include "host/core/startup.h"
#include "host/core/autostart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

// The flag may stand anywhere in the list, but must equal one argument exactly: other case, a
// value after it, a single dash or a leading space does not count.
TEST(HostStartup, StartupFlagIsOneWholeArgument) {
    struct Case {
        std::vector<std::string> args;
        bool flag;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"--startup"}, true},
        {{"--other", "--startup"}, true},
        {{"--Startup"}, false},
        {{"--startup=1"}, false},
        {{"-startup"}, false},
        {{" --startup"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasStartupFlag(c.args), c.flag);
}

namespace {
// The defaults describe a first instance with a parent console and a window that can be created;
// each test changes only what it is about. DebuggerAttached is not recorded, so the expected lists
// do not show when it is asked.
struct FakePlatform : HostPlatform {
    std::vector<std::string> calls;
    bool attach = true, debugger = false, owned = true, create = true;
    std::vector<std::string> args;
    bool startInTray = false;

    bool AttachParentConsole() override {
        calls.push_back("attach");
        return attach;
    }
    bool DebuggerAttached() override { return debugger; }
    void OpenDebugConsole() override { calls.push_back("console"); }
    void InitializeCom() override { calls.push_back("com"); }
    void UninitializeCom() override { calls.push_back("uncom"); }
    std::vector<std::string> CommandLine() override {
        calls.push_back("args");
        return args;
    }
    bool AcquireSingleInstanceLock() override {
        calls.push_back("lock");
        return owned;
    }
    void ReleaseSingleInstanceLock() override { calls.push_back("unlock"); }
    void SignalRunningInstance() override { calls.push_back("signal"); }
    bool CreateMainWindow(const std::vector<std::string>&, bool tray) override {
        calls.push_back("create");
        startInTray = tray;
        return create;
    }
    void DestroyMainWindow() override { calls.push_back("destroy"); }
    void RunMessageLoop() override { calls.push_back("loop"); }
};
using Calls = std::vector<std::string>;
}  // namespace

TEST(HostStartup, NormalRun) {
    FakePlatform p;
    p.args = {"--startup"};
    EXPECT_EQ(RunHost(p), 0);
    // COM is set up before the window is created and closed after the loop but before the window
    // is destroyed. The lock goes last, once the window is gone.
    EXPECT_EQ(p.calls, (Calls{"attach", "com", "args", "lock", "create", "loop", "uncom", "destroy", "unlock"}));
    EXPECT_TRUE(p.startInTray);
}

TEST(HostStartup, SecondInstanceSignalsAndExitsZero) {
    FakePlatform p;
    p.owned = false;
    EXPECT_EQ(RunHost(p), 0);
    // The release is called even though the lock was not owned, so an implementation must accept
    // that. No window was created, so there is no destroy.
    EXPECT_EQ(p.calls, (Calls{"attach", "com", "args", "lock", "signal", "uncom", "unlock"}));
}

TEST(HostStartup, WindowFailureExitsOneWithoutUninitialisingCom) {
    FakePlatform p;
    p.create = false;
    EXPECT_EQ(RunHost(p), 1);
    // The destroy call comes even after a failed create, and the list has no "uncom".
    EXPECT_EQ(p.calls, (Calls{"attach", "com", "args", "lock", "create", "destroy", "unlock"}));
}

TEST(HostStartup, DebugConsoleOnlyWithoutParentConsoleAndWithDebugger) {
    // Of the four combinations only attach false with debugger true opens a console.
    for (bool attach : {true, false}) {
        for (bool debugger : {true, false}) {
            FakePlatform p;
            p.attach = attach;
            p.debugger = debugger;
            RunHost(p);
            const bool opened = std::find(p.calls.begin(), p.calls.end(), "console") != p.calls.end();
            EXPECT_EQ(opened, !attach && debugger);
        }
    }
}

// The quotes keep a path with spaces in one piece. The stored size counts two bytes for each unit
// and for the closing null: 46 units here, so 47 * 2 = 94 bytes.
TEST(HostAutostart, CommandIsQuotedPathAndFlag) {
    const std::u16string cmd = AutostartCommand(u"C:\\Program Files\\Kivora\\kivora.exe");
    EXPECT_EQ(cmd, u"\"C:\\Program Files\\Kivora\\kivora.exe\" --startup");
    EXPECT_EQ(StoredTextBytes(cmd), (cmd.size() + 1) * 2);
}

TEST(HostAutostart, PathBufferGrowsUntilThePathFits) {
    const std::u16string longPath(700, u'p');
    std::vector<std::uint32_t> sizes;
    // Copies what fits and returns the units written, so a result equal to the buffer size can
    // mean a cut path.
    auto reader = [&](char16_t* buffer, std::uint32_t size) -> std::uint32_t {
        sizes.push_back(size);
        const std::uint32_t n = std::min<std::uint32_t>(size, longPath.size());
        std::copy_n(longPath.begin(), n, buffer);
        return n;  // a cut path reports the full buffer, as the system does
    };
    EXPECT_EQ(ReadWholePath(reader), longPath);
    // 260 and 520 come back full and are doubled; at 1040 the reader returns 700, less than the
    // size, so the path is whole.
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{260, 520, 1040}));

    // Zero means that the read failed, and gives no path rather than an empty one.
    EXPECT_EQ(ReadWholePath([](char16_t*, std::uint32_t) -> std::uint32_t { return 0; }), std::nullopt);
    // A path that never fits is not written cut.
    EXPECT_EQ(ReadWholePath([](char16_t*, std::uint32_t size) { return size; }), std::nullopt);
}
