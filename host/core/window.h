#pragma once
// The main window's rules: placement, minimum size, creation scale, title bar and how the window comes to the
// front, hides and quits. The window system is behind HostWindowOps.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace host {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Size&) const = default;
};

struct WindowPlacement {
    bool valid = false;
    bool maximized = true;
    Rect normal;
    bool operator==(const WindowPlacement&) const = default;
};

// The five stored values, by their names, as they were read (none when missing or of another type).
inline constexpr const char* kWindowX = "WindowX";
inline constexpr const char* kWindowY = "WindowY";
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";
inline constexpr const char* kWindowMaximized = "WindowMaximized";

struct StoredPlacement {
    std::optional<std::uint32_t> x, y, width, height, maximized;
};

// The placement to use: the rectangle only when all four values are there, the size is positive and it touches a
// monitor; the maximised flag on its own.
template <typename TouchesMonitor>
WindowPlacement DecidePlacement(const StoredPlacement& stored, TouchesMonitor touchesMonitor);

// The values to store for a window's current placement.
struct PlacementValues {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::uint32_t maximized = 0;
    bool operator==(const PlacementValues&) const = default;
};
inline constexpr std::uint32_t kShowMaximized = 3;       // SW_SHOWMAXIMIZED
inline constexpr std::uint32_t kRestoreToMaximized = 2;  // WPF_RESTORETOMAXIMIZED
PlacementValues PlacementToSave(const Rect& normal, std::uint32_t showCmd, std::uint32_t flags);

// Logical pixels to physical at a DPI, truncated toward zero.
std::int32_t ScaleLogical(std::int32_t logical, std::uint32_t dpi);
inline constexpr Size kMinimumLogicalSize{1024, 680};
// The minimum tracking size at a DPI, lowered to the work area where that is smaller.
Size MinimumTrackSize(std::uint32_t dpi, std::optional<Size> workArea);

// Dark title bar on or off for the stored "AppsUseLightTheme"; none leaves the title bar as it is.
std::optional<bool> DarkTitleBar(std::optional<std::uint32_t> appsUseLightTheme);

class HostWindowOps {
public:
    virtual ~HostWindowOps() = default;
    virtual bool HasWindow() const = 0;
    // Sets the normal rectangle with the show state maximised or normal; false when the system refused.
    virtual bool SetPlacement(const Rect& normal, bool maximized) = 0;
    // Shows the window maximised or normal at its current rectangle.
    virtual void ShowInState(bool maximized) = 0;
    virtual bool IsVisible() const = 0;
    virtual void ShowCurrent() = 0;
    virtual bool IsMinimized() const = 0;
    virtual void Restore() = 0;
    virtual void Hide() = 0;
    // Thread ids: 0 for no foreground window.
    virtual std::uint32_t ForegroundThread() const = 0;
    virtual std::uint32_t UiThread() const = 0;
    virtual bool AttachInput(std::uint32_t thread, bool attach) = 0;
    virtual bool SetForeground() = 0;
    virtual void BringToTop() = 0;
    virtual void Flash() = 0;
    virtual void SavePlacement() = 0;
    virtual void DestroyWindow() = 0;
    virtual void PostQuit() = 0;
    // Sends "hiddenToTray" to the app without waiting.
    virtual void SendHiddenToTray() = 0;
};

void ApplyWindowPlacement(HostWindowOps& ops, const WindowPlacement& placement);

class TrayIconModel;

// The main window's behaviour over the window system.
class HostWindowLogic {
public:
    HostWindowLogic(HostWindowOps& ops, WindowPlacement placement, bool startInTray)
        : ops_(ops), placement_(placement), startInTray_(startInTray) {}

    void SetTray(TrayIconModel* tray) { tray_ = tray; }

    // The app's first content exists: show at the placement unless started in the tray.
    void OnFirstContent();
    // The user closed the window: save (once it was shown), then hide to the tray.
    void OnClose();
    // Show request of a second instance.
    void OnShowRequest() { BringToFront(); }
    void OnTrayCommand(int command);

    void BringToFront();
    void HideToTray();
    void QuitFromTray();

    bool shown() const { return shown_; }
    bool startInTray() const { return startInTray_; }
    const WindowPlacement& placement() const { return placement_; }

private:
    HostWindowOps& ops_;
    TrayIconModel* tray_ = nullptr;
    WindowPlacement placement_;
    bool startInTray_;
    bool shown_ = false;
};

template <typename TouchesMonitor>
WindowPlacement DecidePlacement(const StoredPlacement& stored, TouchesMonitor touchesMonitor) {
    WindowPlacement p;
    if (stored.x && stored.y && stored.width && stored.height) {
        const auto x = static_cast<std::int32_t>(*stored.x);
        const auto y = static_cast<std::int32_t>(*stored.y);
        const auto w = static_cast<std::int32_t>(*stored.width);
        const auto h = static_cast<std::int32_t>(*stored.height);
        const std::int64_t right = std::int64_t(x) + w, bottom = std::int64_t(y) + h;
        // A right or bottom edge past the 32-bit range would wrap around to the other side: not a rectangle.
        constexpr std::int64_t kMaxEdge = std::numeric_limits<std::int32_t>::max();
        if (w > 0 && h > 0 && right <= kMaxEdge && bottom <= kMaxEdge) {
            const Rect r{x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
            if (touchesMonitor(r)) {
                p.normal = r;
                p.valid = true;
            }
        }
    }
    if (stored.maximized) p.maximized = *stored.maximized != 0;
    return p;
}

}  // namespace host
