/*
 * Connects the host's portable decisions to Windows: it asks the system for facts, hands them to
 * the rules in host/core, and carries out the answers with Win32 calls. Window placement runs that
 * way from registry to DecidePlacement to SetWindowPlacement, and back through PlacementToSave. A
 * second process that fails to own the mutex can broadcast a registered message, which
 * FilterHostMessage in the running process turns into a handler call. Win32Window objects share
 * one window class, tracked by a count and a flag in this unit. Tray clicks travel from the
 * callback message through TrayIconModel to the popup menu and come back as a command number.
 */
#include "host/win32/win32_host.h"

#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellscalingapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iostream>

namespace host::win32 {

std::string WideToUtf8(const wchar_t* text) { return host::WideToUtf8(reinterpret_cast<const char16_t*>(text)); }

std::wstring Utf8ToWide(const std::string& text) { return ToWide(host::Utf8ToWide(text)); }

// --- start-up -------------------------------------------------------------------------------------------------

SingleInstanceLock::SingleInstanceLock() {
    // When the name already exists, CreateMutexW still returns a valid handle but ignores the
    // request for initial ownership. The handle alone therefore says nothing about being first;
    // only the last error does, and it must be read before another API call can overwrite it.
    handle_ = CreateMutexW(nullptr, TRUE, kMutexName);
    owned_ = handle_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstanceLock::~SingleInstanceLock() { Release(); }

// Can be called early and again by the destructor: the cleared handle makes the second call do
// nothing. ReleaseMutex works only on the thread that acquired the mutex, so the lock has to be
// released on the thread that made it.
void SingleInstanceLock::Release() {
    if (!handle_) return;
    if (owned_) ReleaseMutex(handle_);
    CloseHandle(handle_);
    handle_ = nullptr;
    owned_ = false;
}

UINT ShowWindowMessage() {
    static const UINT id = RegisterWindowMessageW(kShowWindowMessageName);  // thread-safe static
    return id;
}

// Windows gives the same message number to every process that registers the same string, so the
// running instance recognises it. Posting does not wait for a receiver, and with no other instance
// the message simply has no effect.
void SignalRunningInstance() { PostMessageW(HWND_BROADCAST, ShowWindowMessage(), 0, 0); }

void OpenDebugConsole() {
    // AllocConsole fails when the process already has a console, for example one attached from the
    // parent. The standard streams are then left as they are.
    if (!AllocConsole()) return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

std::vector<std::string> SplitCommandLine(const wchar_t* commandLine) {
    std::vector<std::string> args;
    if (!commandLine) return args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(commandLine, &count);
    if (!argv) return args;
    // Starts at 1 because entry 0 is the program name: app.exe --lang "a b" gives the two entries
    // --lang and a b.
    for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(argv[i]));
    // The pointer array and its strings are one block, so a single LocalFree releases everything.
    // The arguments have been copied by now.
    LocalFree(argv);
    return args;
}

// False when the parent has no console, as with a start from Explorer, or when this process
// already has one.
bool Win32HostPlatform::AttachParentConsole() { return AttachConsole(ATTACH_PARENT_PROCESS) != FALSE; }

bool Win32HostPlatform::DebuggerAttached() { return IsDebuggerPresent() != FALSE; }

// The qualified name reaches the free function; an unqualified call would find this member and
// recurse without end.
void Win32HostPlatform::OpenDebugConsole() { ::host::win32::OpenDebugConsole(); }

void Win32HostPlatform::InitializeCom() {
    // Already initialised as a single-threaded apartment (S_FALSE) still needs its matching uninitialise; another
    // apartment kind does not.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comInitialized_ = SUCCEEDED(hr);
}

void Win32HostPlatform::UninitializeCom() {
    // CoUninitialize must balance a successful CoInitializeEx on the same thread. The flag skips
    // it after a failed initialisation and keeps a second call from releasing COM twice.
    if (!comInitialized_) return;
    CoUninitialize();
    comInitialized_ = false;
}

std::vector<std::string> Win32HostPlatform::CommandLine() { return SplitCommandLine(GetCommandLineW()); }

bool Win32HostPlatform::AcquireSingleInstanceLock() {
    // Calling this again first destroys the held lock, so the new attempt does not collide with
    // this process's own mutex. A process that lost keeps its handle open, and with it the mutex
    // name, until the lock is reset.
    lock_.emplace();
    return lock_->owned();
}

// Qualified for the same reason as OpenDebugConsole: the plain name would call this member again.
void Win32HostPlatform::SignalRunningInstance() { ::host::win32::SignalRunningInstance(); }

// --- registry -------------------------------------------------------------------------------------------------

std::optional<DWORD> ReadUserDword(const wchar_t* key, const wchar_t* name) {
    DWORD value = 0, size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

namespace {
// RegQueryValueExW returns data of whatever type is stored, so type and size are both checked;
// four bytes of REG_BINARY are refused. The caller keeps ownership of the key.
std::optional<std::uint32_t> ReadDword(HKEY key, const wchar_t* name) {
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return std::nullopt;
    return value;
}
void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}
}  // namespace

// Each value is read on its own, so a partly written key yields some fields and leaves the others
// empty. A key that cannot be opened gives them all empty, and DecidePlacement has to cope with
// either.
StoredPlacement ReadStoredPlacement(const wchar_t* keyPath) {
    StoredPlacement stored;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return stored;
    stored.x = ReadDword(key, L"WindowX");
    stored.y = ReadDword(key, L"WindowY");
    stored.width = ReadDword(key, L"WindowWidth");
    stored.height = ReadDword(key, L"WindowHeight");
    stored.maximized = ReadDword(key, L"WindowMaximized");
    RegCloseKey(key);
    return stored;
}

bool RectTouchesMonitor(const Rect& r) {
    const RECT rect{r.left, r.top, r.right, r.bottom};
    // MONITOR_DEFAULTTONULL makes the call return null instead of the nearest monitor. Partial
    // overlap is enough: with a single monitor spanning 0 to 1920, a rectangle from 1900 to 2700
    // at a visible height touches it, one from 2000 to 2800 does not.
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

WindowPlacement LoadWindowPlacement(const wchar_t* key) {
    return DecidePlacement(ReadStoredPlacement(key), RectTouchesMonitor);
}

void SaveWindowPlacement(HWND window, const wchar_t* keyPath) {
    // When the placement cannot be read nothing is written, so the values of the last successful
    // save stay in place.
    if (const std::optional<PlacementValues> values = CurrentPlacementValues(window))
        WritePlacementValues(*values, keyPath);
}

std::optional<PlacementValues> CurrentPlacementValues(HWND window) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!GetWindowPlacement(window, &wp)) return std::nullopt;
    // This is the restored rectangle even while the window is maximized or minimized, which
    // GetWindowRect would not give. It is in the coordinates SetWindowPlacement expects, so both
    // sides must keep using the placement calls.
    const Rect normal{wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                      wp.rcNormalPosition.bottom};
    return PlacementToSave(normal, wp.showCmd, wp.flags);
}

void WritePlacementValues(const PlacementValues& v, const wchar_t* keyPath) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // REG_DWORD is unsigned, while a window left of or above the primary monitor has negative
    // coordinates: -8 is stored as 4294967288. Whoever reads the value has to turn it back into a
    // signed number.
    WriteDword(key, L"WindowX", static_cast<DWORD>(v.x));
    WriteDword(key, L"WindowY", static_cast<DWORD>(v.y));
    WriteDword(key, L"WindowWidth", static_cast<DWORD>(v.width));
    WriteDword(key, L"WindowHeight", static_cast<DWORD>(v.height));
    WriteDword(key, L"WindowMaximized", v.maximized);
    RegCloseKey(key);
}

