#pragma once
// The login screen: an e-mail address or an Iraqi mobile number, then a password or, where the configuration
// allows it, a one-time code sent to it. After a sign-in the route gates move on; the screen never navigates then.
//   LoginScreen { model: LoginScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class LoginScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Method method READ method NOTIFY changed FINAL)
    Q_PROPERTY(bool passwordMode READ passwordMode NOTIFY changed FINAL)
    Q_PROPERTY(bool codeAvailable READ codeAvailable NOTIFY changed FINAL)
    Q_PROPERTY(bool showRegistration READ showRegistration NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(FieldState* email READ email CONSTANT FINAL)
    Q_PROPERTY(FieldState* phone READ phone CONSTANT FINAL)
    Q_PROPERTY(FieldState* password READ password CONSTANT FINAL)
public:
    enum Method { Email, Phone };
    Q_ENUM(Method)

    explicit LoginScreenState(QObject* parent = nullptr);

    Method method() const { return method_; }
    bool codeAvailable() const;
    // Chosen password sign-in, or no code can be sent for this method.
    bool passwordMode() const { return withPassword_ || !codeAvailable(); }
    bool showRegistration() const;
    bool busy() const { return form_.busy(); }
    QString generalError() const;
    FieldState* email() { return &email_; }
    FieldState* phone() { return &phone_; }
    FieldState* password() { return &password_; }

    // The address trimmed and lower-cased, or the number in international form.
    QString login() const;

    // Keeps both typed texts; the kept error goes.
    Q_INVOKABLE void setMethod(LoginScreenState::Method method);
    // Password or code; the kept error and the fields' messages go.
    Q_INVOKABLE void toggleMode();
    // Sends a code in code mode, signs in with the password otherwise.
    Q_INVOKABLE QCoro::QmlTask submit();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void createAccount();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runSubmit();
    QCoro::Task<void> sendCode();
    QCoro::Task<void> signInWithPassword();
    void formChanged();
    FieldState& loginField() { return method_ == Email ? email_ : phone_; }

    Method method_ = Email;
    bool withPassword_ = false;
    FieldState email_;
    FieldState phone_;
    FieldState password_;
    FormValidation validation_;
    FormSubmit form_;
};
