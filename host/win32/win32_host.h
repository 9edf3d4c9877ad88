#pragma once
// The Win32 side of the host: single instance, command line, registry values, tray icon, window and title bar.
// Plain Win32 over the portable rules of host/core; no Qt.
#include "host/core/autostart.h"
#include "host/core/host_actions.h"
#include "host/core/startup.h"
#include "host/core/text.h"
#include "host/core/tray.h"
#include "host/core/window.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host::win32 {

// wchar_t is 16 bits here, so the portable conversions apply as they are.
std::string WideToUtf8(const wchar_t* text);
std::wstring Utf8ToWide(const std::string& text);
inline std::wstring ToWide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
inline std::u16string ToU16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// --- start-up -------------------------------------------------------------------------------------------------
inline constexpr const wchar_t* kMutexName = L"Local\\Kivora.SingleInstance";
inline constexpr const wchar_t* kShowWindowMessageName = L"KivoraShowWindow";

class SingleInstanceLock {
public:
    SingleInstanceLock();
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    bool owned() const { return owned_; }
    void Release();

private:
    HANDLE handle_ = nullptr;
    bool owned_ = false;
};

// The registered show-window message, obtained once per process.
UINT ShowWindowMessage();
void SignalRunningInstance();
void OpenDebugConsole();
// The arguments after the program name, as UTF-8; empty when the line cannot be split.
std::vector<std::string> SplitCommandLine(const wchar_t* commandLine);

// The Win32 half of start-up: parent console, COM, the command line, and the single-instance lock with its
// hand-over. The side that owns the window adds the window and the message loop.
class Win32HostPlatform : public HostPlatform {
public:
    bool AttachParentConsole() override;
    bool DebuggerAttached() override;
    void OpenDebugConsole() override;
    void InitializeCom() override;
    void UninitializeCom() override;
    std::vector<std::string> CommandLine() override;
    bool AcquireSingleInstanceLock() override;
    void ReleaseSingleInstanceLock() override { lock_.reset(); }
    void SignalRunningInstance() override;

private:
    std::optional<SingleInstanceLock> lock_;
    bool comInitialized_ = false;
};

// --- registry -------------------------------------------------------------------------------------------------
inline constexpr const wchar_t* kPlacementKey = L"Software\\Brantol\\Kivora";
inline constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kRunValue = L"Kivora";
inline constexpr const wchar_t* kThemeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const wchar_t* kThemeValue = L"AppsUseLightTheme";

// A REG_DWORD under HKCU\key; none when missing or of another type.
std::optional<DWORD> ReadUserDword(const wchar_t* key, const wchar_t* name);
StoredPlacement ReadStoredPlacement(const wchar_t* key = kPlacementKey);
bool RectTouchesMonitor(const Rect& rect);
WindowPlacement LoadWindowPlacement(const wchar_t* key = kPlacementKey);
void SaveWindowPlacement(HWND window, const wchar_t* key = kPlacementKey);
bool ApplyWindowPlacementTo(HWND window, const WindowPlacement& placement);
// The two halves of SaveWindowPlacement: the values for the window's current placement (none when it cannot be
// read), and writing them. Single writes that fail are ignored.
std::optional<PlacementValues> CurrentPlacementValues(HWND window);
void WritePlacementValues(const PlacementValues& values, const wchar_t* key = kPlacementKey);
// Sets the normal rectangle and leaves the window hidden, for a toolkit that then shows the window in its state
// itself (so its own idea of the window stays right).
bool SetHiddenPlacement(HWND window, const Rect& normal);

std::optional<std::wstring> ExecutablePath();
bool IsStartWithWindowsEnabled();
bool SetStartWithWindows(bool on);

class RegistryAutostart : public AutostartEntry {
public:
    bool IsEnabled() override { return IsStartWithWindowsEnabled(); }
    bool Set(bool on) override { return SetStartWithWindows(on); }
};

// --- window -----------------------------------------------------------------------------------------------------
inline constexpr DWORD kDarkModeAttribute = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE
void ApplyTitleBarTheme(HWND window);
void EnforceMinimumSize(HWND window, MINMAXINFO* info);
// The window's large and small icons from icon resource 101 (shared loads, never freed).
void SetWindowIcons(HWND window);

