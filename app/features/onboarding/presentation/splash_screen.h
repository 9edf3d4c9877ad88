#pragma once
// The splash while the session restores: the brand screen, or the failed restore's error view with its retry.
//   SplashScreen { model: SplashScreenState {} }
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <exception>

class SplashScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A restore failed in a way a retry may fix: the error view instead of the brand.
    Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
    Q_PROPERTY(bool offline READ offline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
public:
    explicit SplashScreenState(QObject* parent = nullptr);

    bool failed() const { return error_ != nullptr; }
    bool offline() const;
    QString errorTitle() const;
    QString errorMessage() const;

    // Restores again; the brand screen comes back while it runs.
    Q_INVOKABLE QCoro::QmlTask retry();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runRetry();
    void load();
    std::exception_ptr error_;
};
