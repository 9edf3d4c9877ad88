#include "host/qt/windows/windows_host.h"

#include "host/qt/host_window.h"

#include <QCoreApplication>
#include <QMetaObject>

WindowsHostWindow::WindowsHostWindow(HostWindow& window) : window_(&window) {
    const HWND handle = reinterpret_cast<HWND>(window.winId());  // creates the native window, not shown
    host::win32::ApplyTitleBarTheme(handle);
    host::win32::SetWindowIcons(handle);
    tray_ = std::make_unique<host::win32::TrayIcon>(handle);
    window.setTrayModel(&tray_->model());  // the icon's own model: its labels, its added flag

    // Acted on once the message has left the dispatch: quitting destroys the window the message is for.
    HostWindow* target = &window;
    handlers_.showWindow = [target] {
        QMetaObject::invokeMethod(
            target, [target] { target->logic().OnShowRequest(); }, Qt::QueuedConnection);
    };
    handlers_.trayCommand = [target](int command) {
        QMetaObject::invokeMethod(
            target, [target, command] { target->logic().OnTrayCommand(command); }, Qt::QueuedConnection);
    };
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsHostWindow::~WindowsHostWindow() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool WindowsHostWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    // No platform window once it is destroyed; winId() would create a new one.
    if (eventType != QByteArrayLiteral("windows_generic_MSG") || !window_ || !window_->handle()) return false;
    LRESULT answer = 0;
    if (!host::win32::FilterHostMessage(reinterpret_cast<HWND>(window_->winId()), *static_cast<const MSG*>(message),
                                        window_->trayModel(), tray_.get(), handlers_, &answer))
        return false;
    if (result) *result = answer;
    return true;
}
