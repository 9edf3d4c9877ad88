/*
 * Runs the Win32 host layer against the real system and compares its results with raw API calls or
 * fixed values. The small helpers write and read the current user's registry directly, which lets
 * a test plant a value of the wrong type or look at exactly what was stored. Questions about a
 * second process go through RunSelf, where the child's exit code is the answer. Windows live on
 * the test's own thread, so a message from another process is handled only while Pump runs.
 * Registry tests first bring their values to a known state, because the keys outlive the process.
 */
#include "host/win32/win32_host.h"
#include "tests/host/win32/run_self.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;
using namespace host::win32;

namespace {

// The caller chooses the type and the size in bytes, so a value can be stored with a type the
// layer must refuse. A failed ASSERT leaves only this helper, and the calling test goes on.
void SetUserValue(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(k);
}

// Accepts any registry type, so an empty result means that the value is gone and not merely of
// another type. The byte count includes the terminating zero and is written only on success.
std::optional<std::wstring> ReadRunValue(DWORD* bytes) {
    wchar_t buffer[1024];
    DWORD size = sizeof(buffer), type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_ANY, &type, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    *bytes = size;
    return std::wstring(buffer);
}

// Stands in for the app's window: it counts show requests and applies the minimum size, as the
// tests below need both to arrive through a real window procedure.
class TestWindow : public Win32Window {
public:
    int showMessages = 0;

protected:
    LRESULT HandleMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) override {
        // The id is registered at run time, so it is compared here and could not be a case label.
        if (m == ShowWindowMessage()) {
            ++showMessages;
            return 0;
        }
        if (m == WM_GETMINMAXINFO) {
            EnforceMinimumSize(w, reinterpret_cast<MINMAXINFO*>(lp));
            return 0;
        }
        return Win32Window::HandleMessage(w, m, wp, lp);
    }
};

// Dispatches this thread's messages for about the given time. The inner loop empties the queue
// before each sleep, so a burst of messages is not spread over several rounds.
void Pump(int ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

}  // namespace

TEST(Win32Text, StrictConversionsAgreeWithTheSystem) {
    // The last four are malformed: an overlong form, a surrogate written as three bytes, a byte
    // UTF-8 does not use, and a sequence cut before its last byte.
    const std::vector<std::string> inputs = {"Kivora",           "\xDA\xA9\xDB\x8C\xDA\xA4\xDB\x86\xD8\xB1\xD8\xA7",
                                             "\xF0\x9F\x98\x80", "\xC0\xAF",
                                             "\xED\xA0\x80",     "bad\xFF",
                                             "cut\xE2\x82"};
    for (const std::string& in : inputs) {
        // With MB_ERR_INVALID_CHARS the system returns 0 for malformed input, so the expected text
        // stays empty: one bad byte must void the whole string, "bad" included.
        const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), int(in.size()), nullptr, 0);
        std::wstring system(n > 0 ? n : 0, L'\0');
        if (n > 0) MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), int(in.size()), system.data(), n);
        EXPECT_EQ(Utf8ToWide(in), system) << in;
    }
    const std::vector<std::wstring> wides = {L"Kivora", std::wstring(L"a\xD83D"), std::wstring(L"\xD83D\xDE00")};
    for (const std::wstring& in : wides) {
        // A length of -1 makes the count include the terminating zero: "Kivora" gives 7, so the
        // string is sized to 6. The lone surrogate gives 0 and so an empty result.
        const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, in.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string system(n > 0 ? n - 1 : 0, '\0');
        if (n > 0)
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, in.c_str(), -1, system.data(), n, nullptr, nullptr);
        EXPECT_EQ(WideToUtf8(in.c_str()), system);
    }
}

TEST(Win32CommandLine, SplitsLikeTheSystem) {
    EXPECT_EQ(SplitCommandLine(L"\"C:\\Program Files\\Kivora\\kivora.exe\" --startup"),
              (std::vector<std::string>{"--startup"}));
    // Quotes group words and disappear, an escaped quote stays as a character, and the case of an
    // argument is kept. The program name is left out.
    EXPECT_EQ(SplitCommandLine(L"kivora.exe \"a b\" c\\\"d --Startup"),
              (std::vector<std::string>{"a b", "c\"d", "--Startup"}));
    EXPECT_EQ(SplitCommandLine(L"kivora.exe"), (std::vector<std::string>{}));
    // The flag is compared after splitting, so the quoted form counts, while an argument that only
    // begins with it does not.
    EXPECT_TRUE(HasStartupFlag(SplitCommandLine(L"kivora.exe x \"--startup\"")));
    EXPECT_FALSE(HasStartupFlag(SplitCommandLine(L"kivora.exe --startup=1")));
}

