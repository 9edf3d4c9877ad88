#include "app/app_entry.h"
#include "app/core/images/network_images.h"
#include "framework/providers/view_model.h"

#include "app/core/platform/desktop_window.h"
#include "app/core/platform/system_brightness.h"
#include "framework/channel/method_channel.h"

#include "app/composition/app_composition.h"
#include "app/core/config/env.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/l10n/qt_translations.h"
#include "app/core/startup/boot_app.h"
#include "app/core/startup/fonts.h"
#include "app/core/startup/warm_up.h"
#include "framework/providers/providers.h"
#include "framework/ui/password_accessible.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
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

// The root container and the texts that follow its settings; failed providers are never retried by it.
class AppRootScope : public RootScope {
public:
    AppRootScope(QQmlEngine& engine, const AppBoot& result)
        : engine_(&engine),
          root_(std::make_unique<fw::ProviderContainer>(rootScopeOverrides(result, composeAppRegistry()))) {
        fw::setEngineContainer(&engine, root_.get());
        // The catalog, stock texts and direction follow the language and digit settings from here on.
        texts_ = L10nSettingsBinding::makeScope(*root_);
        textsFollowSettings_ = std::make_unique<L10nSettingsBinding>(*root_, *texts_);
        L10nScope::install(&engine, texts_.get());
        qtTexts_ = std::make_unique<QtTranslationsBinding>(*root_);
        // Replaces a provider a previous root left (the engine owns it; the loader is the container's).
        engine.removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
        engine.addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                                new NetworkImageProvider(root_->read(networkImagesProvider)));
    }
    ~AppRootScope() override {
        if (engine_) {
            engine_->removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
            L10nScope::install(engine_, nullptr);
            fw::setEngineContainer(engine_, nullptr);
        }
        qtTexts_.reset();
        textsFollowSettings_.reset();
        texts_.reset();
        root_.reset();
    }

private:
    QPointer<QQmlEngine> engine_;
    std::unique_ptr<fw::ProviderContainer> root_;
    std::unique_ptr<L10nScope> texts_;
    std::unique_ptr<L10nSettingsBinding> textsFollowSettings_;
    std::unique_ptr<QtTranslationsBinding> qtTexts_;  // Qt's own dialogs in the same language
};

}  // namespace

QQuickItem* mountApp(QQmlEngine& engine, QQuickWindow& window, bool apiUrlAllowed, BootApp::BootFunction boot) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Registered on a worker thread while the splash and the boot run; waited for before any text is made.
    startLoadingBundledFonts();

    if (!apiUrlAllowed) {
        loadBundledFonts();
        // Final: nothing else starts (no preferences, database or network) and there is no retry.
        qDebug().noquote() << Env::disallowedApiUrlLine();
        return mount(
            engine, window, QStringLiteral("Main.qml"),
            {{QStringLiteral("failure"), BootApp::failureProperties()},
             {QStringLiteral("systemBrightness"), QVariant::fromValue<QObject*>(&SystemBrightness::instance())}});
    }
    warmUpTlsInBackground();
    QQmlEngine* enginePtr = &engine;
    auto buildRootScope = [enginePtr](const AppBoot& result) -> std::unique_ptr<RootScope> {
        auto scope = std::make_unique<AppRootScope>(*enginePtr, result);
        loadBundledFonts();  // the root app, with the first texts, is made right after this
        return scope;
    };
    auto* state = new BootApp(&engine, std::move(boot), buildRootScope, composedBootDeps());
    QQuickItem* item =
        mount(engine, window, QStringLiteral("Main.qml"),
              {{QStringLiteral("boot"), QVariant::fromValue<QObject*>(state)},
               {QStringLiteral("systemBrightness"), QVariant::fromValue<QObject*>(&SystemBrightness::instance())}});
    // The root scope goes with the root item (the window's content), before the engine.
    if (item) state->setParent(item);
    return item;
}

void kivoraAppMain(QQmlEngine& engine, QQuickWindow& window, fw::MethodChannel* channel, const QStringList& args) {
    // The window channel's app end; without a host every window call yields no value.
    DesktopWindow::setChannel(channel ? &channel->app() : nullptr);
    Q_UNUSED(args);
    fw::installPasswordAccessibility();
    // The failure screen's close button ends the app (Qt.quit).
    QObject::connect(&engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    mountApp(engine, window, Env::isAllowedApiUrl(), [] { return bootApp(composedBootDeps()); });
}