bool SetHiddenPlacement(HWND window, const Rect& normal) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    wp.showCmd = SW_HIDE;
    wp.rcNormalPosition = RECT{normal.left, normal.top, normal.right, normal.bottom};
    return SetWindowPlacement(window, &wp) != FALSE;
}

bool ApplyWindowPlacementTo(HWND window, const WindowPlacement& placement) {
    Win32WindowOps ops(window);
    ApplyWindowPlacement(ops, placement);
    return true;
}

std::optional<std::wstring> ExecutablePath() {
    // GetModuleFileNameW does not report the length it needs: it returns the buffer size when the
    // path was cut and 0 on failure. ReadWholePath gets that raw answer.
    const auto path = ReadWholePath([](char16_t* buffer, std::uint32_t size) -> std::uint32_t {
        return GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer), size);
    });
    if (!path) return std::nullopt;
    return ToWide(*path);
}

bool IsStartWithWindowsEnabled() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    // Only the presence and the type of the value count; its data is not fetched, so the stored
    // command is not compared with the current path.
    const bool on =
        RegQueryValueExW(key, kRunValue, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS && type == REG_SZ;
    RegCloseKey(key);
    return on;
}

bool SetStartWithWindows(bool on) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool ok;
    if (on) {
        // A cut path would start something else: write nothing then.
        const std::optional<std::wstring> path = ExecutablePath();
        if (!path) {
            ok = false;
        } else {
            const std::u16string command = AutostartCommand(ToU16(*path));
            // The registry takes the length in bytes, not in characters, hence StoredTextBytes
            // instead of the string's size.
            ok = RegSetValueExW(key, kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                StoredTextBytes(command)) == ERROR_SUCCESS;
        }
    } else {
        const LSTATUS status = RegDeleteValueW(key, kRunValue);
        // A value that is already missing is the wanted end state, so switching off twice succeeds
        // both times.
        ok = status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    RegCloseKey(key);
    return ok;
}

