#pragma once
// "/welcome": where every signed-out user starts. Sign-up follows the feature switches; a pending invitation
// greets the invited person with the inviter's preview once it has arrived (a code the server no longer knows is
// forgotten); after the first frame, once per appearance, an expired session is told and the invite probe runs.
//   WelcomeScreen { model: WelcomeScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/inviter_preview.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

class WelcomeScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "registration" and one of "email_signup" and "phone_signup" on: Create account and a secondary Sign in.
    Q_PROPERTY(bool signUpAvailable READ signUpAvailable NOTIFY changed FINAL)
    // A pending invitation hides "Have an invite code?", also while its preview loads.
    Q_PROPERTY(bool showInviteCode READ showInviteCode NOTIFY changed FINAL)
    Q_PROPERTY(bool invited READ invited NOTIFY changed FINAL)
    Q_PROPERTY(QString inviterName READ inviterName NOTIFY changed FINAL)
    Q_PROPERTY(QString inviterAvatarUrl READ inviterAvatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool inviterBusiness READ inviterBusiness NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    // The name as it stands in the subtitle (isolated), for the business mark after it; empty without a preview.
    Q_PROPERTY(QString subtitleName READ subtitleName NOTIFY changed FINAL)
public:
    explicit WelcomeScreenState(QObject* parent = nullptr);

    bool signUpAvailable() const { return signUp_; }
    bool showInviteCode() const { return !pendingCode_; }
    bool invited() const { return preview_.has_value(); }
    QString inviterName() const { return preview_ ? preview_->name : QString(); }
    QString inviterAvatarUrl() const { return preview_ ? preview_->avatarUrl.value_or(QString()) : QString(); }
    bool inviterBusiness() const { return preview_ && preview_->accountType == AccountType::business; }
    QString title() const;
    QString subtitle() const;
    QString subtitleName() const;

    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void enterInviteCode();
    // The screen's first frame is on screen: the expired-session message and the invite probe, once.
    Q_INVOKABLE QCoro::QmlTask appeared();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runAppeared();
    void loadFeatures();
    void followInvitation();
    void loadPreview();

    bool signUp_ = true;
    std::optional<QString> pendingCode_;
    std::optional<InviterPreview> preview_;
    bool appeared_ = false;
};
