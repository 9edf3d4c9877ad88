/*
 * Boots the real app in a test window and drives it with clicks, keys and lookups. The constructor
 * replaces the device's parts, hands a BootApp to Main.qml and waits until the boot has called
 * back to build a ClientRootScope, whose container the other methods read through container().
 * Input methods settle the window afterwards, so the next lookup sees their effect. The problem
 * lines, the count of live clients and the previous message handler are shared by all clients in
 * the process. On the way out finishWork() comes first, because it still needs the container that
 * goes with the root item.
 */
#include "tests/support/qml/app_client.h"

#include "app/composition/app_composition.h"
#include "app/core/images/network_images.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/qt_transport.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/sql_connection.h"
#include "app/core/platform/system_brightness.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "app/core/startup/boot.h"
#include "app/core/startup/boot_app.h"
#include "app/core/startup/fonts.h"
#include "app/core/storage/app_prefs.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/providers/container.h"
#include "framework/providers/view_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/auth_routes.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/run_task.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <algorithm>

namespace qml_support {
namespace {

// Outlives the clients, so a test can still read the lines after the last one is gone; the next
// first client clears them.
QStringList& problemLines() {
    static QStringList lines;
    return lines;
}
// The first client installs the message handler and the last one puts the old one back. With two
// clients the count goes 0, 1, 2, 1, 0, and only the steps from and to 0 touch the handler.
int liveClients = 0;
QtMessageHandler previousHandler = nullptr;

// Lines the offscreen platform itself writes for calls a real window system honours.
bool platformNoise(const QString& message) { return message.contains(QStringLiteral("This plugin does not support")); }

void collectProblems(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type >= QtWarningMsg && !platformNoise(message)) problemLines().append(message);
    // Passes every line on, collected or not, so the test's output stays complete.
    if (previousHandler) previousHandler(type, context, message);
}

// The root container and what hangs on it, as the app's entry builds them, with the device's network parts
// pointed at the loopback server.
class ClientRootScope : public RootScope {
public:
    ClientRootScope(QQmlEngine& engine, const AppBoot& boot, std::vector<fw::Override> device) : engine_(&engine) {
        auto overrides = rootScopeOverrides(boot, composeAppRegistry());
        // The device's overrides go after the app's own, so that for a provider named in both the
        // device's wins.
        overrides.insert(overrides.end(), std::make_move_iterator(device.begin()),
                         std::make_move_iterator(device.end()));
        root_ = std::make_unique<fw::ProviderContainer>(std::move(overrides));
        fw::setEngineContainer(&engine, root_.get());
        // Built from the container up: the text scope is made from it, and the binding is given
        // both. The destructor takes them down the other way round.
        texts_ = L10nSettingsBinding::makeScope(*root_);
        textsFollowSettings_ = std::make_unique<L10nSettingsBinding>(*root_, *texts_);
        L10nScope::install(&engine, texts_.get());
        // The engine holds one image provider per id and owns the one it is given, so any earlier
        // one is removed before this client's, which loads through this container, takes its
        // place.
        engine.removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
        engine.addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                                new NetworkImageProvider(root_->read(networkImagesProvider)));
    }
    ~ClientRootScope() override {
        // The engine may already be gone, which the QPointer shows. If it is still there, it must
        // let go of the pictures, texts and container before they are destroyed below, or it would
        // keep pointers to dead objects.
        if (engine_) {
            engine_->removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
            L10nScope::install(engine_, nullptr);
            fw::setEngineContainer(engine_, nullptr);
        }
        textsFollowSettings_.reset();
        texts_.reset();
        root_.reset();
    }
    fw::ProviderContainer* container() const { return root_.get(); }

private:
    QPointer<QQmlEngine> engine_;
    std::unique_ptr<fw::ProviderContainer> root_;
    std::unique_ptr<L10nScope> texts_;
    std::unique_ptr<L10nSettingsBinding> textsFollowSettings_;
};

}  // namespace

