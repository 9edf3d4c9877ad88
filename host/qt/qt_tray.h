#pragma once
// The tray icon over QSystemTrayIcon with its two-item menu. Needs a QApplication (the menu is a widget).
#include "host/core/tray.h"

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

class QtTray : public QObject, public host::TrayShell {
    Q_OBJECT
public:
    explicit QtTray(QObject* parent = nullptr);
    ~QtTray() override;

    bool Add(const std::u16string& tooltip) override;
    void Modify(const std::u16string& tooltip) override;
    void Delete() override;
    void Balloon(const std::u16string& title, const std::u16string& body) override;

    // Also lays the menu out in the labels' reading direction.
    void setMenuLabels(const std::u16string& open, const std::u16string& quit);
    QMenu* menu() const { return menu_; }

signals:
    void command(int command);

private:
    QSystemTrayIcon* icon_;
    QMenu* menu_;
    QAction* open_;
    QAction* quit_;
};
