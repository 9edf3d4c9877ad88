#pragma once
// "Continue with Google": the ID token from the browser flow, the product API's sign-in with it, then the
// session. Every failure ends in a sheet, the account-suspended sheet or a toast, with busy cleared; the sign-in
// still completes in the session when the screen is gone, but nothing is shown then.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class GoogleButtonModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString label READ label NOTIFY textsChanged)
    Q_PROPERTY(QString glyph READ glyph CONSTANT)
public:
    using L10nViewModel::L10nViewModel;
    bool busy() const { return busy_; }
    QString label() const;
    QString glyph() const;

    // Ignored while busy.
    Q_INVOKABLE QCoro::QmlTask signIn();

signals:
    void busyChanged();

private:
    QCoro::Task<void> runSignIn();
    void setBusy(bool busy);
    bool busy_ = false;
};