TEST(Win32SingleInstance, MutexAcrossProcesses) {
    {
        // The child answers 1 if it got the lock and 2 if not. A child that could not be started
        // gives 0xFFFFFFFF, which matches neither. The end of this block releases the lock for the
        // second run.
        SingleInstanceLock lock;
        ASSERT_TRUE(lock.owned());
        EXPECT_EQ(RunSelf(L"--child-lock"), 2u);  // the second start does not own it
    }
    EXPECT_EQ(RunSelf(L"--child-lock"), 1u);  // released with the lock
}

TEST(Win32SingleInstance, ShowMessageIsSharedAndReachesAHiddenWindow) {
    const UINT id = ShowWindowMessage();
    // Registered messages lie from 0xC000 to 0xFFFF. Processes registering the same name get the
    // same id, which is what lets a second start address the first.
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(id, ShowWindowMessage());
    EXPECT_EQ(RunSelf(L"--child-message"), DWORD(id));

    TestWindow window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    EXPECT_FALSE(IsWindowVisible(window.handle()));
    // This thread waits for the child without handling messages, so the request can be counted
    // only in the pumping below.
    EXPECT_EQ(RunSelf(L"--child-signal"), 0u);
    // Up to 50 rounds of 20 ms, about a second in all, ending early once the message has come.
    for (int i = 0; i < 50 && window.showMessages == 0; ++i) Pump(20);
    EXPECT_EQ(window.showMessages, 1);
}

TEST(Win32Placement, RoundTripThroughTheRegistryOnAHiddenWindow) {
    const wchar_t* key = L"Software\\Brantol\\KivoraTest";
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
    EXPECT_EQ(LoadWindowPlacement(key), (WindowPlacement{false, true, {}}));  // first run

    TestWindow window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.showCmd = SW_HIDE;
    // The edges are saved as position and size: 1240 - 40 gives the width 1200 and 830 - 30 the
    // height 800. Loading adds them up to the same edges again.
    wp.rcNormalPosition = RECT{40, 30, 1240, 830};
    ASSERT_TRUE(SetWindowPlacement(window.handle(), &wp));
    SaveWindowPlacement(window.handle(), key);
    const StoredPlacement stored = ReadStoredPlacement(key);
    EXPECT_EQ(stored.x, 40u);
    EXPECT_EQ(stored.width, 1200u);
    EXPECT_EQ(stored.height, 800u);
    EXPECT_EQ(stored.maximized, 0u);
    EXPECT_EQ(LoadWindowPlacement(key), (WindowPlacement{true, false, {40, 30, 1240, 830}}));

    // A value of another type counts as missing; the maximised flag still applies.
    SetUserValue(key, L"WindowWidth", REG_SZ, L"1200", 10);
    const DWORD one = 1;
    SetUserValue(key, L"WindowMaximized", REG_DWORD, &one, sizeof(one));
    // One unusable number drops the whole rectangle, although the position and height are still
    // stored.
    EXPECT_EQ(LoadWindowPlacement(key), (WindowPlacement{false, true, {}}));

    // Off every monitor: not used.
    const DWORD offscreenX = 100000, width = 800;
    SetUserValue(key, L"WindowX", REG_DWORD, &offscreenX, sizeof(offscreenX));
    // The width is a number again, so the refusal below is due to the position and not to the type
    // left from the step before.
    SetUserValue(key, L"WindowWidth", REG_DWORD, &width, sizeof(width));
    EXPECT_FALSE(LoadWindowPlacement(key).valid);
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

TEST(Win32Window, CreationMinimumSizeAndBringToFront) {
    TestWindow window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    RECT r;
    GetWindowRect(window.handle(), &r);
    EXPECT_EQ(r.right - r.left, ScaleLogical(1280, GetDpiForWindow(window.handle())));

    MINMAXINFO info{};
    // An arbitrary mark in a field that EnforceMinimumSize must not touch.
    info.ptMaxSize = POINT{12345, 6789};
    EnforceMinimumSize(window.handle(), &info);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTONEAREST), &mi);
    // The minimum depends on the window's DPI and on the work area of its monitor, so it is worked
    // out from the same two inputs instead of being a fixed number.
    const Size expected = MinimumTrackSize(GetDpiForWindow(window.handle()),
                                           Size{mi.rcWork.right - mi.rcWork.left, mi.rcWork.bottom - mi.rcWork.top});
    EXPECT_EQ(info.ptMinTrackSize.x, expected.width);
    EXPECT_EQ(info.ptMinTrackSize.y, expected.height);
    EXPECT_EQ(info.ptMaxSize.x, 12345);  // the rest stays as the system filled it

    // Resizing below the minimum is held at it.
    SetWindowPos(window.handle(), nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    // The system asks with WM_GETMINMAXINFO during the resize, and TestWindow's answer turns the
    // requested 100 into the minimum.
    GetWindowRect(window.handle(), &r);
    EXPECT_EQ(r.right - r.left, expected.width);

    Win32WindowOps ops(window.handle());
    HostWindowLogic logic(ops, WindowPlacement{true, false, {50, 40, 1150, 760}}, true);
    logic.BringToFront();
    EXPECT_TRUE(IsWindowVisible(window.handle()));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(window.handle(), &wp);
    // The window was created at 10 and then moved to 0, so these edges can come only from the
    // placement given to the logic: the first BringToFront applies it.
    EXPECT_EQ(wp.rcNormalPosition.left, 50);
    EXPECT_EQ(wp.rcNormalPosition.right, 1150);
    logic.HideToTray();
    EXPECT_FALSE(IsWindowVisible(window.handle()));
}

