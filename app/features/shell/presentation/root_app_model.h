#pragma once
// The root app's state: the router's output for the navigation host, the root overlay host, the look, and the
// window's lifecycle (focused = resumed, unfocused = inactive, minimised or hidden = hidden).
#include "framework/providers/providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppRouter;
namespace fw {
class NavigationModel;
class SheetHost;
}

class RootAppModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* navigation READ navigation NOTIFY changed)
    Q_PROPERTY(QObject* sheetHost READ sheetHost NOTIFY changed)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
public:
    explicit RootAppModel(QObject* parent = nullptr) : fw::ViewModel(parent) {}
    ~RootAppModel() override;

    QObject* navigation() const;
    QObject* sheetHost() const;
    QString themeMode() const { return themeMode_; }

    // active: the window has the focus; visible: shown and not minimised.
    Q_INVOKABLE void reportWindow(bool active, bool visible);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void startLongLivedServices();
    std::shared_ptr<AppRouter> router_;
    fw::NavigationModel* navigation_ = nullptr;
    fw::SheetHost* sheetHost_ = nullptr;
    QString themeMode_ = QStringLiteral("system");
};
