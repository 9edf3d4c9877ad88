#pragma once
// The one control that sends, withdraws, accepts and declines friend requests and unfriends or blocks a person,
// for the profile its host gives it; it hands the changed profile back and keeps no relationship of its own.
//   RelationshipButton { model: RelationshipButtonModel { profile: view.profile } }
// List rows make no model: their screen keeps one per person it runs a step for and gives each row its button's
// state as roles (see FriendSearchScreenModel).
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/friend_models.h"
#include "app/core/widgets/action_list.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The relationship after a server's answer.
namespace RelationshipAfter {
// Auto-accepted: friends since the request's acceptance (else now); otherwise requested with the request's id.
Relationship sent(const SendRequestResult& result);
Relationship accepted(const FriendRequest& request);
}  // namespace RelationshipAfter

// Asks (destructive), then unfriends or blocks; the info toast while the context lives. False when not
// confirmed; a refusal fails out before the toast.
QCoro::Task<bool> confirmUnfriend(QObject* context, fw::ProviderContainer* container, PublicUser person);
QCoro::Task<bool> confirmBlock(QObject* context, fw::ProviderContainer* container, PublicUser person);

class AppLocalizations;

// A friend's menu (FriendMenuSheet): "unfriend", then "block" (destructive).
QList<UiAction> friendMenuActions(const AppLocalizations& l10n);

// Where a button's results go when its host outlives the button (a list row that scrolled away).
class RelationshipHost {
public:
    virtual ~RelationshipHost() = default;
    virtual void relationshipChanged(const UserProfile& profile) = 0;
    virtual void personBlocked(const UserProfile& profile) = 0;
};

class RelationshipButtonModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A UserProfile.
    Q_PROPERTY(QVariant profile READ profileValue WRITE setProfileValue NOTIFY profileChanged FINAL)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY profileChanged FINAL)
    Q_PROPERTY(QString qrToken READ qrToken WRITE setQrToken NOTIFY profileChanged FINAL)
    Q_PROPERTY(Action action READ action NOTIFY profileChanged FINAL)
    Q_PROPERTY(Running running READ running NOTIFY runningChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY runningChanged FINAL)
    // The main button's caption (add, requested, friends), by the form.
    Q_PROPERTY(QString label READ label NOTIFY textsOrProfileChanged FINAL)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString declineLabel READ declineLabel NOTIFY textsChanged FINAL)
public:
    enum class Action { Add, Requested, Respond, Friends, Unavailable };
    Q_ENUM(Action)
    enum class Running { None, Adding, Cancelling, Accepting, Declining, Menu };
    Q_ENUM(Running)

    explicit RelationshipButtonModel(QObject* parent = nullptr);

    QVariant profileValue() const { return QVariant::fromValue(profile_); }
    void setProfileValue(const QVariant& value);
    const UserProfile& profile() const { return profile_; }
    void setProfile(const UserProfile& profile);
    bool compact() const { return compact_; }
    void setCompact(bool compact);
    QString qrToken() const { return qrToken_; }
    void setQrToken(const QString& token);
    Action action() const { return actionFor(profile_); }
    static Action actionFor(const UserProfile& profile);
    // The main button's caption for an action, by the form.
    static QString labelFor(Action action, bool compact, const AppLocalizations& l10n);
    Running running() const { return running_; }
    bool busy() const { return running_ != Running::None; }
    bool shows(qint64 personId) const { return profile_.user.id == personId; }
    QString label() const;
    QString acceptLabel() const;
    QString declineLabel() const;
    // Results also go here, even after this button is gone.
    void setHost(RelationshipHost* host, QObject* hostObject);

    // The main button: add, withdraw (after its confirmation) or the friend menu.
    Q_INVOKABLE QCoro::QmlTask press();
    Q_INVOKABLE QCoro::QmlTask accept();
    Q_INVOKABLE QCoro::QmlTask decline();

signals:
    void profileChanged();
    void runningChanged();
    void textsOrProfileChanged();
    void changedTo(const QVariant& profile);
    void blocked();

private:
    QCoro::Task<void> pressTask();
    QCoro::Task<void> acceptTask();
    QCoro::Task<void> declineTask();
    using Step = std::function<QCoro::Task<void>(QPointer<RelationshipButtonModel>)>;
    QCoro::Task<void> run(Running what, Step steps);
    void setRunning(Running running);
    void deliverChanged(const UserProfile& profile);
    void deliverBlocked(const UserProfile& profile);

    UserProfile profile_;
    bool compact_ = false;
    QString qrToken_;
    Running running_ = Running::None;
    // Counts the people the button has shown: a list reuses its rows, and a step started for one person neither
    // marks nor reports to the button once it shows another.
    quint64 shown_ = 0;
    RelationshipHost* host_ = nullptr;
    QPointer<QObject> hostObject_;
};
