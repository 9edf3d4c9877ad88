#include "host/qt/host_window.h"

#include "framework/channel/method_channel.h"
#include "host/qt/channel_values.h"
#include "host/qt/qt_tray.h"

#include <QCoreApplication>
#include <QDebug>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QScreen>
#include <QVariantMap>

#ifdef Q_OS_WIN
#include "host/win32/win32_host.h"
#endif

namespace {

#ifdef Q_OS_WIN
HWND nativeHandle(const QWindow& window) { return reinterpret_cast<HWND>(window.winId()); }
host::win32::Win32WindowOps nativeOps(const QWindow& window) {
    return host::win32::Win32WindowOps(nativeHandle(window));
}
#endif

host::WindowPlacement loadPlacement(PlacementStore& store) {
#ifdef Q_OS_WIN
    // The stored rectangle is in the system's window-placement coordinates: let the system find its monitor.
    return host::DecidePlacement(store.load(), host::win32::RectTouchesMonitor);
#else
    return host::DecidePlacement(store.load(), [](const host::Rect& r) {
        const QRect rect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->geometry().intersects(rect)) return true;
        return false;
    });
#endif
}

bool systemLooksDark() {
#ifdef Q_OS_WIN
    // Qt's palette does not follow the app mode here; read it as the title bar does.
    return host::DarkTitleBar(host::win32::ReadUserDword(host::win32::kThemeKey, host::win32::kThemeValue))
        .value_or(false);
#else
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
#endif
}

class QtReplySink : public host::ReplySink {
public:
    explicit QtReplySink(const fw::ReplyHandle& reply) : reply_(reply) {}
    void Success(const host::ChannelValue& value) override { reply_.success(toQVariant(value)); }
    void Error(const std::string& code, const std::string& message) override {
        reply_.error(QString::fromStdString(code), QString::fromStdString(message));
    }
    void NotImplemented() override { reply_.notImplemented(); }

private:
    const fw::ReplyHandle& reply_;
};

}  // namespace

// The channel's actions; the Qt menu follows the labels the app sends.
class HostWindow::Actions : public host::WindowHostActions {
public:
    Actions(HostWindow& window, host::AutostartEntry& autostart)
        : WindowHostActions(window.logic_, window.tray_, autostart, window.toasts_), window_(window) {}
    void SendToastActivated(const std::u16string& payload) override {
        QPointer<HostWindow> alive(&window_);
        if (alive && !window_.destroyed_)
            window_.channel_.host().invokeMethod(
                QStringLiteral("toastActivated"),
                QVariantMap{{QStringLiteral("payload"), QString::fromStdU16String(payload)}});
    }
    void SetTrayLabels(const std::u16string& tooltip, const std::u16string& open, const std::u16string& quit) override {
        WindowHostActions::SetTrayLabels(tooltip, open, quit);
        if (window_.qtTray_) window_.qtTray_->setMenuLabels(open, quit);
    }

private:
    HostWindow& window_;
};

HostWindow::HostWindow(bool startInTray, PlacementStore& placements, host::AutostartEntry& autostart,
                       fw::MethodChannel& channel)
    : placements_(placements),
      autostart_(autostart),
      channel_(channel),
      logic_(*this, loadPlacement(placements), startInTray) {
    setTitle(QStringLiteral("Kivora"));
    setColor(brandColor(systemLooksDark()));
    setGeometry(10, 10, 1280, 820);
    normalGeometry_ = geometry();
    updateMinimumSize();
    connect(this, &QWindow::screenChanged, this, [this](QScreen* screen) {
        updateMinimumSize();
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, &HostWindow::updateMinimumSize,
                    Qt::UniqueConnection);
    });
    if (screen()) connect(screen(), &QScreen::availableGeometryChanged, this, &HostWindow::updateMinimumSize);

    actions_ = std::make_unique<Actions>(*this, autostart);
    channel_.host().setMethodCallHandler([this](const fw::MethodCall& call, const fw::ReplyHandle& reply) {
        QtReplySink sink(reply);
        host::HandleChannelCall({call.method.toStdString(), toHostValue(call.arguments)}, sink, *actions_);
    });
}

HostWindow::~HostWindow() {
    // The content item outlives this destructor (~QQuickWindow removes its children and signals each removal).
    QObject::disconnect(firstContent_);
    channel_.host().setMethodCallHandler({});
    if (tray_) tray_->Remove();
}

QColor HostWindow::brandColor(bool dark) { return dark ? QColor(0x00, 0x1D, 0x35) : QColor(0x00, 0x3C, 0x67); }

void HostWindow::setTray(host::TrayShell* shell, QtTray* qtTray) {
    ownedTray_ = shell ? std::make_unique<host::TrayIconModel>(*shell) : nullptr;
    useTray(ownedTray_.get(), qtTray);
}

void HostWindow::setTrayModel(host::TrayIconModel* model) {
    ownedTray_.reset();
    useTray(model, nullptr);
}

void HostWindow::useTray(host::TrayIconModel* model, QtTray* qtTray) {
    tray_ = model;
    qtTray_ = qtTray;
    logic_.SetTray(tray_);
    actions_ = std::make_unique<Actions>(*this, autostart_);
    if (qtTray) connect(qtTray, &QtTray::command, this, [this](int command) { logic_.OnTrayCommand(command); });
    if (tray_) tray_->Show();
}

void HostWindow::setToasts(host::ToastShell* toasts) {
    toasts_ = toasts;
    actions_ = std::make_unique<Actions>(*this, autostart_);
}

void HostWindow::watchFirstContent() {
    QQuickItem* root = contentItem();
    auto check = [this, root] {
        if (root->childItems().isEmpty()) return;
        logic_.OnFirstContent();
        QObject::disconnect(firstContent_);
    };
    firstContent_ = connect(root, &QQuickItem::childrenChanged, this, check);
    check();
}

