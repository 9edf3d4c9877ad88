#pragma once
// The Qt host on Windows: what host/win32 does for the engine's window. Built only in a Windows build.
#include "host/qt/placement_store.h"
#include "host/win32/win32_host.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <memory>

class HostWindow;

// The placement in the current user's registry, under the key and values of the Win32 host.
class RegistryPlacementStore : public PlacementStore {
public:
    host::StoredPlacement load() override { return host::win32::ReadStoredPlacement(); }
    void save(const host::PlacementValues& values) override { host::win32::WritePlacementValues(values); }
};

// Gives the host window its native handle, still hidden, with the title bar of the system's app mode and the
// icons of resource 101; puts the Win32 tray icon on it; and hands each of its messages to host/win32 first (the
// second start's show request, the tray callback, the colour mode changes). The tray is the Win32 one, not
// QSystemTrayIcon: its record (icon id 1, the WM_APP + 1 callback on the main window) and its native menu are the
// host's own, and only the Win32 one lets the host keep them.
// Destroy the window before this object: the window uses the tray icon's model held here.
class WindowsHostWindow : public QAbstractNativeEventFilter {
public:
    explicit WindowsHostWindow(HostWindow& window);
    ~WindowsHostWindow() override;
    WindowsHostWindow(const WindowsHostWindow&) = delete;
    WindowsHostWindow& operator=(const WindowsHostWindow&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<HostWindow> window_;
    std::unique_ptr<host::win32::TrayIcon> tray_;
    host::win32::HostMessageHandlers handlers_;
};
