// The Win32 calls for a main window that a toolkit owns: its placement and icons, the host's share of its
// messages, and start-up with the single-instance lock.
#include "host/win32/win32_host.h"
#include "tests/host/win32/run_self.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;
using namespace host::win32;

namespace {

struct Recorder {
    int shows = 0;
    std::vector<int> commands;
    HostMessageHandlers handlers() {
        return {[this] { ++shows; }, [this](int c) { commands.push_back(c); }};
    }
};

// Takes the messages off the queue and offers each to the host first, as the toolkit's dispatcher does.
void PumpThroughFilter(HWND window, Recorder& recorder, int rounds) {
    const HostMessageHandlers handlers = recorder.handlers();
    for (int i = 0; i < rounds && recorder.shows == 0; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            LRESULT result = 0;
            if (FilterHostMessage(window, msg, nullptr, nullptr, handlers, &result)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(20);
    }
}

struct FakeShell : TrayShell {
    bool Add(const std::u16string&) override { return true; }
    void Modify(const std::u16string&) override {}
    void Delete() override {}
    void Balloon(const std::u16string&, const std::u16string&) override {}
};

struct FakeMenu : TrayMenu {
    std::optional<int> choice;
    std::u16string open, quit;
    std::optional<int> Track(const std::u16string& o, const std::u16string& q) override {
        open = o, quit = q;
        return choice;
    }
};

}  // namespace

TEST(Win32ToolkitWindow, HiddenPlacementSavedValuesAndIcons) {
    Win32Window window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    const HWND w = window.handle();

    ASSERT_TRUE(SetHiddenPlacement(w, {60, 50, 1160, 770}));
    EXPECT_FALSE(IsWindowVisible(w));  // the toolkit shows it
    EXPECT_EQ(CurrentPlacementValues(w), (PlacementValues{60, 50, 1100, 720, 0}));

    // Hidden after being maximised, as the window is when quitting from the tray: still saved as maximised, with
    // the normal rectangle kept.
    ShowWindow(w, SW_SHOWMAXIMIZED);
    ShowWindow(w, SW_HIDE);
    EXPECT_EQ(CurrentPlacementValues(w), (PlacementValues{60, 50, 1100, 720, 1}));

    const wchar_t* key = L"Software\\Brantol\\KivoraTest";
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
    WritePlacementValues({-8, -8, 1100, 720, 1}, key);
    EXPECT_EQ(LoadWindowPlacement(key), (WindowPlacement{true, true, {-8, -8, 1092, 712}}));  // negative left/top
    RegDeleteTreeW(HKEY_CURRENT_USER, key);

    EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_BIG, 0), 0);
    SetWindowIcons(w);
    EXPECT_NE(SendMessageW(w, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(w, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Win32HostMessages, WhatTheHostTakesFromTheToolkitsMessages) {
    Win32Window window, other;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    ASSERT_TRUE(other.Create(L"Other", POINT{10, 10}, SIZE{1280, 820}));
    const HWND w = window.handle();
    FakeShell shell;
    TrayIconModel tray(shell);
    tray.SetLabels(u"Kivora", u"Open Kivora", u"Quit Kivora");
    FakeMenu menu;

    struct Case {
        const char* name;
        HWND target;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::optional<int> menuChoice;
        bool handled;
        int shows;
        std::vector<int> commands;
    };
    const UINT show = ShowWindowMessage();
    // The system fills the size limits before it asks; the host answers with the outer window's minimum tracking
    // size and leaves the rest as it was.
    MINMAXINFO minMax{};
    minMax.ptMaxTrackSize = POINT{5000, 4000};
    MINMAXINFO expected = minMax;
    EnforceMinimumSize(w, &expected);
    ASSERT_GT(expected.ptMinTrackSize.x, 0);
    const auto immersive = reinterpret_cast<LPARAM>(L"ImmersiveColorSet");
    const auto policy = reinterpret_cast<LPARAM>(L"Policy");
    const std::vector<Case> cases = {
        {"show request", w, show, 0, 0, {}, true, 1, {}},
        {"show request to another window", other.handle(), show, 0, 0, {}, false, 0, {}},
        {"left click", w, kTrayCallbackMessage, 1, WM_LBUTTONUP, {}, true, 0, {kTrayOpen}},
        {"balloon click", w, kTrayCallbackMessage, 1, NIN_BALLOONUSERCLICK, {}, true, 0, {kTrayOpen}},
        {"another icon id", w, kTrayCallbackMessage, 2, WM_LBUTTONUP, {}, true, 0, {}},
        {"mouse move", w, kTrayCallbackMessage, 1, WM_MOUSEMOVE, {}, true, 0, {}},
        {"menu: quit", w, kTrayCallbackMessage, 1, WM_RBUTTONUP, kTrayQuit, true, 0, {kTrayQuit}},
        {"menu dismissed", w, kTrayCallbackMessage, 1, WM_CONTEXTMENU, kTrayNothing, true, 0, {}},
        {"app mode changed", w, WM_SETTINGCHANGE, 0, immersive, {}, false, 0, {}},
        {"other setting", w, WM_SETTINGCHANGE, 0, policy, {}, false, 0, {}},
        {"ordinary message", w, WM_SIZE, 0, 0, {}, false, 0, {}},
        {"minimum size", w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&minMax), {}, true, 0, {}},
        {"minimum size for another window", other.handle(), WM_GETMINMAXINFO, 0, 0, {}, false, 0, {}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        menu.choice = c.menuChoice;
        const MSG msg{c.target, c.message, c.wParam, c.lParam, 0, {}};
        LRESULT result = 42;
        EXPECT_EQ(FilterHostMessage(w, msg, &tray, &menu, recorder.handlers(), &result), c.handled) << c.name;
        if (c.handled) { EXPECT_EQ(result, 0) << c.name; }
        EXPECT_EQ(recorder.shows, c.shows) << c.name;
        EXPECT_EQ(recorder.commands, c.commands) << c.name;
    }
    EXPECT_EQ(minMax.ptMinTrackSize.x, expected.ptMinTrackSize.x);
    EXPECT_EQ(minMax.ptMinTrackSize.y, expected.ptMinTrackSize.y);
    EXPECT_EQ(minMax.ptMaxTrackSize.x, 5000);
    EXPECT_EQ(menu.open, u"Open Kivora");  // the menu shows the labels the app sent
    EXPECT_EQ(menu.quit, u"Quit Kivora");

    // Without a tray the callback is still the host's, and does nothing.
    Recorder recorder;
    LRESULT result = 42;
    EXPECT_TRUE(FilterHostMessage(w, MSG{w, kTrayCallbackMessage, 1, WM_LBUTTONUP, 0, {}}, nullptr, nullptr,
                                  recorder.handlers(), &result));
    EXPECT_TRUE(recorder.commands.empty());

    EXPECT_TRUE(IsColorModeChange(WM_SETTINGCHANGE, immersive));
    EXPECT_TRUE(IsColorModeChange(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    EXPECT_FALSE(IsColorModeChange(WM_SETTINGCHANGE, policy));
    EXPECT_FALSE(IsColorModeChange(WM_SETTINGCHANGE, 0));
}

namespace {

struct ToolkitPlatform : Win32HostPlatform {
    int windows = 0, loops = 0, destroyed = 0;
    bool lockFreeWhileRunning = true;
    bool CreateMainWindow(const std::vector<std::string>&, bool) override { return ++windows, true; }
    void DestroyMainWindow() override { ++destroyed; }
    void RunMessageLoop() override {
        ++loops;
        SingleInstanceLock another;
        lockFreeWhileRunning = another.owned();
    }
};

}  // namespace

TEST(Win32HostPlatform, FirstStartHoldsTheLockAndASecondSignalsIt) {
    ToolkitPlatform first;
    EXPECT_EQ(RunHost(first), 0);
    EXPECT_EQ(first.windows, 1);
    EXPECT_EQ(first.loops, 1);
    EXPECT_FALSE(first.lockFreeWhileRunning);
    EXPECT_TRUE(SingleInstanceLock().owned());  // released at the end

    // While the lock is held, a start makes no window and asks the running one to show its own,
    // hidden as it is; the message arrives through the filter as the toolkit hands it over.
    Win32Window window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    SingleInstanceLock running;
    ASSERT_TRUE(running.owned());
    ToolkitPlatform second;
    EXPECT_EQ(RunHost(second), 0);
    EXPECT_EQ(second.windows, 0);
    EXPECT_EQ(second.loops, 0);
    Recorder recorder;
    PumpThroughFilter(window.handle(), recorder, 50);
    EXPECT_EQ(recorder.shows, 1);

    // The same across processes: a second process started now ends with 0 (and signals).
    EXPECT_EQ(RunSelf(L"--child-host"), 0u);
    recorder.shows = 0;
    PumpThroughFilter(window.handle(), recorder, 50);
    EXPECT_EQ(recorder.shows, 1);
}
