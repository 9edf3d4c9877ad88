#include "app/core/startup/boot_app.h"



QCoro::Task<AppBoot> bootApp() { co_return AppBoot{}; }

BootApp::BootApp(QObject* parent, BootFunction boot) : QObject(parent), boot_(std::move(boot)) { _start(); }
BootApp::~BootApp() = default;

QCoro::Task<void> BootApp::_start() {
    co_await boot_();
    ready_ = true;
    emit readyChanged();
}

QVariantMap BootApp::failureProperties() {
    return {{QStringLiteral("message"), QStringLiteral("Something went wrong. Please try again.")},
            {QStringLiteral("rightToLeft"), false}};
}