QCoro::Task<QList<ConnectionKind>> SwitchableConnectivity::check() {
    co_return online_ ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none};
}

void SwitchableConnectivity::setOnline(bool online) {
    if (online == online_) return;
    // Set before the signal, so a listener that calls check() in answer gets the new state.
    // Setting the same state again emits nothing.
    online_ = online;
    emit changed(online ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none});
}

AppClient::AppClient(const QString& name, const QString& apiUrl, QSize size, std::vector<fw::Override> more)
    : name_(name), harness_(size), connectivity_(std::make_shared<SwitchableConnectivity>()) {
    // Lines from earlier clients are dropped only when none is alive; a second client beside the
    // first keeps what has been collected so far.
    if (liveClients++ == 0) {
        problemLines().clear();
        previousHandler = qInstallMessageHandler(collectProblems);
    }
    QObject::connect(&harness_.engine(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
        for (const auto& e : errors) problemLines().append(e.toString());
    });

    // The device: preferences past the first run, a keyring of its own, a database in its own folder.
    auto prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    testing_support::runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
    auto keyring = std::make_shared<fw::MemorySecureStorage>();
    const QString dbPath = folder_.filePath(QStringLiteral("kivora.db"));
    // Starts from the app's own boot parts and replaces only those that would touch the real
    // device. openPrefs hands out the one object filled above, so the boot finds the language and
    // the seen onboarding in it.
    BootDeps deps = composedBootDeps();
    deps.openPrefs = [prefs]() -> QCoro::Task<std::shared_ptr<AppPrefs>> { co_return prefs; };
    deps.secureStorage = keyring;
    deps.openDb = [dbPath] { return LocalDb::openAt(dbPath); };
    deps.startPushBackend = []() -> QCoro::Task<bool> { co_return false; };

    // A server on TLS is trusted for its own origin only, as the demo build trusts its CA; pictures need it.
    std::optional<ExtraTrust> trust;
    if (apiUrl.startsWith(QLatin1String("https://")))
        if (const auto* certificate = fake_api::loopbackCertificate())
            trust = certificate->trustFor(QUrl(apiUrl).adjusted(QUrl::RemovePath).toString());
    std::vector<fw::Override> device{
        apiBaseUrlProvider.overrideWithValue(apiUrl),
        extraTrustProvider.overrideWithValue(trust),
        transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>(trust))),
        connectivityMonitorProvider.overrideWithValue(std::shared_ptr<ConnectivityMonitor>(connectivity_)),
    };
    // Last in the list, so a part the test passes in also replaces a network part set above.
    device.insert(device.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    QQmlEngine* engine = &harness_.engine();
    // Runs later, when the boot asks for the root scope, so it keeps its own copy of the
    // overrides. The boot owns the scope it returns; container_ only points into it.
    auto buildRootScope = [this, engine, device](const AppBoot& boot) -> std::unique_ptr<RootScope> {
        loadBundledFonts();
        auto scope = std::make_unique<ClientRootScope>(*engine, boot, device);
        container_ = scope->container();
        return scope;
    };
    auto* state = new BootApp(
        engine, [deps] { return bootApp(deps); }, buildRootScope, deps);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Main.qml")));
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("boot"), QVariant::fromValue<QObject*>(state)},
         {QStringLiteral("systemBrightness"), QVariant::fromValue<QObject*>(&SystemBrightness::instance())}});
    root_ = qobject_cast<QQuickItem*>(object);
    // Without a root item the client stays unbooted and container() gives null; the reasons are in
    // problems(). The boot state has no parent yet, so it is deleted by hand, after the object
    // that was given a pointer to it.
    if (!root_) {
        for (const auto& e : component.errors()) problemLines().append(e.toString());
        delete object;
        delete state;
        return;
    }
    // From here the boot state dies with the root item.
    state->setParent(root_);
    // The QObject parent settles who owns the item, the parent item where it is drawn; it needs
    // both to show and to be cleaned up.
    root_->setParent(window().contentItem());
    root_->setParentItem(window().contentItem());
    root_->setSize(window().size());
    // Waiting runs the event loop, which the boot needs to go on. After ten seconds without a
    // container the constructor returns all the same, so a test checks booted().
    if (QTest::qWaitFor([this] { return booted(); }, 10000)) activate();
}

