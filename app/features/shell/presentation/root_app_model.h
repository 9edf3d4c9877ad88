#pragma once
// The root app's state: the router's output for the navigation host, the root overlay host, the look, the
// online flag of the offline bar, the signed-in flag of the lock gate, the clamped text scale, and the window's
// lifecycle (focused = resumed, unfocused = inactive, minimised or hidden = hidden). It keeps the long-lived
// services the features registered alive and holds the two listeners of the root app.
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"
#include "framework/ui/qml/navigation_model.h"
#include "framework/ui/sheet_host.h"

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppRouter;

// The text scale the platform asks for, none when it gives none. Qt has no such setting, so none on this build;
// a platform layer that reads one overrides this.
extern const fw::Provider<std::optional<double>> platformTextScaleProvider;

// Text is never enlarged more than 1.3 times; smaller scales pass unchanged; no platform scale is no scaling.
double clampTextScale(std::optional<double> platformScale);

// Who crash reporting records as the user (CrashReporting::setAccount; tests replace it).
using CrashAccountSink = std::function<void(std::optional<qint64>)>;
extern const fw::Provider<CrashAccountSink> crashAccountSinkProvider;

// Back online while signed in: BackOnline to the data refresher, then the features' reconnect steps (the remote
// configuration's reload, not awaited). Signed out, nothing.
void refreshAfterReconnect(fw::ProviderContainer& container);

// The root app's two listeners, for as long as they live: every later change of the session tells crash
// reporting the signed-in account (or none); a change of the online status from offline to online refreshes.
// It also keeps the service probe, which brings the app back online when the service answers again.
class RootAppListeners {
public:
    explicit RootAppListeners(fw::ProviderContainer& container);

private:
    fw::Subscription session_;
    fw::Subscription online_;
    fw::Subscription probe_;
};

class RootAppModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(fw::NavigationModel* navigation READ navigation NOTIFY changed FINAL)
    Q_PROPERTY(fw::SheetHost* sheetHost READ sheetHost NOTIFY changed FINAL)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed FINAL)
    // The system's brightness in; whether the app draws dark out.
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY changed FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY changed FINAL)
    Q_PROPERTY(bool online READ online NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    Q_PROPERTY(double textScale READ textScale NOTIFY changed FINAL)
public:
    explicit RootAppModel(QObject* parent = nullptr);
    ~RootAppModel() override;

    fw::NavigationModel* navigation() const;
    fw::SheetHost* sheetHost() const;
    QString themeMode() const { return themeMode_; }
    bool systemDark() const { return systemDark_; }
    void setSystemDark(bool dark);
    bool dark() const;
    bool online() const { return online_; }
    bool signedIn() const { return signedIn_; }
    double textScale() const { return textScale_; }

    // active: the window has the focus; visible: shown and not minimised.
    Q_INVOKABLE void reportWindow(bool active, bool visible);
    // The theme every screen draws with; animated = false for the first frame.
    Q_INVOKABLE void applyDark(bool dark, bool animated);
    // The window the app is shown in: the boot's housekeeping runs once it has drawn a screen past the splash.
    Q_INVOKABLE void watchFirstScreen(QQuickWindow* window);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::shared_ptr<AppRouter> router_;
    fw::NavigationModel* navigation_ = nullptr;
    fw::SheetHost* sheetHost_ = nullptr;
    QString themeMode_ = QStringLiteral("system");
    bool systemDark_ = false;
    bool online_ = true;
    bool signedIn_ = false;
    bool restoring_ = true;
    bool housekept_ = false;
    QMetaObject::Connection firstScreen_;
    double textScale_ = 1.0;
    std::vector<fw::Subscription> services_;
    std::unique_ptr<RootAppListeners> listeners_;
};
