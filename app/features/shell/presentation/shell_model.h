#pragma once
// What both shells share: the current tab, tab switching (re-selecting goes back to the tab's first page), the
// new-debt action, the badges, the sidebar's collapsed flag and the catch-up when the app comes back.
#include "app/core/registry/shell_sources.h"
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppRouter;

class AppPrefs;

// Whether the desktop sidebar is collapsed, stored in "desktop_sidebar_collapsed".
class DesktopSidebarCollapsed : public fw::Notifier<bool> {
public:
    DesktopSidebarCollapsed(bool collapsed, std::shared_ptr<AppPrefs> prefs);
    // Flips the flag at once, then stores it.
    QCoro::Task<> toggle();

private:
    std::shared_ptr<AppPrefs> prefs_;
};

class ShellModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
    Q_PROPERTY(int debtsBadge READ debtsBadge NOTIFY changed)
    Q_PROPERTY(int friendsBadge READ friendsBadge NOTIFY changed)
    Q_PROPERTY(int unreadBadge READ unreadBadge NOTIFY changed)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    // "personal" or "business"; empty while the session does not tell the account type.
    Q_PROPERTY(QString accountType READ accountType NOTIFY changed)
    Q_PROPERTY(bool amountsHidden READ amountsHidden NOTIFY changed)
public:
    explicit ShellModel(QObject* parent = nullptr) : fw::ViewModel(parent) {}

    int currentTab() const;
    int debtsBadge() const { return debtsBadge_; }
    int friendsBadge() const { return friendsBadge_; }
    int unreadBadge() const { return unreadBadge_; }
    bool collapsed() const { return collapsed_; }
    bool signedIn() const { return signedIn_; }
    QString userName() const { return userName_; }
    QString accountType() const { return accountType_; }
    bool amountsHidden() const { return amountsHidden_; }

    Q_INVOKABLE void select(int tab);
    Q_INVOKABLE void newDebt();
    Q_INVOKABLE void push(const QString& location);
    // A search result: the debt's page, or the person's profile (nothing without a username).
    Q_INVOKABLE void openDebt(const QString& id);
    Q_INVOKABLE void openUser(const QString& username);
    Q_INVOKABLE void toggleCollapsed();
    // The home amounts' mask, per account.
    Q_INVOKABLE void toggleAmounts();
    // Asks to confirm signing out on this device.
    Q_INVOKABLE void signOut();
    // "9+" from 10, nothing below 1.
    Q_INVOKABLE static QString badgeText(int count);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void load();
    // On each return to the foreground: the stored background sync payloads (one merged SyncArrived), then
    // AppResumed, both only while the shell is still shown; failures are swallowed.
    static QCoro::Task<void> catchUp(QPointer<ShellModel> self, fw::ProviderContainer* container);
    std::shared_ptr<AppRouter> router_;
    int debtsBadge_ = 0, friendsBadge_ = 0, unreadBadge_ = 0;
    bool collapsed_ = false, signedIn_ = false, amountsHidden_ = false;
    QString userName_, accountType_;
};

std::shared_ptr<DesktopSidebarCollapsed> desktopSidebarCollapsedOf(fw::ProviderContainer& c);