// --- window -----------------------------------------------------------------------------------------------------

void ApplyTitleBarTheme(HWND window) {
    // No answer means the title bar is left as it is, not that it is set to light. The registry is
    // read on every call, so calling this after a colour mode change picks up the new setting.
    const std::optional<bool> dark = DarkTitleBar(ReadUserDword(kThemeKey, kThemeValue));
    if (!dark) return;
    const BOOL value = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kDarkModeAttribute, &value, sizeof(value));
}

void EnforceMinimumSize(HWND window, MINMAXINFO* info) {
    // Stays empty when the monitor cannot be queried, so that MinimumTrackSize can tell an unknown
    // work area from a small one.
    std::optional<Size> work;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The size needs the subtraction because the work area is in desktop coordinates: on a second
    // monitor from 1920 to 3840 the width is 1920, not 3840.
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &mi))
        work = Size{mi.rcWork.right - mi.rcWork.left, mi.rcWork.bottom - mi.rcWork.top};
    const Size min = MinimumTrackSize(GetDpiForWindow(window), work);
    info->ptMinTrackSize.x = min.width;
    info->ptMinTrackSize.y = min.height;
}

void SetWindowIcons(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    auto load = [instance](int cx, int cy) {
        return LoadImageW(instance, MAKEINTRESOURCEW(101), IMAGE_ICON, cx, cy, LR_SHARED);
    };
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON))));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))));
}

bool IsColorModeChange(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    // The area name comes with the message as sent; a missing one is some other setting.
    return message == WM_SETTINGCHANGE && lParam != 0 &&
           std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
}

// The result is written only where true is returned; on false the caller must not use it. Tracking
// the tray menu pumps messages, so this function can be entered again before the outer call has
// returned.
bool FilterHostMessage(HWND window, const MSG& msg, const TrayIconModel* tray, TrayMenu* menu,
                       const HostMessageHandlers& handlers, LRESULT* result) {
    // The show message is broadcast to every top-level window, the toolkit's own ones too: act on ours only.
    if (!window || msg.hwnd != window) return false;
    if (msg.message == ShowWindowMessage()) {
        if (handlers.showWindow) handlers.showWindow();
        *result = 0;
        return true;
    }
    if (msg.message == kTrayCallbackMessage) {
        // Without a tray or a menu the callback counts as nothing chosen, yet it is still answered
        // here and kept from the toolkit.
        const int command = tray && menu ? tray->HandleCallback(msg.wParam, msg.lParam, *menu) : kTrayNothing;
        if (command != kTrayNothing && handlers.trayCommand) handlers.trayCommand(command);
        *result = 0;
        return true;
    }
    if (msg.message == WM_GETMINMAXINFO && msg.lParam) {
        // The outer window's minimum, in place of the toolkit's own answer (which would be its client minimum).
        EnforceMinimumSize(window, reinterpret_cast<MINMAXINFO*>(msg.lParam));
        *result = 0;
        return true;
    }
    if (IsColorModeChange(msg.message, msg.lParam)) ApplyTitleBarTheme(window);
    return false;
}

namespace {
constexpr const wchar_t* kWindowClass = L"KivoraHostWindow";
// Counts Win32Window objects, not system windows: an object counts before Create and after
// Destroy. Neither this nor the flag below is locked, so window objects belong on one thread.
int liveWindows = 0;
bool classRegistered = false;

// Only once no window object is left; the flag follows what the system did.
void UnregisterUnusedWindowClass() {
    if (liveWindows == 0 && classRegistered && UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr)))
        classRegistered = false;
}
}  // namespace

Win32Window::Win32Window() { ++liveWindows; }

Win32Window::~Win32Window() {
    // Counted down before Destroy, so that the last object finds the count at zero there and
    // unregisters the class.
    --liveWindows;
    Destroy();
}

