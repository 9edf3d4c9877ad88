#pragma once
// The boot screen's state: splash until the boot function gives its result, then the root scope.
#include <QObject>
#include <QVariantMap>
#include <QCoro/QCoroTask>
#include <functional>

#include "app/core/startup/app_boot.h"

QCoro::Task<AppBoot> bootApp();

class BootApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    using BootFunction = std::function<QCoro::Task<AppBoot>()>;
    BootApp(QObject* parent, BootFunction boot);
    ~BootApp() override;
    bool ready() const { return ready_; }

    // Initial properties of the failure screen (its one text and direction).
    static QVariantMap failureProperties();

signals:
    void readyChanged();

private:
    QCoro::Task<void> _start();
    BootFunction boot_;
    bool ready_ = false;
};
