#pragma once
// What both shells share: the current tab, tab switching (re-selecting goes back to the tab's first page), the
// new-debt action, the badges, the sidebar's collapsed flag and the catch-up when the app comes back.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/registry/shell_sources.h"
#include "app/core/widgets/action_list.h"
#include "app/features/shell/presentation/row_list_model.h"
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

// Every decision of the two shells: the tab table, the top-bar actions and the account menu as small list models
// (labels localized, badges shaped, spoken names composed), the titles and tooltips, and what each entry does.
class ShellModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab NOTIFY changed FINAL)
    Q_PROPERTY(int debtsBadge READ debtsBadge NOTIFY changed FINAL)
    Q_PROPERTY(int friendsBadge READ friendsBadge NOTIFY changed FINAL)
    Q_PROPERTY(int unreadBadge READ unreadBadge NOTIFY changed FINAL)
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    Q_PROPERTY(QString userName READ userName NOTIFY changed FINAL)
    // The signed-in user's picture ("" without one): the account footer's avatar.
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    // "personal" or "business"; empty while the session does not tell the account type.
    Q_PROPERTY(QString accountType READ accountType NOTIFY changed FINAL)
    Q_PROPERTY(bool amountsHidden READ amountsHidden NOTIFY changed FINAL)
    // Rows: tab, label, glyph, selectedGlyph, selected, badge (shaped, "" for none), count, spokenName.
    Q_PROPERTY(RowListModel* tabs READ tabs CONSTANT FINAL)
    // Rows: key ("qr", "amounts", "notifications"), itemName, glyph, label, selected, toggles, badge, count.
    Q_PROPERTY(RowListModel* actions READ actions CONSTANT FINAL)
    // "editProfile", "settings" and, after a divider, "signOut"; a chosen one runs chooseAccountEntry.
    Q_PROPERTY(ActionList* accountMenu READ accountMenu CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString accountTypeLabel READ accountTypeLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString sidebarToggleLabel READ sidebarToggleLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString newDebtTooltip READ newDebtTooltip NOTIFY changed FINAL)
    Q_PROPERTY(QString searchTooltip READ searchTooltip NOTIFY changed FINAL)
public:
    explicit ShellModel(QObject* parent = nullptr);

    int currentTab() const;
    int debtsBadge() const { return debtsBadge_; }
    int friendsBadge() const { return friendsBadge_; }
    int unreadBadge() const { return unreadBadge_; }
    bool collapsed() const { return collapsed_; }
    bool signedIn() const { return signedIn_; }
    QString userName() const { return userName_; }
    QString avatarUrl() const { return avatarUrl_; }
    QString accountType() const { return accountType_; }
    bool amountsHidden() const { return amountsHidden_; }
    RowListModel* tabs() const { return tabs_; }
    RowListModel* actions() const { return actions_; }
    ActionList* accountMenu() const { return accountMenu_; }
    QString title() const;
    QString accountTypeLabel() const;
    QString sidebarToggleLabel() const;
    QString newDebtTooltip() const;
    QString searchTooltip() const;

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
    // A top-bar action by its key: the QR page, the amounts' mask, the notifications.
    Q_INVOKABLE void triggerAction(const QString& key);
    // An account-menu entry by its key: edit the profile, the settings tab, sign out.
    Q_INVOKABLE void chooseAccountEntry(const QString& key);
    // The badge text of a count in the chosen digits, isolated left to right ("9+" keeps its order).
    QString badgeText(int count) const;

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void load();
    void rebuildRows();
    // On each return to the foreground: the stored background sync payloads (one merged SyncArrived), then
    // AppResumed, both only while the shell is still shown; failures are swallowed.
    static QCoro::Task<void> catchUp(QPointer<ShellModel> self, fw::ProviderContainer* container);
    std::shared_ptr<AppRouter> router_;
    RowListModel* tabs_;
    RowListModel* actions_;
    ActionList* accountMenu_;
    int debtsBadge_ = 0, friendsBadge_ = 0, unreadBadge_ = 0;
    bool collapsed_ = false, signedIn_ = false, amountsHidden_ = false;
    QString userName_, avatarUrl_, accountType_;
};

std::shared_ptr<DesktopSidebarCollapsed> desktopSidebarCollapsedOf(fw::ProviderContainer& c);