void Win32Window::Destroy() {
    // DestroyWindow below sends WM_DESTROY, which comes back here: that pass has nothing left to do.
    if (destroying_) return;
    destroying_ = true;
    // A virtual call: from the base destructor it reaches only the base version, because the
    // derived part is already gone. A derived class that cleans up in OnDestroy has to call
    // Destroy from its own destructor.
    OnDestroy();
    if (window_) {
        HWND w = window_;
        // Cleared before the system call, so handle() no longer returns a window that is being
        // torn down while its last messages arrive.
        window_ = nullptr;
        DestroyWindow(w);
    }
    destroying_ = false;
    // After DestroyWindow has returned: the system refuses to unregister a class while one of its windows exists.
    UnregisterUnusedWindowClass();
}

bool Win32Window::Create(const std::wstring& title, POINT origin, SIZE size) {
    // Makes Create repeatable by removing an earlier window first. The class stays registered
    // through this, since the current object is itself counted as live.
    Destroy();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!classRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
        wc.hInstance = instance;
        wc.lpszClassName = kWindowClass;
        wc.lpfnWndProc = WndProc;
        if (!RegisterClassW(&wc)) return false;
        classRegistered = true;
    }
    HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 96, dpiY = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) dpiX = dpiY = 96;
    // Passing this as the last argument is what lets WndProc find the object. WM_NCCREATE arrives
    // inside this call, so window_ is already set when it returns.
    HWND w = CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, ScaleLogical(origin.x, dpiX),
                             ScaleLogical(origin.y, dpiX), ScaleLogical(size.cx, dpiX), ScaleLogical(size.cy, dpiX),
                             nullptr, nullptr, instance, this);
    if (!w) return false;
    ApplyTitleBarTheme(w);
    return OnCreate();
}

