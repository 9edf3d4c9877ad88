#pragma once
// The profile tab: the header of the signed-in user and the sections of settings rows. Every rule of which row
// shows and what it says is here (profileSections); QML lays the rows out and hands taps back by their key.
//   ProfileScreen { model: ProfileScreenModel {} }
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/l10n/numerals.h"
#include "app/core/records/app_config.h"
#include "app/core/records/user.h"
#include "app/core/theme/app_theme_mode.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppLocalizations;

// What a profile row does: Route pushes its `route`, Sheet and Action run by its key, Switch shows `checked`; and
// two places QML fills itself: AccountType (the account-type rows) and Plan (the plan card).
namespace ProfileRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Route, Sheet, Action, Switch, AccountType, Plan };
Q_ENUM_NS(Value)
}  // namespace ProfileRowKind

struct ProfileRow {
    Q_GADGET
    QML_VALUE_TYPE(profileRow)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString hint MEMBER hint FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(ProfileRowKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)
    Q_PROPERTY(bool destructive MEMBER destructive FINAL)
public:
    QString key;
    QString glyph;
    QString title;
    QString hint;
    QString value;
    ProfileRowKind::Value kind = ProfileRowKind::Route;
    QString route;
    bool checked = false;
    bool enabled = true;
    bool destructive = false;
    bool operator==(const ProfileRow&) const = default;
};

struct ProfileSection {
    Q_GADGET
    QML_VALUE_TYPE(profileSection)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QList<ProfileRow> rows MEMBER rows FINAL)
public:
    QString key;
    QString title;
    QList<ProfileRow> rows;
    bool operator==(const ProfileSection&) const = default;
};

// What the rows are made from.
struct ProfileSources {
    User user;
    AppLanguage language = AppLanguage::ckb;
    ThemeMode theme = ThemeMode::system;
    Numerals numerals = Numerals::western;
    int unread = 0;
    bool appLockOn = false;
    // None while the remote configuration is not loaded.
    std::optional<AppConfig> config;
    // A discoverable row's value while its save runs, by wire key.
    QHash<QString, bool> pending;
};

// The terms ("terms") or privacy ("privacy") page: a loaded configuration's link (none when it has none), else the
// product's own page.
std::optional<QString> legalLink(const std::optional<AppConfig>& config, const QString& document);

// The email or phone row's second line: "Not added", or the address kept left to right, " · " and its state.
QString contactText(const AppLocalizations& l10n, const std::optional<QString>& address, bool verified);

// The sections in order; `shape` writes digits in the chosen style.
QList<ProfileSection> profileSections(const AppLocalizations& l10n, const ProfileSources& sources,
                                      const std::function<QString(const QString&)>& shape);

class ProfileScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool business READ business NOTIFY changed FINAL)
    // "@" and the username, kept left to right; empty without one.
    Q_PROPERTY(QString handle READ handle NOTIFY changed FINAL)
    Q_PROPERTY(bool verified READ verified NOTIFY changed FINAL)
    // profileSection each, in order.
    Q_PROPERTY(QList<ProfileSection> sections READ sectionList NOTIFY changed FINAL)
public:
    explicit ProfileScreenModel(QObject* parent = nullptr);

    bool signedIn() const { return user().has_value(); }
    QString name() const;
    QString avatarUrl() const;
    bool business() const;
    QString handle() const;
    bool verified() const;
    QList<ProfileSection> sectionList() const;
    std::optional<User> user() const;
    bool saving(const QString& key) const { return pending_.contains(key); }

    // A tap on the row (a switch row toggles to the opposite of what it shows).
    Q_INVOKABLE QCoro::QmlTask activate(const QString& key);
    // A switch moved to `on`.
    Q_INVOKABLE QCoro::QmlTask toggle(const QString& key, bool on);
    Q_INVOKABLE QCoro::QmlTask signOut();
    Q_INVOKABLE void openQr();
    Q_INVOKABLE void editProfile();
    // Pull to refresh: the plan again, then the user; ends when both are done.
    Q_INVOKABLE QCoro::QmlTask refresh();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::optional<ProfileRow> row(const QString& key) const;
    void push(const QString& route);
    QCoro::Task<void> runActivate(ProfileRow row);
    QCoro::Task<void> runDiscoverable(QString key, bool on);
    QCoro::Task<void> runShopMode(bool on);
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> providerSheet(bool google);
    QCoro::Task<void> openSheet(QString sheet);

    QHash<QString, bool> pending_;
};
