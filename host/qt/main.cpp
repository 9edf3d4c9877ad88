// The kivora executable: one instance per session, one window with the engine, the tray and the window channel,
// and the app library's entry.
#include "app/app_entry.h"
#include "app/core/startup/startup_trace.h"
#include "app/core/startup/warm_up.h"
#include "framework/channel/method_channel.h"
#include "host/core/startup.h"
#include "host/qt/host_window.h"
#include "host/qt/placement_store.h"
#ifdef KIVORA_BENCH_PROBE
#include "tools/bench/probe.h"
#endif

#include <QApplication>
#include <QQmlEngine>
#include <memory>

#ifdef Q_OS_WIN
#include "host/qt/windows/windows_host.h"
#include "host/win32/toast_notifier.h"
#include "host/win32/win32_host.h"
#else
#include "host/qt/autostart_entry.h"
#include "host/qt/freedesktop_toasts.h"
#include "host/qt/qt_tray.h"
#include "host/qt/single_instance.h"
#endif

namespace {

#ifdef Q_OS_WIN
// Console, COM, the command line and the single instance with its hand-over are host/win32's; the show request
// reaches the window through WindowsHostWindow.
using PlatformBase = host::win32::Win32HostPlatform;
using Placements = RegistryPlacementStore;
using Autostart = host::win32::RegistryAutostart;
#else
class PlatformBase : public host::HostPlatform {
public:
    // Standard output and error are inherited from the parent here; there is no console to attach.
    bool AttachParentConsole() override { return true; }
    bool DebuggerAttached() override { return false; }
    void OpenDebugConsole() override {}
    void InitializeCom() override {}
    void UninitializeCom() override {}

    std::vector<std::string> CommandLine() override {
        std::vector<std::string> args;
        for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
        return args;
    }

    bool AcquireSingleInstanceLock() override { return instance_.acquire(); }
    void ReleaseSingleInstanceLock() override { instance_.release(); }
    void SignalRunningInstance() override { instance_.signalRunning(); }

protected:
    SingleInstance instance_;
};
using Placements = IniPlacementStore;
using Autostart = XdgAutostartEntry;
#endif

class QtHostPlatform : public PlatformBase {
public:
    explicit QtHostPlatform(QApplication& application) : application_(application) {}

    bool CreateMainWindow(const std::vector<std::string>& args, bool startInTray) override {
        engine_ = std::make_unique<QQmlEngine>();
        startupMark(u"engine");
        window_ = std::make_unique<HostWindow>(startInTray, placements_, autostart_, channel_);
        if (!window_->contentItem()) return false;
        startupMark(u"window");
#ifdef KIVORA_BENCH_PROBE
        // Only the benchmark builds of this program (tools/bench/client) carry the probe.
        if (bench::probeRequested()) bench::installProbe(*window_, bench::Until::FirstPage);
#endif
#ifdef Q_OS_WIN
        if (!window_->winId()) return false;  // the system refused the window
        native_ = std::make_unique<WindowsHostWindow>(*window_);
        window_->setToasts(&toasts_);  // initialized on the UI thread, in the apartment COM was started in
#else
        tray_ = std::make_unique<QtTray>();
        window_->setTray(tray_.get(), tray_.get());
        window_->setToasts(&toasts_);
        QObject::connect(&instance_, &SingleInstance::showRequested, window_.get(),
                         [w = window_.get()] { w->logic().OnShowRequest(); });
#endif

        QStringList appArgs;
        for (const std::string& a : args) appArgs << QString::fromStdString(a);
        kivoraAppMain(*engine_, *window_, &channel_, appArgs);
        window_->watchFirstContent();
        startupMark(u"splash mounted");
        return true;
    }

    void DestroyMainWindow() override {
        window_.reset();  // first: its tray model uses the tray
#ifdef Q_OS_WIN
        native_.reset();
#else
        tray_.reset();
#endif
        // Released list delegates wait for a deferred delete under the application; no event loop runs again, so
        // they would go in the application's destructor, after the GUI has gone (a font lookup there aborts).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void RunMessageLoop() override { application_.exec(); }

private:
    QApplication& application_;
    Placements placements_;
    Autostart autostart_;
    fw::MethodChannel channel_{QString::fromLatin1(host::kWindowChannelName)};
#ifdef Q_OS_WIN
    host::win32::ToastNotifier toasts_;  // outlives the window that reaches it
#else
    FreedesktopToasts toasts_;  // outlives the window that reaches it
#endif
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<HostWindow> window_;
#ifdef Q_OS_WIN
    std::unique_ptr<WindowsHostWindow> native_;
#else
    std::unique_ptr<QtTray> tray_;
#endif
};

}  // namespace

int main(int argc, char** argv) {
    startupMark(u"main");
    QApplication application(argc, argv);
    startupMark(u"application");
    // The TLS back end takes longer to load than the window and the boot take to be made: begun first, it is
    // ready when the first address or certificate needs it.
    warmUpTlsInBackground();
    // Hidden in the tray is still running.
    application.setQuitOnLastWindowClosed(false);
    QtHostPlatform platform(application);
    return host::RunHost(platform);
}
