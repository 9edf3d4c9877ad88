/*
 * Supplies the device name and the brightness control through providers, the name coming from a
 * reader that tests or callers can replace.
 */
#include "app/core/utils/platform_services.h"

#include "framework/async/detach.h"

#include <QDebug>
#include <QSysInfo>
#include <exception>

// A null reader means the system's product type is used. Trimming comes before the cut, so leading
// spaces don't use up the 100 characters; a text of spaces ends up empty and gives the fallback.
QString deviceNameFrom(const std::function<QString()>& read) {
    QString name;
    try {
        name = (read ? read() : QSysInfo::productType()).trimmed().left(100);
    } catch (...) {
        qDebug().noquote() << "[kivora.app] device name not read:" << fw::describe(std::current_exception());
        name.clear();
    }
    return name.isEmpty() ? QStringLiteral("Kivora app") : name;
}

QCoro::Task<void> PluginBrightnessControl::raise() { co_return; }
QCoro::Task<void> PluginBrightnessControl::restore() { co_return; }

const fw::Provider<QString> deviceNameProvider("deviceNameProvider", [](fw::Ref&) { return deviceNameFrom(nullptr); });

const fw::Provider<std::shared_ptr<BrightnessControl>> brightnessControlProvider(
    "brightnessControlProvider",
    [](fw::Ref&) -> std::shared_ptr<BrightnessControl> { return std::make_shared<PluginBrightnessControl>(); });
