#pragma once
// Changing the password, or setting a first one for an account made with Google or Apple. Which of the two is read
// from the session's user each time the page asks (not watched).
//   ChangePasswordScreen { model: ChangePasswordScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ChangePasswordScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
    Q_PROPERTY(QString noteGlyph READ noteGlyph NOTIFY changed FINAL)
    Q_PROPERTY(FieldState* current READ current CONSTANT FINAL)
    Q_PROPERTY(FieldState* password READ password CONSTANT FINAL)
    Q_PROPERTY(FieldState* confirmation READ confirmation CONSTANT FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit ChangePasswordScreenModel(QObject* parent = nullptr);

    // True without a signed-in user.
    bool hasPassword() const;
    bool appleOnly() const;
    QString title() const;
    QString note() const;
    QString noteGlyph() const;
    FieldState* current() { return &current_; }
    FieldState* password() { return &password_; }
    FieldState* confirmation() { return &confirmation_; }
    // The form's own fields: "current_password" only while its field shows, and "password".
    QStringList ownFields() const;
    QString generalError() const;
    bool busy() const { return submit_.busy(); }

    Q_INVOKABLE QCoro::QmlTask submit();

signals:
    void changed();
    // Saved: the page closes.
    void done();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runSubmit();
    void showServerErrors();

    FieldState current_;
    FieldState password_;
    FieldState confirmation_;
    FormSubmit submit_;
};
