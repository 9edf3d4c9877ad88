/*
 * Decides when the main window is shown, hidden, saved and destroyed, and works out its sizes. The
 * stored placement is applied once, at the first showing, either by the first content or by a
 * request to come to the front. The shown flag records this and also guards saving. Closing only
 * hides the window; quitting removes the tray icon and destroys it.
 */
#include "host/core/window.h"

#include "host/core/tray.h"

#include <algorithm>

namespace host {

PlacementValues PlacementToSave(const Rect& normal, std::uint32_t showCmd, std::uint32_t flags) {
    PlacementValues v;
    v.x = normal.left;
    v.y = normal.top;
    // Subtracting in 64 bits avoids signed overflow when the edges lie far apart.
    v.width = static_cast<std::int32_t>(std::int64_t(normal.right) - normal.left);
    v.height = static_cast<std::int32_t>(std::int64_t(normal.bottom) - normal.top);
    // A minimised window that would restore to maximised is stored as maximised too.
    v.maximized = (showCmd == kShowMaximized || (flags & kRestoreToMaximized) != 0) ? 1 : 0;
    return v;
}

std::int32_t ScaleLogical(std::int32_t logical, std::uint32_t dpi) {
    const double scale = static_cast<double>(dpi) / 96.0;
    // At 144 DPI the scale is 1.5, so 1024 becomes 1536.
    return static_cast<std::int32_t>(logical * scale);
}

Size MinimumTrackSize(std::uint32_t dpi, std::optional<Size> workArea) {
    Size s{ScaleLogical(kMinimumLogicalSize.width, dpi), ScaleLogical(kMinimumLogicalSize.height, dpi)};
    if (workArea) {
        s.width = std::min(s.width, workArea->width);
        s.height = std::min(s.height, workArea->height);
    }
    return s;
}

std::optional<bool> DarkTitleBar(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    return *appsUseLightTheme == 0;
}

void ApplyWindowPlacement(HostWindowOps& ops, const WindowPlacement& placement) {
    // An invalid or refused placement still shows the window, and the maximised flag is kept.
    if (placement.valid && ops.SetPlacement(placement.normal, placement.maximized)) return;
    ops.ShowInState(placement.maximized);
}

void HostWindowLogic::OnFirstContent() {
    // After a start in the tray, the first showing is left to BringToFront, which does not check
    // that flag.
    if (startInTray_ || shown_ || !ops_.HasWindow()) return;
    ApplyWindowPlacement(ops_, placement_);
    shown_ = true;
}

void HostWindowLogic::OnClose() {
    // As on quitting: a window never shown has only its creation rectangle, so the stored placement stays.
    if (shown_) ops_.SavePlacement();
    HideToTray();
}

void HostWindowLogic::OnTrayCommand(int command) {
    if (command == kTrayOpen) BringToFront();
    else if (command == kTrayQuit) QuitFromTray();
}

void HostWindowLogic::BringToFront() {
    if (!ops_.HasWindow()) return;
    if (!shown_) {
        ApplyWindowPlacement(ops_, placement_);
        shown_ = true;
    } else if (!ops_.IsVisible()) {
        ops_.ShowCurrent();
    }
    // Comes after the showing above, since a visible window can still be minimised.
    if (ops_.IsMinimized()) ops_.Restore();

    bool foreground;
    const std::uint32_t other = ops_.ForegroundThread();
    const std::uint32_t ui = ops_.UiThread();
    // Windows limits which thread may set the foreground window; sharing input with the current
    // foreground thread helps the request succeed.
    if (other != 0 && other != ui && ops_.AttachInput(other, true)) {
        foreground = ops_.SetForeground();
        ops_.BringToTop();
        // Undoes the attachment, so the two threads do not go on sharing their input state.
        ops_.AttachInput(other, false);
    } else {
        foreground = ops_.SetForeground();
        ops_.BringToTop();
    }
    if (!foreground) ops_.Flash();
}

void HostWindowLogic::HideToTray() {
    if (!ops_.HasWindow()) return;
    ops_.Hide();
    // Show does nothing when the icon is already there; otherwise this retries an add that failed
    // earlier.
    if (tray_) tray_->Show();
    ops_.SendHiddenToTray();
}

void HostWindowLogic::QuitFromTray() {
    if (tray_) tray_->Remove();
    if (!ops_.HasWindow()) {
        ops_.PostQuit();
        return;
    }
    // A window that was never shown still has its hidden creation rectangle: keep the stored placement.
    if (shown_) ops_.SavePlacement();
    // Saving has to come first, while the window still exists.
    ops_.DestroyWindow();
}

}  // namespace host
