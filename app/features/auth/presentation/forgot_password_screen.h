#pragma once
// The forgotten-password screen: the login, then a reset code sent to it and the reset screen on top. It sends
// whenever it is submitted (the server's refusal says when it is too soon).
//   ForgotPasswordScreen { model: ForgotPasswordScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class ForgotPasswordScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FieldState* login READ loginField CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit ForgotPasswordScreenState(QObject* parent = nullptr);

    FieldState* loginField() { return &login_; }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    // The typed text trimmed; with its digits made ASCII unless it holds "@".
    static QString loginValue(const QString& typed);

    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void changed();

private:
    QCoro::Task<void> runSubmit();
    FieldState login_;
    FormValidation validation_;
    FormSubmit form_;
};
