/*
 * Shows a tray icon with a menu and turns the user's choices into the command signal, which
 * carries kTrayOpen or kTrayQuit. The constructor builds the icon, the menu and the connections
 * but shows nothing. Add makes the icon visible, and Delete only hides it, so Add can show it
 * again.
 */
#include "host/qt/qt_tray.h"

#include <QAction>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

QtTray::QtTray(QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(this)), menu_(new QMenu()) {
    // Read as PNG with no format guessing: guessing loads and asks every image-format plugin first.
    QImageReader reader(QStringLiteral(":/host/kivora.png"), "png");
    reader.setAutoDetectImageFormat(false);
    icon_->setIcon(QIcon(QPixmap::fromImage(reader.read())));
    open_ = menu_->addAction(QStringLiteral("Open Kivora"));
    menu_->addSeparator();
    quit_ = menu_->addAction(QStringLiteral("Quit"));
    menu_->setDefaultAction(open_);
    icon_->setContextMenu(menu_);
    connect(open_, &QAction::triggered, this, [this] { emit command(host::kTrayOpen); });
    connect(quit_, &QAction::triggered, this, [this] { emit command(host::kTrayQuit); });
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons are ignored, so the right click that opens the context menu does not also
        // send kTrayOpen.
        if (reason == QSystemTrayIcon::Trigger) emit command(host::kTrayOpen);
    });
    connect(icon_, &QSystemTrayIcon::messageClicked, this, [this] { emit command(host::kTrayOpen); });
}

// The menu has no parent, and setContextMenu does not take ownership, so it is deleted here and
// its actions go with it. The icon is a child of this object and is destroyed later.
QtTray::~QtTray() {
    icon_->hide();
    delete menu_;
}

bool QtTray::Add(const std::u16string& tooltip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    icon_->setToolTip(QString::fromStdU16String(tooltip));
    icon_->show();
    return icon_->isVisible();
}

void QtTray::Modify(const std::u16string& tooltip) { icon_->setToolTip(QString::fromStdU16String(tooltip)); }

void QtTray::Delete() { icon_->hide(); }

void QtTray::Balloon(const std::u16string& title, const std::u16string& body) {
    icon_->showMessage(QString::fromStdU16String(title), QString::fromStdU16String(body), icon_->icon());
}

void QtTray::setMenuLabels(const std::u16string& open, const std::u16string& quit) {
    // Only the open label decides the direction; the quit label takes no part in it.
    const QString openText = QString::fromStdU16String(open);
    open_->setText(openText);
    quit_->setText(QString::fromStdU16String(quit));
    // The labels come in the app's language; the menu reads in its direction.
    menu_->setLayoutDirection(openText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}
