#include "app/core/startup/boot_app.h"

#include "app/core/startup/bounded.h"
#include "app/core/startup/startup_trace.h"
#include "framework/async/detach.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"

#include <QLocale>

BootApp::BootApp(QObject* parent, BootFunction boot, RootScopeBuilder buildRootScope, BootDeps fallbackDeps)
    : QObject(parent),
      boot_(std::move(boot)),
      buildRootScope_(std::move(buildRootScope)),
      fallbackDeps_(std::move(fallbackDeps)) {
    // Started at once, not after the first frame.
    fw::detach(_start(), "[kivora.boot] boot");
}

BootApp::~BootApp() {
    rootScope_.reset();  // the container first, then the boot's objects it used
}

QCoro::Task<void> BootApp::_start() {
    QPointer<BootApp> self(this);
    std::optional<AppBoot> boot;
    std::exception_ptr failure;
    try {
        boot = co_await boot_();
    } catch (...) { failure = std::current_exception(); }
    if (!self) co_return;
    startupMark(u"boot steps");
    if (failure) {
        reportStepFailure(QStringLiteral("startup.boot"), failure);
        boot = fallbackBoot(fallbackDeps_);
    }
    if (buildRootScope_) rootScope_ = buildRootScope_(*boot);
    startupMark(u"root scope");
    result_ = std::move(boot);
    emit readyChanged();
    // The root app is made while this signal is delivered.
    startupMark(u"root app");
}

QVariantMap BootApp::failureProperties() {
    // The language the system prefers among the three; the first supported one (Kurdish) otherwise. Always
    // western digits: the failure screen has no digit setting.
    QString language = QStringLiteral("ckb");
    for (const QString& tag : QLocale::system().uiLanguages()) {
        QString code = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (code == u"ckb" || code == u"ar" || code == u"en") {
            language = code;
            break;
        }
    }
    auto l10n = lookupAppLocalizations(language);
    return {{QStringLiteral("message"), l10n->frameTexts().errorUnknown()},
            {QStringLiteral("closeLabel"), l10n->frameTexts().actionClose()},
            {QStringLiteral("rightToLeft"), language != u"en"}};
}