namespace {
// Counts destructions while the object is whole. Once the base class's destructor runs, this
// override no longer applies, so a window destroyed there is not counted.
class CountingWindow : public Win32Window {
public:
    int destroys = 0;

protected:
    void OnDestroy() override { ++destroys; }
};

// The name must be the one the layer registers. The test first asserts that it is found, so that a
// later "not registered" cannot come from a wrong name.
bool ClassRegistered() {
    WNDCLASSW wc{};
    return GetClassInfoW(GetModuleHandleW(nullptr), L"KivoraHostWindow", &wc) != FALSE;
}
}  // namespace

TEST(Win32Window, DestructionRunsOnceAndTheClassGoesWithTheLastWindow) {
    {
        CountingWindow window;
        ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
        ASSERT_TRUE(ClassRegistered());
        // Reset after Create, so that only the destruction below is counted.
        window.destroys = 0;
        window.Destroy();  // its WM_DESTROY comes back into the destruction
        EXPECT_EQ(window.destroys, 1);
        EXPECT_EQ(window.handle(), nullptr);

        // Destroyed by someone else: WM_DESTROY runs the destruction once.
        ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
        window.destroys = 0;
        // DestroyWindow sends WM_DESTROY before it returns, so the count and the cleared handle
        // can be checked at once.
        DestroyWindow(window.handle());
        EXPECT_EQ(window.destroys, 1);
        EXPECT_EQ(window.handle(), nullptr);
        EXPECT_TRUE(ClassRegistered());  // the object is still there
    }
    {
        // Destroy is not called here: the window has to go with its object, and the class with it.
        CountingWindow window;
        ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    }
    EXPECT_FALSE(ClassRegistered());  // gone with the last window object, also when its window went with it
    // After the class was removed, a new window must be able to register it again.
    CountingWindow again;
    EXPECT_TRUE(again.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
}

TEST(Win32Autostart, RunValueRules) {
    ASSERT_TRUE(SetStartWithWindows(false));
    EXPECT_TRUE(SetStartWithWindows(false));  // already off
    EXPECT_FALSE(IsStartWithWindowsEnabled());

    ASSERT_TRUE(SetStartWithWindows(true));
    EXPECT_TRUE(IsStartWithWindowsEnabled());
    DWORD bytes = 0;
    const auto data = ReadRunValue(&bytes);
    ASSERT_TRUE(data);
    // The path is quoted because it may contain spaces, and the flag is the one HasStartupFlag
    // looks for.
    const std::wstring expected = L"\"" + *ExecutablePath() + L"\" --startup";
    EXPECT_EQ(*data, expected);
    // The stored size must count the terminating zero, as the registry expects for a string.
    EXPECT_EQ(bytes, (expected.size() + 1) * sizeof(wchar_t));

    // An expandable string is not the entry.
    SetUserValue(kRunKey, kRunValue, REG_EXPAND_SZ, expected.c_str(), DWORD((expected.size() + 1) * 2));
    // The text is the same as before, so only the type can make this false. Turning autostart off
    // must still remove such a value.
    EXPECT_FALSE(IsStartWithWindowsEnabled());
    EXPECT_TRUE(SetStartWithWindows(false));
    EXPECT_FALSE(ReadRunValue(&bytes));

    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    EXPECT_EQ(*ExecutablePath(), module);
}

TEST(Win32TitleBar, ReadsTheSystemTheme) {
    const DWORD dark = 0;
    SetUserValue(kThemeKey, kThemeValue, REG_DWORD, &dark, sizeof(dark));
    EXPECT_EQ(DarkTitleBar(ReadUserDword(kThemeKey, kThemeValue)), true);
    // Four bytes are the digit and its terminating zero. A string is no answer about the theme,
    // even if it reads as 0, so the result is empty and not false.
    SetUserValue(kThemeKey, kThemeValue, REG_SZ, L"0", 4);
    EXPECT_EQ(DarkTitleBar(ReadUserDword(kThemeKey, kThemeValue)), std::nullopt);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, kThemeValue);
    EXPECT_EQ(ReadUserDword(kThemeKey, kThemeValue), std::nullopt);
}

