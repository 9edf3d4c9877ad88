#pragma once
// The username gate: the server's proposed username pre-filled (and counted available), saved through PATCH "/me";
// the session's new user lets the route gate move on. No success message.
//   ChooseUsernameScreen { model: ChooseUsernameScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"
#include "app/core/widgets/username_field.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class ChooseUsernameScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UsernameFieldModel* usernameField READ usernameField NOTIFY ready FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit ChooseUsernameScreenState(QObject* parent = nullptr);

    UsernameFieldModel* usernameField() const { return field_; }
    FieldState* username() { return &username_; }
    bool busy() const { return form_.busy(); }
    QString generalError() const;

    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void changed();
    void ready();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runSubmit();
    FieldState username_;
    FormValidation validation_;
    FormSubmit form_;
    UsernameFieldModel* field_ = nullptr;
};
