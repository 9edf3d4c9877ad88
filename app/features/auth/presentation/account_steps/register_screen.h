#pragma once
// The registration form: name, username, one contact (an e-mail address or a phone number, as the configuration
// allows) and a password. A registration signs the new user in at once; the route gates then ask for the contact's
// code. Both contact texts are kept when switching; only the shown one is sent.
//   RegisterScreen { model: RegisterScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"
#include "app/core/widgets/username_field.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

struct AppFeatures;

class RegisterScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FieldState* name READ name CONSTANT FINAL)
    Q_PROPERTY(UsernameFieldModel* usernameField READ usernameField CONSTANT FINAL)
    Q_PROPERTY(FieldState* email READ email CONSTANT FINAL)
    Q_PROPERTY(FieldState* phone READ phone CONSTANT FINAL)
    Q_PROPERTY(FieldState* password READ password CONSTANT FINAL)
    Q_PROPERTY(FieldState* confirmation READ confirmation CONSTANT FINAL)
    Q_PROPERTY(bool withPhone READ withPhone NOTIFY changed FINAL)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit RegisterScreenState(QObject* parent = nullptr);

    FieldState* name() { return &name_; }
    FieldState* username() { return &username_; }
    UsernameFieldModel* usernameField() { return &usernameField_; }
    FieldState* email() { return &email_; }
    FieldState* phone() { return &phone_; }
    FieldState* password() { return &password_; }
    FieldState* confirmation() { return &confirmation_; }

    // Phone sign-up off, or no code channel for phones.
    bool emailOnly() const;
    // E-mail sign-up off (whatever the phone switches say).
    bool phoneOnly() const;
    bool withPhone() const;
    // Both contact modes are allowed.
    bool canSwitch() const { return !emailOnly() && !phoneOnly(); }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    // E-mail or phone (only when both are allowed); both texts are kept.
    Q_INVOKABLE void switchContact();
    // "Already have an account?": the login page in place of this one.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runSubmit();
    void formChanged();
    AppFeatures features() const;

    bool usePhone_ = false;
    FieldState name_;
    FieldState username_;
    FieldState email_;
    FieldState phone_;
    FieldState password_;
    FieldState confirmation_;
    UsernameFieldModel usernameField_;
    FormValidation validation_;
    FormSubmit form_;
};
