/*
 * Ties push messages to the rest of the app. A foreground message refreshes data and may show the
 * banner, a tapped one opens its link, and an answer button goes to the server unless the app
 * lock, the sign-in state or a launch sends it to the link instead. Callbacks hold the coordinator
 * weakly and check disposed_, so late events do nothing after disposal. The coordinator must be
 * owned by a shared_ptr before start() runs, as pushCoordinatorProvider arranges.
 */
#include "app/features/notifications/application/push_coordinator.h"

#include "app/core/data/data_refresher.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/platform/push_registration.h"
#include "app/core/registry/app_registry.h"
#include "app/core/registry/background_work.h"
#include "app/core/routing/app_router.h"
#include "app/core/startup/boot.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/actionable_notifications.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/application/notifications_ports.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/push_permission.h"
#include "app/features/notifications/application/push_platform.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

#include <nlohmann/json.hpp>

PushCoordinator::~PushCoordinator() { dispose(); }

// Runs from the provider's disposal and again from the destructor; the emptied list makes the
// second run do nothing. The flag is set first so that a callback arriving while the subscriptions
// end is already ignored.
void PushCoordinator::dispose() {
    disposed_ = true;
    // Calling an empty std::function would throw, so empty entries are skipped.
    for (auto& unsubscribe : subscriptions_)
        if (unsubscribe) unsubscribe();
    subscriptions_.clear();
}

void PushCoordinator::start(fw::Ref& ref) {
    std::shared_ptr<PushPlatform> platform = ref.read(pushPlatformProvider);
    // In a constructor this would still be empty, which is why the subscriptions are made here and
    // not there.
    std::weak_ptr<PushCoordinator> weak = weak_from_this();
    ref.listen(
        sessionProvider,
        [weak](const auto&, const SessionState& state) {
            auto self = weak.lock();
            if (!self || self->disposed_) return;
            // A state without a ready user passes an empty id on, so the registration hears of
            // sign-outs as well as sign-ins.
            self->container_->read(pushRegistrationProvider)->setUser(PushRegistration::readyUserId(state));
            self->registerCategories();
        },
        true);
    ref.listen(
        languageProvider,
        [weak](const auto&, const AppLanguage& language) {
            auto self = weak.lock();
            if (!self || self->disposed_) return;
            // The channel texts come from the language just delivered; registerCategories() reads
            // the language provider for itself.
            const auto messages = lookupAppLocalizations(languageCode(language));
            fw::detach(self->container_->read(notificationChannelsProvider)->update(androidChannelSpecs(*messages)),
                       "[kivora.push] channels");
            self->registerCategories();
        },
        true);
    ref.listen(pushLockOnProvider, [weak](const auto&, const bool&) {
        auto self = weak.lock();
        if (self && !self->disposed_) self->registerCategories();
    });
    // These two callbacks skip the disposed_ check because onForeground() and open() make it
    // themselves.
    subscriptions_.push_back(platform->foregroundMessages([weak](PushMessage m) {
        if (auto self = weak.lock()) self->onForeground(m);
    }));
    subscriptions_.push_back(platform->openedFromTray([weak](PushMessage m) {
        if (auto self = weak.lock()) self->open(m);
    }));
    // The lambda captures nothing: its closure is gone once this statement ends, while its
    // parameters are copied into the coroutine's frame and outlast the wait.
    fw::detach(
        [](std::shared_ptr<PushPlatform> p, std::weak_ptr<PushCoordinator> w) -> QCoro::Task<void> {
            const std::optional<PushMessage> initial = co_await p->initialMessage();
            // Locked only after the wait, so a pending task doesn't keep the coordinator alive.
            auto self = w.lock();
            if (initial && self && !self->disposed_) self->open(*initial, true);
        }(platform, weak),
        "[kivora.push] initial message");
    // The app's own notifications and their launch response exist only once the push back end started, never
    // on this build.
    if (!pushReady) return;
    subscriptions_.push_back(ActionableNotifications::responses([weak](LocalNotificationResponse r) {
        if (auto self = weak.lock()) self->onLocalResponse(r);
    }));
    fw::detach(
        [](std::weak_ptr<PushCoordinator> w) -> QCoro::Task<void> {
            const std::optional<LocalNotificationResponse> launch = co_await ActionableNotifications::launchResponse();
            auto self = w.lock();
            if (launch && self && !self->disposed_) self->onLocalResponse(*launch, true);
        }(weak),
        "[kivora.push] launch response");
}

// Gathers the session, lock and language afresh on each call, so the listeners in start() can call
// it whichever of the three changed. Without a ready user the token is left out.
void PushCoordinator::registerCategories() {
    if (!pushReady) return;
    const bool ready = signedIn();
    const bool lockOn = container_->read(pushLockOnProvider);
    const std::optional<QString> token = ready ? container_->read(tokenStoreProvider)->token() : std::nullopt;
    auto messages = lookupAppLocalizations(languageCode(container_->read(languageProvider)));
    fw::detach(IosNotificationCategories::registerCategories(std::move(messages), lockOn, token),
               "[kivora.push] categories");
}

// Uses the same test that chooses the user for device registration, so a session that isn't ready
// yet counts as signed out.
bool PushCoordinator::signedIn() const {
    return PushRegistration::readyUserId(container_->read(sessionProvider)).has_value();
}

void PushCoordinator::onForeground(const PushMessage& message) {
    if (disposed_ || !signedIn()) return;
    // A sync message only feeds the data refresher; it returns before the banner, so the user sees
    // nothing of it.
    if (SyncArrived::isSync(message.data)) {
        container_->read(dataRefresherProvider)->on(SyncArrived::fromData(message.data));
        return;
    }
    container_->read(notificationActionsProvider)->refreshFor(message);
    container_->read(inAppBannerProvider.notifier())->show(message);
}

