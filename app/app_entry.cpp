#include "app/app_entry.h"

#include "app/core/platform/desktop_window.h"
#include "app/core/platform/system_brightness.h"
#include "framework/channel/method_channel.h"

#include "app/composition/app_composition.h"
#include "app/core/config/env.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/startup/boot_app.h"
#include "app/core/startup/fonts.h"
#include "framework/providers/providers.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {

QQuickItem* mount(QQmlEngine& engine, QQuickWindow& window, const QString& file, const QVariantMap& properties) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/") + file));
    if (component.isError()) {
        qWarning().noquote() << "cannot load" << file << component.errorString();
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qWarning().noquote() << "cannot create" << file << component.errorString();
        delete object;
        return nullptr;
    }
    item->setParent(window.contentItem());
    item->setParentItem(window.contentItem());
    return item;
}

}  // namespace

QQuickItem* mountApp(QQmlEngine& engine, QQuickWindow& window, bool apiUrlAllowed, BootApp::BootFunction boot) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    loadBundledFonts();

    if (!apiUrlAllowed) {
        // Final: nothing else starts (no preferences, database or network) and there is no retry.
        qDebug().noquote() << Env::disallowedApiUrlLine();
        return mount(engine, window, QStringLiteral("Main.qml"), {{QStringLiteral("failure"), BootApp::failureProperties()}});
    }
    QQmlEngine* enginePtr = &engine;
    auto buildRootScope = [enginePtr](const AppBoot& result) {
        // The root scope lives until the process ends; failed providers are never retried by it.
        static std::unique_ptr<fw::ProviderContainer> root;
        static std::unique_ptr<L10nScope> texts;
        static std::unique_ptr<L10nSettingsBinding> textsFollowSettings;
        root = std::make_unique<fw::ProviderContainer>(rootScopeOverrides(result, composeAppRegistry()));
        fw::setEngineContainer(enginePtr, root.get());
        // The catalog, stock texts and direction follow the language and digit settings from here on.
        texts = L10nSettingsBinding::makeScope(*root);
        textsFollowSettings = std::make_unique<L10nSettingsBinding>(*root, *texts);
        L10nScope::install(enginePtr, texts.get());
    };
    auto* state = new BootApp(&engine, std::move(boot), buildRootScope);
    return mount(engine, window, QStringLiteral("Main.qml"),
                 {{QStringLiteral("boot"), QVariant::fromValue<QObject*>(state)},
                  {QStringLiteral("systemBrightness"), QVariant::fromValue<QObject*>(&SystemBrightness::instance())}});
}

void kivoraAppMain(QQmlEngine& engine, QQuickWindow& window, fw::MethodChannel* channel, const QStringList& args) {
    // The window channel's app end; without a host every window call yields no value.
    DesktopWindow::setChannel(channel ? &channel->app() : nullptr);
    Q_UNUSED(args);
    mountApp(engine, window, Env::isAllowedApiUrl(), [] { return bootApp(); });
}