bool HostWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (!destroyed_) {
            event->ignore();
            // Without a tray icon a hidden window could never come back: closing it quits instead.
            // Queued: quitting destroys the platform window, which is still delivering this event.
            if (tray_ && tray_->Show()) logic_.OnClose();
            else
                QMetaObject::invokeMethod(
                    this, [this] { logic_.QuitFromTray(); }, Qt::QueuedConnection);
            return true;
        }
        break;
    case QEvent::Move:
    case QEvent::Resize: trackNormalGeometry(); break;
    case QEvent::Expose:
        // The start-up test reads this line to tell a shown window from one kept in the tray.
        if (isExposed()) qDebug().noquote() << "[kivora.host] window shown";
#ifndef Q_OS_WIN
        updateMinimumSize();  // the frame is known once the window is mapped
#endif
        break;
    default: break;
    }
    return QQuickWindow::event(event);
}

void HostWindow::exposeEvent(QExposeEvent* event) {
    if (!isExposed()) {
        QQuickWindow::exposeEvent(event);
        return;
    }
    // The exposures delivered together make one frame: X reports a newly mapped window twice (its map, then the
    // server's expose), and each exposure of the scene graph's window blocks this thread until its frame is
    // swapped, which on a software rasteriser costs as much as the frame itself.
    if (exposePending_) return;
    exposePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            exposePending_ = false;
            if (!isExposed()) return;
            QExposeEvent merged(QRect(QPoint(), size()));
            QQuickWindow::exposeEvent(&merged);
        },
        Qt::QueuedConnection);
}

void HostWindow::trackNormalGeometry() {
    if (windowStates() == Qt::WindowNoState && isVisible()) normalGeometry_ = geometry();
}

void HostWindow::updateMinimumSize() {
#ifdef Q_OS_WIN
    // The system asks for the minimum tracking size itself (WM_GETMINMAXINFO, answered by host/win32): a Qt minimum
    // as well would be a second, client-area one.
#else
    // The minimum is the outer size, clamped to the available area; Qt's minimum is the client's, so the frame is
    // taken off (it is zero until the window manager has decorated the window, then this runs again).
    const QScreen* s = screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    const QMargins frame = frameMargins();
    setMinimumSize(QSize(qMin(host::kMinimumLogicalSize.width, avail.width()) - frame.left() - frame.right(),
                         qMin(host::kMinimumLogicalSize.height, avail.height()) - frame.top() - frame.bottom()));
#endif
}

bool HostWindow::SetPlacement(const host::Rect& normal, bool maximized) {
#ifdef Q_OS_WIN
    // The system takes the stored rectangle as it is; Qt then shows the window in its state, so that Qt's own
    // idea of the window stays right.
    if (!host::win32::SetHiddenPlacement(nativeHandle(*this), normal)) return false;
#else
    // Here the stored rectangle is the client one, saved and restored alike: the frame is known only once the window
    // manager has decorated the mapped window, so an outer rectangle could not be put back before showing.
    const QRect client(QPoint(normal.left, normal.top), QSize(normal.right - normal.left, normal.bottom - normal.top));
    setGeometry(client);
    normalGeometry_ = client;
#endif
    if (maximized) showMaximized();
    else showNormal();
    return true;
}

void HostWindow::ShowInState(bool maximized) {
    if (maximized) showMaximized();
    else showNormal();
}

void HostWindow::ShowCurrent() { setVisible(true); }

void HostWindow::Restore() { setWindowStates(windowStates() & ~Qt::WindowMinimized); }

#ifdef Q_OS_WIN
// Attach to the foreground thread's input, take the foreground, flash when Windows refuses.
std::uint32_t HostWindow::ForegroundThread() const { return nativeOps(*this).ForegroundThread(); }
std::uint32_t HostWindow::UiThread() const { return nativeOps(*this).UiThread(); }
bool HostWindow::AttachInput(std::uint32_t thread, bool attach) { return nativeOps(*this).AttachInput(thread, attach); }
bool HostWindow::SetForeground() { return nativeOps(*this).SetForeground(); }
void HostWindow::BringToTop() { nativeOps(*this).BringToTop(); }
void HostWindow::Flash() { nativeOps(*this).Flash(); }

void HostWindow::SavePlacement() {
    // The system's placement: the normal rectangle also while maximised, minimised or hidden.
    if (const std::optional<host::PlacementValues> values = host::win32::CurrentPlacementValues(nativeHandle(*this)))
        placements_.save(*values);
}
#else
std::uint32_t HostWindow::ForegroundThread() const { return 0; }
std::uint32_t HostWindow::UiThread() const { return 0; }
bool HostWindow::AttachInput(std::uint32_t, bool) { return false; }

bool HostWindow::SetForeground() {
    requestActivate();
    return true;
}

void HostWindow::BringToTop() { raise(); }
void HostWindow::Flash() { alert(0); }

void HostWindow::SavePlacement() {
    const QRect r = normalGeometry_;
    const std::uint32_t showCmd = (windowStates() & Qt::WindowMaximized) ? host::kShowMaximized : 1;
    placements_.save(
        host::PlacementToSave({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, showCmd, 0));
}
#endif

void HostWindow::DestroyWindow() {
    destroyed_ = true;
    channel_.host().setMethodCallHandler({});
    destroy();
    QCoreApplication::exit(0);
}

void HostWindow::PostQuit() { QCoreApplication::exit(0); }

void HostWindow::SendHiddenToTray() { channel_.host().invokeMethod(QString::fromLatin1(host::kHiddenToTrayMethod)); }