TEST(Win32Tray, RecordAndLabels) {
    TestWindow window;
    ASSERT_TRUE(window.Create(L"Kivora", POINT{10, 10}, SIZE{1280, 820}));
    TrayIcon tray(window.handle());
    EXPECT_EQ(tray.record().uID, 1u);
    // Within the range from WM_APP (0x8000) to 0xBFFF, so it cannot meet a registered message such
    // as the show request.
    EXPECT_EQ(tray.record().uCallbackMessage, 0x8001u);
    EXPECT_NE(tray.record().hIcon, nullptr);  // icon group 101 is in the binary
    EXPECT_EQ(std::wstring(tray.record().szTip), L"Kivora");
    tray.model().Show();  // the shell may refuse here; either way nothing breaks
    // A label longer than the tooltip field is cut to kTooltipUnits.
    tray.model().SetLabels(std::u16string(200, u'x'), u"Open Kivora", u"Quit Kivora");
    EXPECT_EQ(std::wstring(tray.record().szTip).size(), kTooltipUnits);
    EXPECT_EQ(tray.HandleCallback(1, WM_LBUTTONUP), kTrayOpen);
    // The first argument is the icon's id; one that differs from the record's uID gives no
    // command, even for a click.
    EXPECT_EQ(tray.HandleCallback(2, WM_LBUTTONUP), kTrayNothing);

    // The balloon's copy is bounded by the record's fields even when a caller sends it uncut.
    const NOTIFYICONDATAW balloon = tray.BalloonRecord(std::u16string(300, u't'), std::u16string(1000, u'b'));
    // The record's fields hold 64 and 256 units, the last one for the terminating zero, so 300
    // units become 63 and 1000 become 255.
    EXPECT_EQ(std::wstring(balloon.szInfoTitle), std::wstring(63, L't'));
    EXPECT_EQ(std::wstring(balloon.szInfo), std::wstring(255, L'b'));
    // Only the balloon fields are marked as valid, so the shell leaves the icon, tooltip and
    // callback as they are.
    EXPECT_EQ(balloon.uFlags, UINT(NIF_INFO));
    EXPECT_EQ(balloon.dwInfoFlags, DWORD(NIIF_USER | NIIF_LARGE_ICON));
    EXPECT_EQ(std::wstring(tray.record().szTip).size(), kTooltipUnits);  // the stored record is unchanged
    EXPECT_EQ(tray.record().szInfo[0], L'\0');
}

TEST(Win32Resources, VersionAndManifest) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD handle = 0;
    // The size is 0 if the binary has no version resource.
    const DWORD size = GetFileVersionInfoSizeW(self, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, data.data()));
    // A missing entry gives an empty string, so the comparison fails with a readable message. The
    // found text lies inside the data buffer and is copied out.
    auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT len = 0;
        // The block name joins the language 0409 (US English) and the code page 04e4 (1252), and
        // must match the one in the resource.
        std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &len)) return std::wstring();
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"CompanyName"), L"Brantol");
    EXPECT_EQ(text(L"FileVersion"), L"1.0.0+4");
    EXPECT_EQ(text(L"ProductName"), L"Kivora");
    EXPECT_EQ(text(L"OriginalFilename"), L"kivora.exe");
    // Id 1 is where Windows looks for the manifest of an executable when it starts a process.
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST), nullptr);
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(101), RT_GROUP_ICON), nullptr);
}