void AppClient::finishWork() {
    fw::ProviderContainer* c = container();
    if (!c) return;
    // Statements run in order: once a no-op has come back, every write issued before it has too. Twice, for
    // what the answers of the first round start.
    for (int round = 0; round < 2; ++round) {
        settle();
        try {
            // A failure ends the wait quietly: the destructor calls this method, and an exception
            // leaving a destructor would end the process.
            testing_support::runTask(c->read(localDbProvider)->run<int>([](SqlConnection&) { return 0; }));
        } catch (const std::exception&) { return; }
    }
    settle();
}

AppClient::~AppClient() {
    finishWork();
    // Done here rather than left to the members, so that the container and its database go while
    // the engine and the temporary folder still exist. The deferred deletes this causes are then
    // carried out at once.
    delete root_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (--liveClients == 0) qInstallMessageHandler(previousHandler);
}

// Tied to the root item, since container_ is not reset when the scope dies: once the item is gone
// this gives null instead of a stale pointer.
fw::ProviderContainer* AppClient::container() const { return root_ ? container_ : nullptr; }

bool AppClient::signIn(const QString& email) {
    fw::ProviderContainer* c = container();
    if (!c) return false;
    try {
        auto answer = testing_support::runTask(
            c->read(authRepositoryProvider)->login(email, fake_api::AuthRoutes::kDemoPassword));
        testing_support::runTask(c->read(sessionProvider.notifier())->signIn(std::move(answer)));
    } catch (const std::exception& e) {
        problemLines().append(name_ + QStringLiteral(": sign-in failed: ") + QString::fromUtf8(e.what()));
        return false;
    }
    // Signing in only changes the session; the shell appears when the router and QML have
    // followed. True therefore means that the shell is on screen, not just that the login was
    // accepted.
    return waitFor([this] { return byName(QStringLiteral("appShell")); }, 10000) != nullptr;
}

void AppClient::activate() {
    // The sheet host the root app made is a child of its model, somewhere below the root item.
    if (root_) {
        if (auto* host = root_->findChild<fw::SheetHost*>()) fw::setRootSheetHost(host);
    }
    window().raise();
    window().requestActivate();
    // Activation is only a request to the window system, so it is waited for. If it does not come,
    // that is noted in problems() and the test goes on.
    if (!QTest::qWaitFor([this] { return window().isActive(); }, 2000))
        problemLines().append(name_ + QStringLiteral(": the window did not become active"));
    settle();
}

QList<QQuickItem*> AppClient::allByName(const QString& objectName) const {
    return findShownItems(window().contentItem(), [&](QQuickItem* i) { return i->objectName() == objectName; });
}

// Looks once, without waiting, and takes the last of several matches. For something still loading,
// pass it to waitFor().
QQuickItem* AppClient::byName(const QString& objectName) const {
    const auto all = allByName(objectName);
    return all.isEmpty() ? nullptr : all.last();
}

QQuickItem* AppClient::byText(const QString& text) const {
    // Reads the property by name, so any item type with a `text` takes part; the whole text must
    // be equal.
    const QList<QQuickItem*> out =
        findShownItems(window().contentItem(), [&](QQuickItem* i) { return i->property("text").toString() == text; });
    return out.isEmpty() ? nullptr : out.last();
}

QString AppClient::accessibleName(QQuickItem* item) {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    // An item without a valid interface gives an empty name, the same as one that has no name set.
    return iface && iface->isValid() ? iface->text(QAccessible::Name) : QString();
}

