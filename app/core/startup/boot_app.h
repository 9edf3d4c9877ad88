#pragma once
// The boot screen's state: the splash until the boot function gives its result, then the root scope with the
// boot's objects supplied, which the boot screen owns: it goes with the root item, before the engine.
#include "app/core/startup/app_boot.h"
#include "app/core/startup/boot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// What the boot's result builds (the root container and what hangs on it); destroyed with the BootApp.
class RootScope {
public:
    virtual ~RootScope() = default;
};

class BootApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    using BootFunction = std::function<QCoro::Task<AppBoot>()>;
    // Called once with the boot's result, before the root app is shown (builds the root scope).
    using RootScopeBuilder = std::function<std::unique_ptr<RootScope>(const AppBoot&)>;

    BootApp(QObject* parent, BootFunction boot, RootScopeBuilder buildRootScope = {},
            BootDeps fallbackDeps = BootDeps::system());
    ~BootApp() override;

    bool ready() const { return result_.has_value(); }
    const std::optional<AppBoot>& result() const { return result_; }

    // Initial properties of the failure screen: its text, its close button's label and its direction.
    static QVariantMap failureProperties();

signals:
    void readyChanged();

private:
    QCoro::Task<void> _start();
    BootFunction boot_;
    RootScopeBuilder buildRootScope_;
    BootDeps fallbackDeps_;
    std::optional<AppBoot> result_;
    std::unique_ptr<RootScope> rootScope_;
};
