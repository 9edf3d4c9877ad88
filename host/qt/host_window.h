#pragma once
// The one top-level window: the engine's QQuickWindow, hidden to the tray on close (quit when there is no tray), shown
// at its saved placement, kept at its minimum size, and the host's end of the window channel.
#include "host/core/host_actions.h"
#include "host/core/tray.h"
#include "host/core/window.h"
#include "host/qt/placement_store.h"

#include <QPointer>
#include <QQuickWindow>
#include <memory>

namespace fw {
class MethodChannel;
}
class QtTray;

class HostWindow : public QQuickWindow, private host::HostWindowOps {
    Q_OBJECT
public:
    HostWindow(bool startInTray, PlacementStore& placements, host::AutostartEntry& autostart,
               fw::MethodChannel& channel);
    ~HostWindow() override;

    // The tray: the Qt one or any other shell (tests), kept by a model of the window's own. Shown at once and for the
    // whole life of the window; the shell must outlive the window.
    void setTray(host::TrayShell* shell, QtTray* qtTray = nullptr);
    // The same over a model held elsewhere (the Win32 tray icon's own, so one model owns the icon); it must
    // outlive the window.
    void setTrayModel(host::TrayIconModel* model);
    // Shows the window (unless started in the tray) as soon as the app has put its first item into it.
    void watchFirstContent();
    // The toast facility the channel's toast calls reach (none: they fail); it must outlive the window.
    void setToasts(host::ToastShell* toasts);

    host::HostWindowLogic& logic() { return logic_; }
    host::TrayIconModel* trayModel() { return tray_; }
    // The splash's brand colour for the system's light or dark look.
    static QColor brandColor(bool dark);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    bool HasWindow() const override { return !destroyed_; }
    bool SetPlacement(const host::Rect& normal, bool maximized) override;
    void ShowInState(bool maximized) override;
    bool IsVisible() const override { return isVisible(); }
    void ShowCurrent() override;
    bool IsMinimized() const override { return windowStates() & Qt::WindowMinimized; }
    void Restore() override;
    void Hide() override { hide(); }
    // The foreground calls: the system's own rules on Windows, Qt's elsewhere.
    std::uint32_t ForegroundThread() const override;
    std::uint32_t UiThread() const override;
    bool AttachInput(std::uint32_t thread, bool attach) override;
    bool SetForeground() override;
    void BringToTop() override;
    void Flash() override;
    void SavePlacement() override;
    void DestroyWindow() override;
    void PostQuit() override;
    void SendHiddenToTray() override;

    void useTray(host::TrayIconModel* model, QtTray* qtTray);
    void updateMinimumSize();
    void trackNormalGeometry();

    class Actions;
    PlacementStore& placements_;
    host::AutostartEntry& autostart_;
    fw::MethodChannel& channel_;
    host::HostWindowLogic logic_;
    std::unique_ptr<host::TrayIconModel> ownedTray_;
    host::TrayIconModel* tray_ = nullptr;
    QPointer<QtTray> qtTray_;
    std::unique_ptr<Actions> actions_;
    host::ToastShell* toasts_ = nullptr;
    QRect normalGeometry_;
    QMetaObject::Connection firstContent_;
    bool exposePending_ = false;
    bool destroyed_ = false;
};
