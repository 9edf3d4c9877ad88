#pragma once
// "Continue with Apple": the Apple credential, the product API's sign-in with it, then the session, with a
// diagnostic trail in the log. This build never shows the button (the section leaves it out).
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppleButtonModel : public L10nViewModel {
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
