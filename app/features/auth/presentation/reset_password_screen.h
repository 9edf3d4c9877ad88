#pragma once
// The reset screen: the code sent to the login (the page's text record), a new password and its confirmation;
// success shows a toast and starts again at the login screen. Resends by the server's choice or, for a phone,
// by WhatsApp or SMS.
//   ResetPasswordScreen { model: ResetPasswordScreenState { page: screen.pageContext } }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/phone_channel.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ResetPasswordScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY changed FINAL)
    Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
    Q_PROPERTY(QString intro READ intro NOTIFY changed FINAL)
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(FieldState* newPassword READ newPassword CONSTANT FINAL)
    Q_PROPERTY(FieldState* confirmation READ confirmation CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit ResetPasswordScreenState(QObject* parent = nullptr);

    QString login() const { return login_; }
    void setLogin(const QString& login);
    bool byEmail() const { return login_.contains(u'@'); }
    PhoneChannel channel() const { return entry_->channel().value_or(PhoneChannel::whatsapp); }
    QString channelText() const { return entry_->channelText(); }
    QString intro() const;
    CodeEntryModel* entry() const { return entry_; }
    QString code() const { return entry_->text(); }
    // The kept refusal's field message for the code, else its text when its code begins with "OTP_".
    QString codeError() const;
    FieldState* newPassword() { return &newPassword_; }
    FieldState* confirmation() { return &confirmation_; }
    bool resending() const { return entry_->resending(); }
    QVariant resendDeadline() const { return entry_->resendDeadline(); }
    bool busy() const { return form_.busy(); }
    // Empty while the code shows an error.
    QString generalError() const;

    // A user edit of the code: a code error shown goes.
    Q_INVOKABLE void editCode(const QString& code);
    Q_INVOKABLE QCoro::QmlTask submit();
    Q_INVOKABLE QCoro::QmlTask resend();
    Q_INVOKABLE QCoro::QmlTask resendVia(const QString& channel);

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
    bool codeErrorDismissed_ = false;
    FieldState newPassword_;
    FieldState confirmation_;
    FormValidation validation_;
    FormSubmit form_;
    CodeEntryModel* entry_;
};