// Opens the message's link even when signed out, but refreshes data only for a signed-in user. The
// banner goes first, since it may be showing this very message.
void PushCoordinator::open(const PushMessage& message, bool launched) {
    if (disposed_) return;
    container_->read(inAppBannerProvider.notifier())->dismiss();
    const bool in = signedIn();
    if (in) container_->read(notificationActionsProvider)->refreshFor(message);
    // The last argument is true only for a signed-in user in an app that was already running; a
    // launch or a signed-out tap passes false.
    openNotificationLink(container_->read(routerProvider)->router(), message.notificationId(), message.route(),
                         in && !launched);
}

// Rebuilds a PushMessage from the payload, then either opens it or sends the button's answer. A
// payload that decodes to nothing is dropped without opening anything.
void PushCoordinator::onLocalResponse(const LocalNotificationResponse& response, bool launched) {
    if (disposed_) return;
    const QMap<QString, QString> data = ActionableNotifications::decode(response.payload);
    if (data.isEmpty()) return;
    PushMessage message;
    // The check keeps an absent title unset; value() alone would turn it into an empty string. The
    // body is treated the same way.
    if (data.contains("title")) message.title = data.value("title");
    if (data.contains("body")) message.body = data.value("body");
    message.data = data;
    const QString action = response.actionId.value_or(QString());
    const bool answerButton = action == u"accept" || action == u"reject" || action == u"decline";
    // For example, "accept" from a signed-in user in a running app goes on to the lock check,
    // while the same button at launch, a tap without an action or an unknown action opens the
    // message.
    if (!answerButton || launched || !signedIn()) return open(message, launched);
    // The lock is read from its stored record: an answer never goes past a locked app.
    std::weak_ptr<PushCoordinator> weak = weak_from_this();
    fw::detach(
        [](std::weak_ptr<PushCoordinator> w, std::shared_ptr<fw::SecureStorage> storage, PushMessage m,
           QString a) -> QCoro::Task<void> {
            // Starts as locked so that a failed read counts as locked and the message is opened
            // instead of answered.
            bool locked = true;
            try {
                // The mere presence of a record means locked; its content isn't looked at.
                locked = (co_await storage->read(kAppLockRecordKey)).has_value();
            } catch (...) {
                qDebug().noquote() << "[kivora.push] lock record unreadable:" << fw::describe(std::current_exception());
            }
            auto self = w.lock();
            if (!self || self->disposed_) co_return;
            if (locked) co_return self->open(m);
            co_await self->answer(std::move(m), std::move(a));
        }(weak, container_->read(secureStorageProvider), message, action),
        "[kivora.push] response");
}

// Takes its arguments by value because they must survive the wait for the server. A message
// without an id can't be answered and is opened; a failure also falls back to opening it, so the
// user can still act there.
QCoro::Task<void> PushCoordinator::answer(PushMessage message, QString action) {
    // Keeps the object alive across the wait, though it may still be disposed meanwhile, hence the
    // checks on disposed_ below.
    auto self = shared_from_this();
    const std::optional<QString> id = message.notificationId();
    if (!id) co_return open(message);
    try {
        const std::optional<QString> text = co_await container_->read(notificationActionsProvider)->answer(*id, action);
        if (disposed_) co_return;
        container_->read(notificationActionsProvider)->refreshFor(message);
        // An answer without text succeeds silently, with no toast.
        if (text && !text->isEmpty())
            if (fw::SheetHost* host = fw::rootSheetHost()) host->toast(*text, fw::SheetHost::ToastKind::Success);
    } catch (...) {
        if (!disposed_) open(message);
    }
}

const fw::Provider<bool> pushLockOnProvider(
    "pushLockOnProvider",
    [](fw::Ref& ref) {
        const auto registry = ref.watch(appRegistryProvider);
        const auto& lockOn = registry->port<PushLockPorts>().appLockOn;
        // The port may be left unset; the lock then counts as off.
        return lockOn ? lockOn(ref) : false;
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<std::shared_ptr<PushCoordinator>> pushCoordinatorProvider(
    "pushCoordinatorProvider",
    [](fw::Ref& ref) {
        auto coordinator = std::make_shared<PushCoordinator>(ref.container());
        std::weak_ptr<PushCoordinator> weak = coordinator;
        // Others may still hold the coordinator when the provider is disposed, so its
        // subscriptions are ended here rather than left to the destructor.
        ref.onDispose([weak] {
            if (auto c = weak.lock()) c->dispose();
        });
        coordinator->start(ref);
        return coordinator;
    },
    fw::Lifetime::Kept);

const fw::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider(
    "pushRegistrationProvider",
    [](fw::Ref& ref) {
        // The ports run after this builder has returned, so they keep the container's address; the
        // container must outlive them.
        fw::ProviderContainer* c = &ref.container();
        std::shared_ptr<PushPlatform> platform = ref.read(pushPlatformProvider);
        PushRegistrationPorts ports;
        ports.token = [platform] { return platform->token(); };
        ports.deleteToken = [platform] { return platform->deleteToken(); };
        ports.tokenRefreshes = [platform](std::function<void(QString)> on) {
            return platform->tokenRefreshes(std::move(on));
        };
        // The repository of the moment: it follows the account and the client.
        ports.registerDevice = [c](QString token, QString word) {
            // The second argument ends up as the request's "platform" field.
            return c->read(notificationsRepositoryProvider)->registerDevice(std::move(token), std::move(word));
        };
        ports.unregisterDevice = [c](QString token) {
            return c->read(notificationsRepositoryProvider)->unregisterDevice(std::move(token));
        };
        return std::make_shared<PushRegistration>(std::move(ports));
    },
    fw::Lifetime::Kept);