QQuickItem* AppClient::byAccessibleName(const QString& name) const {
    const QList<QQuickItem*> out =
        findShownItems(window().contentItem(), [&](QQuickItem* i) { return accessibleName(i) == name; });
    return out.isEmpty() ? nullptr : out.last();
}

QQuickItem* AppClient::waitFor(const std::function<QQuickItem*()>& find, int timeoutMs) {
    QQuickItem* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            harness_.settle(1);
            // Looked up afresh on each try, so the item returned comes from the latest look and
            // not from one a reload may have destroyed.
            found = find();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

void AppClient::scrollIntoView(QQuickItem* item) {
    // Moving a list can destroy the row itself; the QPointer then turns null and ends the loop.
    QPointer<QQuickItem> target = item;
    // A list places rows of estimated height first: move, let it lay out, and look again.
    for (int round = 0; round < 10 && target; ++round) {
        // Finds the nearest flickable ancestor, by class name because the C++ type is private to
        // Qt Quick; list views inherit from it. An item outside any flickable is left where it is.
        QQuickItem* flick = target->parentItem();
        while (flick && !flick->inherits("QQuickFlickable")) flick = flick->parentItem();
        if (!flick) return;
        const QPointF at = target->mapToItem(flick, QPointF(0, 0));
        const QRectF scene = target->mapRectToScene(QRectF(QPointF(0, 0), target->size()));
        const bool inFlick = QRectF(0, 0, flick->width(), flick->height()).contains(QRectF(at, target->size()));
        const bool inWindow = QRectF(0, 0, window().width(), window().height()).contains(scene.center());
        if (inFlick && inWindow) return;
        // Puts the item in the middle of the view. `at` is measured from the view's top, so the
        // current offset is added: with contentY 200, the item at 900, a view of 600 and an item
        // of 50, it is 200 + 900 - 275 = 825, which leaves the item at 275.
        const qreal contentY = flick->property("contentY").toReal() + at.y() - (flick->height() - target->height()) / 2;
        // A list's content need not start at 0, so the upper bound of the scroll is originY. An
        // item larger than the view never counts as inside it, and the round limit ends the loop.
        flick->setProperty("contentY", std::max(contentY, flick->property("originY").toReal()));
        settle();
    }
}

void AppClient::click(QQuickItem* item, Qt::MouseButton button) {
    if (!item) return;
    scrollIntoView(item);
    harness_.click(item, button);
    settle();
}

void AppClient::key(int key, Qt::KeyboardModifiers modifiers) {
    harness_.key(key, modifiers);
    settle();
}

// The presses go to the window, which passes them to the focused item, so the field must have
// focus first.
void AppClient::type(const QString& text) {
    // Letters and digits as key presses, one by one, as a keyboard sends them.
    for (const QChar ch : text) QTest::keyClick(&window(), ch.toLatin1());
    settle();
}

QString AppClient::location() const {
    fw::ProviderContainer* c = container();
    return c ? c->read(routerProvider)->router().currentLocation() : QString();
}

QQuickItem* AppClient::focused() const { return harness_.window().activeFocusItem(); }

bool AppClient::tabTo(const std::function<bool(QQuickItem*)>& match, int maxSteps, Qt::KeyboardModifiers modifiers) {
    for (int i = 0; i < maxSteps; ++i) {
        // Looks before pressing, so an item that already has focus costs no Tab. The check after
        // the loop covers the last press; with maxSteps 0 it is the only one.
        if (QQuickItem* f = focused(); f && match(f)) return true;
        harness_.key(Qt::Key_Tab, modifiers);
        harness_.settle(2);
    }
    QQuickItem* f = focused();
    return f && match(f);
}

QStringList AppClient::problems() { return problemLines(); }
void AppClient::clearProblems() { problemLines().clear(); }

}  // namespace qml_support