// The system's notice that the app mode (light or dark) may have changed: WM_SETTINGCHANGE for
// "ImmersiveColorSet", or DWM's colorization change.
bool IsColorModeChange(UINT message, LPARAM lParam);

// What the host does with the messages of its main window when a toolkit owns that window and hands the host each
// message first (a native event filter).
struct HostMessageHandlers {
    std::function<void()> showWindow;      // a second start asks for the window
    std::function<void(int)> trayCommand;  // open (1) or quit (2) was chosen on the tray icon
};
// Messages for other windows are not the host's. The show-window message calls showWindow; the tray callback is
// mapped by the tray's model (its menu tracked with menu) and a command other than 0 goes to trayCommand; both are
// the host's alone, answered 0, as is the minimum size (EnforceMinimumSize). A colour mode change sets the title bar
// again and is left to the toolkit as well.
// Returns true when the message was the host's alone, with its answer in *result.
bool FilterHostMessage(HWND window, const MSG& msg, const TrayIconModel* tray, TrayMenu* menu,
                       const HostMessageHandlers& handlers, LRESULT* result);

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    bool Create(const std::wstring& title, POINT origin, SIZE size);
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }
    HWND handle() const { return window_; }
    void SetChildContent(HWND content);
    // Runs OnDestroy, destroys the window and, once no window object is left, unregisters the class.
    void Destroy();

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    HWND child_ = nullptr;
    bool quitOnClose_ = false;
    bool destroying_ = false;
};

// The window system calls that the main window's behaviour needs, over a window handle.
class Win32WindowOps : public HostWindowOps {
public:
    explicit Win32WindowOps(HWND window = nullptr) : window_(window) {}
    void SetWindow(HWND window) { window_ = window; }
    void SetHiddenToTraySender(void (*send)(void*), void* context) { send_ = send, sendContext_ = context; }

    bool HasWindow() const override { return window_ != nullptr; }
    bool SetPlacement(const Rect& normal, bool maximized) override;
    void ShowInState(bool maximized) override;
    bool IsVisible() const override { return IsWindowVisible(window_) != FALSE; }
    void ShowCurrent() override { ShowWindow(window_, SW_SHOW); }
    bool IsMinimized() const override { return IsIconic(window_) != FALSE; }
    void Restore() override { ShowWindow(window_, SW_RESTORE); }
    void Hide() override { ShowWindow(window_, SW_HIDE); }
    std::uint32_t ForegroundThread() const override;
    std::uint32_t UiThread() const override { return GetCurrentThreadId(); }
    bool AttachInput(std::uint32_t thread, bool attach) override;
    bool SetForeground() override { return SetForegroundWindow(window_) != FALSE; }
    void BringToTop() override { BringWindowToTop(window_); }
    void Flash() override;
    void SavePlacement() override { SaveWindowPlacement(window_); }
    void DestroyWindow() override;
    void PostQuit() override { PostQuitMessage(0); }
    void SendHiddenToTray() override {
        if (send_) send_(sendContext_);
    }

private:
    HWND window_;
    void (*send_)(void*) = nullptr;
    void* sendContext_ = nullptr;
};

// --- tray ---------------------------------------------------------------------------------------------------------
class TrayIcon : public TrayShell, public TrayMenu {
public:
    explicit TrayIcon(HWND window);
    ~TrayIcon() override;
    TrayIconModel& model() { return model_; }

    bool Add(const std::u16string& tooltip) override;
    void Modify(const std::u16string& tooltip) override;
    void Delete() override;
    void Balloon(const std::u16string& title, const std::u16string& body) override;
    // The copy of the record that Balloon hands to the shell, title and body cut to the record's fields.
    NOTIFYICONDATAW BalloonRecord(const std::u16string& title, const std::u16string& body) const;
    std::optional<int> Track(const std::u16string& openLabel, const std::u16string& quitLabel) override;

    // The callback message's parameters to a command.
    int HandleCallback(WPARAM wParam, LPARAM lParam) { return model_.HandleCallback(wParam, lParam, *this); }
    const NOTIFYICONDATAW& record() const { return data_; }

private:
    void CopyTooltip(const std::u16string& tooltip);
    NOTIFYICONDATAW data_{};
    HWND window_;
    TrayIconModel model_;
};

}  // namespace host::win32
