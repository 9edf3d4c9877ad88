/*
 * Connects the channel's actions to the window logic, the tray model, the autostart entry and the
 * toast shell by forwarding each call. It owns none of the four and keeps no state of its own. The
 * window and the autostart entry are required, while the tray and the toast shell may be null.
 */
#pragma once
// The host's actions as the window channel reaches them: the window's behaviour, the tray icon and the autostart
// entry.
#include "host/core/channel.h"
#include "host/core/toasts.h"
#include "host/core/tray.h"
#include "host/core/window.h"

namespace host {

class AutostartEntry {
public:
    virtual ~AutostartEntry() = default;
    virtual bool IsEnabled() = 0;
    virtual bool Set(bool on) = 0;
};

class WindowHostActions : public HostActions {
public:
    WindowHostActions(HostWindowLogic& window, TrayIconModel* tray, AutostartEntry& autostart,
                      ToastShell* toasts = nullptr)
        : window_(window), tray_(tray), autostart_(autostart), toasts_(toasts) {}

    void BringToFront() override { window_.BringToFront(); }
    void HideToTray() override { window_.HideToTray(); }
    void Quit() override { window_.QuitFromTray(); }
    bool StartedInTray() override { return window_.startInTray(); }
    void SetTrayLabels(const std::u16string& tooltip, const std::u16string& open, const std::u16string& quit) override {
        // Without a tray the labels are dropped, and the channel still answers success.
        if (tray_) tray_->SetLabels(tooltip, open, quit);
    }
    void ShowTrayHint(const std::u16string& title, const std::u16string& body) override {
        if (tray_) tray_->ShowBalloon(title, body);
    }
    bool IsStartWithWindowsEnabled() override { return autostart_.IsEnabled(); }
    bool SetStartWithWindows(bool on) override { return autostart_.Set(on); }
    // Null makes the channel answer toast calls with "TOASTS_UNAVAILABLE".
    ToastShell* Toasts() override { return toasts_; }

private:
    // References and plain pointers: all four objects must outlive this one.
    HostWindowLogic& window_;
    TrayIconModel* tray_;
    AutostartEntry& autostart_;
    ToastShell* toasts_;
};

}  // namespace host
