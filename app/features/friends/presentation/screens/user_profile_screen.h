#pragma once
// "/users/:username", and the right pane of the desktop friends view: another person as the viewer sees them,
// the relationship button, the shared debts, "New debt with" for a friend and Block. Shown is the changed profile
// (what the button handed back), else the loaded one, else the one the opener passed.
//   UserProfileScreen { model: UserProfileScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/presentation/relationship_button.h"

#include <QCoro/QCoroQmlTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The profile's More sheet (ProfileMoreSheet): "block" (destructive).
QList<UiAction> profileMoreActions(const AppLocalizations& l10n);

// What the page shows of the person, display-ready.
struct ProfilePageView {
    Q_GADGET
    QML_VALUE_TYPE(profilePageView)
    Q_PROPERTY(double userId MEMBER userId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString username MEMBER username FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(QString heroTag MEMBER heroTag FINAL)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness FINAL)
    Q_PROPERTY(bool deleted MEMBER deleted FINAL)
    Q_PROPERTY(int deletionDaysLeft MEMBER deletionDaysLeft FINAL)
    Q_PROPERTY(bool friends MEMBER friends FINAL)
    Q_PROPERTY(QString friendsSince MEMBER friendsSince FINAL)
    Q_PROPERTY(QString deletedNote MEMBER deletedNote FINAL)
    Q_PROPERTY(QString newDebtLabel MEMBER newDebtLabel FINAL)
public:
    double userId = 0;
    QString name;
    QString username;
    QString avatarUrl;
    QString heroTag;
    bool isBusiness = false;
    bool deleted = false;
    int deletionDaysLeft = -1;  // shown only when not deleted; below 0: none
    bool friends = false;
    QString friendsSince;  // the pill's text; empty: no pill
    QString deletedNote;
    QString newDebtLabel;  // empty: no bottom bar
    bool operator==(const ProfilePageView&) const = default;
};

ProfilePageView profilePageView(const AppLocalizations& l10n, const UserProfile& profile,
                                const std::function<QString(const QString&)>& shape);

class UserProfileScreenModel : public L10nViewModel, public RelationshipHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY inputsChanged FINAL)
    // A UserProfile, shown until one is loaded (the route's record sets it too).
    Q_PROPERTY(QVariant initialProfile READ initialProfile WRITE setInitialProfile NOTIFY inputsChanged FINAL)
    // The desktop pane: a close button that emits closeRequested, which a confirmed block also does.
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY inputsChanged FINAL)
    Q_PROPERTY(Body body READ body NOTIFY changed FINAL)
    Q_PROPERTY(ProfilePageView view READ view NOTIFY changed FINAL)
    // The shown UserProfile, for the relationship button.
    Q_PROPERTY(QVariant shownProfile READ shownProfileValue NOTIFY changed FINAL)
    Q_PROPERTY(bool notFound READ notFound NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(QString moreLabel READ moreLabel NOTIFY textsChanged FINAL)
public:
    enum class Body { Skeleton, Error, Page };
    Q_ENUM(Body)

    explicit UserProfileScreenModel(QObject* parent = nullptr);

    QString username() const { return username_; }
    void setUsername(const QString& username);
    QVariant initialProfile() const;
    void setInitialProfile(const QVariant& profile);
    bool closable() const { return closable_; }
    void setClosable(bool closable);

    // The changed profile, else the member's, else the initial one.
    std::optional<UserProfile> shownProfile() const;
    QVariant shownProfileValue() const;
    Body body() const;
    ProfilePageView view() const;
    bool notFound() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QString moreLabel() const;

    // The button's results (also after the button is gone).
    void relationshipChanged(const UserProfile& profile) override;
    void personBlocked(const UserProfile& profile) override;
    Q_INVOKABLE void attach(RelationshipButtonModel* button);

    // The More sheet, then the block flow; leaves after a block.
    Q_INVOKABLE QCoro::QmlTask more();
    Q_INVOKABLE void newDebt();
    // Loads the member again and ends with its answer.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void retry();

signals:
    void inputsChanged();
    void changed();
    void closeRequested();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    QCoro::Task<void> moreTask();
    void follow();
    void leave();
    std::optional<ApiException> failure() const;

    QString username_;
    std::optional<UserProfile> initial_;
    std::optional<UserProfile> changed_;
    fw::AsyncValue<UserProfile> value_;
    bool closable_ = false;
    bool following_ = false;
};
