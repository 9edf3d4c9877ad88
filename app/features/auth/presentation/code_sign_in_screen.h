#pragma once
// The code sign-in screen: the six-digit code sent to the login (the page's text record), with resends by the
// server's choice or, for a phone, by WhatsApp or SMS. After a sign-in the route gates move on.
//   CodeSignInScreen { model: CodeSignInScreenState { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/phone_channel.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CodeSignInScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY changed FINAL)
    Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
    Q_PROPERTY(QString headerGlyph READ headerGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed FINAL)
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit CodeSignInScreenState(QObject* parent = nullptr);

    QString login() const { return login_; }
    void setLogin(const QString& login);
    bool byEmail() const { return login_.contains(u'@'); }
    PhoneChannel channel() const { return entry_->channel().value_or(PhoneChannel::whatsapp); }
    // The channel CodeEntry shows: none for an e-mail login.
    QString channelText() const { return entry_->channelText(); }
    QString headerGlyph() const;
    QString sentence() const;
    CodeEntryModel* entry() const { return entry_; }
    QString code() const { return entry_->text(); }
    QString codeError() const { return entry_->error(); }
    bool resending() const { return entry_->resending(); }
    QVariant resendDeadline() const { return entry_->resendDeadline(); }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    // A user edit of the code: a shown code error goes.
    Q_INVOKABLE void editCode(const QString& code);
    Q_INVOKABLE QCoro::QmlTask submit();
    // Without a channel: the server's choice.
    Q_INVOKABLE QCoro::QmlTask resend();
    // "whatsapp" or "sms".
    Q_INVOKABLE QCoro::QmlTask resendVia(const QString& channel);
    // Back to the login screen to correct the login.
    Q_INVOKABLE void changeLogin();

signals:
    void changed();

protected:
    void onContainerReady() override;
    // The page's record is the login.
    void onPageSet() override;

private:
    QCoro::Task<void> runSubmit();
    QCoro::Task<void> runResend(std::optional<PhoneChannel> via);
    // The cooldown key and the channel shown follow the login.
    void loginChanged();

    QString login_;
    FormSubmit form_;
    CodeEntryModel* entry_;
};