// Needs a created window. The content is sized here because WM_SIZE comes only with the next size
// change; from then on HandleMessage keeps it filling the client area.
void Win32Window::SetChildContent(HWND content) {
    child_ = content;
    SetParent(content, window_);
    RECT r;
    GetClientRect(window_, &r);
    MoveWindow(content, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    SetFocus(content);
}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message to carry the object pointer. It is stored with the window, and later
    // messages are routed through it; anything that arrives without a stored pointer gets the
    // default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        using EnableScaling = BOOL(WINAPI*)(HWND);
        // Looked up at run time because not every Windows version exports it; linking it directly
        // would keep the program from starting there. It has to be called while WM_NCCREATE is
        // being handled.
        if (HMODULE user32 = GetModuleHandleW(L"User32.dll"))
            if (auto enable = reinterpret_cast<EnableScaling>(
                    reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
                enable(window);
        self->window_ = window;
    } else if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleMessage(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Windows is already destroying this window, so the handle is cleared first and Destroy
        // does not try again. Clearing the stored pointer sends the remaining messages, such as
        // WM_NCDESTROY, to the default handling instead of an object that may be gone.
        window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        Destroy();
        if (quitOnClose_) PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        if (child_) {
            RECT r;
            GetClientRect(window, &r);
            MoveWindow(child_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (child_) SetFocus(child_);
        return 0;
    case WM_DPICHANGED: {
        // Windows suggests a rectangle for the new DPI; going from 96 to 144, an 800 by 600 window
        // would typically be offered 1200 by 900. Taking it over also causes a WM_SIZE, which
        // resizes the content.
        const RECT* r = reinterpret_cast<RECT*>(lParam);
        SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplyTitleBarTheme(window); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool Win32WindowOps::SetPlacement(const Rect& normal, bool maximized) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    // SetWindowPlacement applies the show state along with the rectangle, so this call also makes
    // the window visible.
    wp.showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{normal.left, normal.top, normal.right, normal.bottom};
    return SetWindowPlacement(window_, &wp) != FALSE;
}

void Win32WindowOps::ShowInState(bool maximized) { ShowWindow(window_, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL); }

std::uint32_t Win32WindowOps::ForegroundThread() const {
    HWND foreground = GetForegroundWindow();
    // There may be no foreground window for a moment, for instance while activation moves between
    // windows; 0 stands for that.
    return foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
}

bool Win32WindowOps::AttachInput(std::uint32_t thread, bool attach) {
    // Joins the given thread's input to that of the calling thread, so it belongs on the window's
    // thread. Each successful attach needs a matching detach, or the two threads go on sharing
    // focus and input state.
    return AttachThreadInput(thread, GetCurrentThreadId(), attach ? TRUE : FALSE) != FALSE;
}

void Win32WindowOps::Flash() {
    FLASHWINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = window_;
    info.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    info.uCount = 3;
    FlashWindowEx(&info);
}

void Win32WindowOps::DestroyWindow() {
    HWND w = window_;
    // Cleared first because DestroyWindow sends messages before it returns: code running in them
    // already sees HasWindow as false.
    window_ = nullptr;
    ::DestroyWindow(w);
}

// --- tray ---------------------------------------------------------------------------------------------------------

TrayIcon::TrayIcon(HWND window) : window_(window), model_(*this) {
    data_.cbSize = sizeof(data_);
    data_.hWnd = window;
    data_.uID = kTrayIconId;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = kTrayCallbackMessage;
    // Loaded without LR_SHARED, unlike the window icons, so this object owns the icon and the
    // destructor must free it.
    data_.hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    CopyTooltip(model_.tooltip());
}

TrayIcon::~TrayIcon() {
    // Has to run in the destructor body, where the overrides of this class can still be called and
    // the icon handle in the record is still valid.
    model_.Remove();
    if (data_.hIcon) DestroyIcon(data_.hIcon);
}

void TrayIcon::CopyTooltip(const std::u16string& tooltip) {
    // One element is held back for the terminator: the field has 128, so the text may use 127. The
    // fill below also wipes what a longer earlier tooltip would leave behind.
    const std::u16string cut = CutUtf16(tooltip, std::size(data_.szTip) - 1);
    std::fill(std::begin(data_.szTip), std::end(data_.szTip), L'\0');
    std::copy(cut.begin(), cut.end(), data_.szTip);
}

bool TrayIcon::Add(const std::u16string& tooltip) {
    CopyTooltip(tooltip);
    return Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
}

void TrayIcon::Modify(const std::u16string& tooltip) {
    CopyTooltip(tooltip);
    Shell_NotifyIconW(NIM_MODIFY, &data_);
}

void TrayIcon::Delete() { Shell_NotifyIconW(NIM_DELETE, &data_); }

NOTIFYICONDATAW TrayIcon::BalloonRecord(const std::u16string& title, const std::u16string& body) const {
    // Works on a copy, so the balloon's flags and text do not enter the record that later Add and
    // Modify calls send. With NIF_INFO alone the shell leaves the icon, tooltip and callback
    // message unchanged.
    NOTIFYICONDATAW balloon = data_;
    balloon.uFlags = NIF_INFO;
    // Cut here as well: the record's fields are fixed arrays whoever the caller is.
    const std::u16string t = CutUtf16(title, std::size(balloon.szInfoTitle) - 1);
    const std::u16string b = CutUtf16(body, std::size(balloon.szInfo) - 1);
    std::fill(std::begin(balloon.szInfoTitle), std::end(balloon.szInfoTitle), L'\0');
    std::fill(std::begin(balloon.szInfo), std::end(balloon.szInfo), L'\0');
    std::copy(t.begin(), t.end(), balloon.szInfoTitle);
    std::copy(b.begin(), b.end(), balloon.szInfo);
    balloon.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
    return balloon;
}

void TrayIcon::Balloon(const std::u16string& title, const std::u16string& body) {
    NOTIFYICONDATAW balloon = BalloonRecord(title, body);
    Shell_NotifyIconW(NIM_MODIFY, &balloon);
}

// Blocks until the menu closes, while messages continue to be dispatched. Gives the chosen
// command, 0 when the menu was dismissed, and nothing when no menu could be created.
std::optional<int> TrayIcon::Track(const std::u16string& openLabel, const std::u16string& quitLabel) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return std::nullopt;
    const std::wstring open = ToWide(openLabel), quit = ToWide(quitLabel);
    AppendMenuW(menu, MF_STRING, kTrayOpen, open.c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kTrayQuit, quit.c_str());
    // FALSE means the item is named by its command and not by its position, so inserting entries
    // does not move the default.
    SetMenuDefaultItem(menu, kTrayOpen, FALSE);
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without this the menu would stay open when the user clicks elsewhere, because its owner was
    // not the foreground window.
    SetForegroundWindow(window_);
    // TPM_RETURNCMD makes the call return the command itself, and TPM_NONOTIFY keeps menu
    // notifications from the owner window, so the choice is reported only here.
    const int chosen =
        TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, 0, window_, nullptr);
    DestroyMenu(menu);
    return chosen;
}

}  // namespace host::win32
