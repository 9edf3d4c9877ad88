#pragma once
// The device name sent at sign-in, and the screen brightness raised while a payment code is shown.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// The operating system's name, trimmed and cut to 100 characters; "Kivora app" when empty or unreadable.
QString deviceNameFrom(const std::function<QString()>& read);

extern const fw::Provider<QString> deviceNameProvider;

class BrightnessControl {
public:
    virtual ~BrightnessControl() = default;
    virtual QCoro::Task<void> raise() = 0;
    virtual QCoro::Task<void> restore() = 0;
};

// The application's own screen brightness. A desktop has no such interface, so both calls complete without
// effect; failures never reach the caller.
class PluginBrightnessControl : public BrightnessControl {
public:
    QCoro::Task<void> raise() override;
    QCoro::Task<void> restore() override;
};

extern const fw::Provider<std::shared_ptr<BrightnessControl>> brightnessControlProvider;
