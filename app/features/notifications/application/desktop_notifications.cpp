/*
 * Polls for unread notifications while someone is signed in and shows the new ones as desktop
 * toasts. A session change stops the old timer and, for a signed-in account, posts start() and
 * sets a new timer; start() prepares the toasts and runs the first check(), and the timer runs the
 * later ones. check() reads settings, the unread list and the stored seen record, plans the
 * toasts, stores the new record and shows them. A clicked toast comes back to open() with its
 * payload. userId_, busy_ and disposed_ are shared by these steps and are tested again after
 * awaits, since they can change meanwhile.
 */
#include "app/features/notifications/application/desktop_notifications.h"

#include "app/core/l10n/direction_marks.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/money/amount_input.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/platform/desktop_window.h"
#include "app/core/routing/app_router.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/notifications/application/desktop_toasts.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/application/notification_settings_controller.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/microtasks.h"
#include "framework/async/timeout.h"
#include "framework/platform/app_clock.h"

#include <QDateTime>
#include <QDebug>
#include <nlohmann/json.hpp>

namespace {
void logFailure(const QString& error) {
    qDebug().noquote() << QStringLiteral("[kivora.notifier] check failed: ") + error;
}
}  // namespace

DesktopNotifications::~DesktopNotifications() { stopTimer(); }

// A check already under way holds its own shared pointer and outlives this call, so stopping the
// timer is not enough: the flag tells it to leave after its next await.
void DesktopNotifications::dispose() {
    disposed_ = true;
    stopTimer();
}

void DesktopNotifications::stopTimer() {
    if (timer_) timer_->stop();
    timer_.reset();
}

void DesktopNotifications::sessionChanged(const SessionState& state) {
    if (disposed_) return;
    const std::optional<qint64> next = accountIdOf(state);
    // Another account or nobody: what the previous one was shown leaves the screen too.
    if (userId_ && userId_ != next)
        fw::detach(container_->read(desktopToastsProvider)->withdraw(), "[kivora.toasts] withdraw");
    userId_ = next;
    stopTimer();
    if (!userId_) return;
    // After the work that changed the session (a build or a listener call), not inside it.
    std::weak_ptr<DesktopNotifications> starting = weak_from_this();
    // The account can change before the microtask runs, so it is compared again there. The weak
    // pointer keeps a waiting start from prolonging the poller's life.
    fw::postMicrotask([starting, user = *userId_] {
        auto self = starting.lock();
        if (self && !self->disposed_ && self->userId_ == user) fw::detach(self->start(), "[kivora.notifier] start");
    });
    timer_ = std::make_unique<fw::AppTimer>();
    timer_->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(kInterval));
    std::weak_ptr<DesktopNotifications> weak = weak_from_this();
    QObject::connect(timer_.get(), &fw::AppTimer::timeout, [weak] {
        if (auto self = weak.lock()) fw::detach(self->check(), "[kivora.notifier] check");
    });
    timer_->start();
}

QCoro::Task<void> DesktopNotifications::start() {
    // Holds the object across the awaits, which requires that it be owned by a shared_ptr. The
    // toast callback gets a weak pointer instead, so it may outlast the poller without keeping it
    // alive.
    auto self = shared_from_this();
    std::weak_ptr<DesktopNotifications> weak = self;
    std::shared_ptr<DesktopToasts> toasts = container_->read(desktopToastsProvider);
    co_await toasts->initialize([weak](std::optional<QString> payload) {
        if (auto me = weak.lock()) me->open(std::move(payload));
    });
    if (disposed_) co_return;
    co_await check();
}

QCoro::Task<NotificationSettings> DesktopNotifications::readSettings() {
    // The controller is held while it loads, and its values include changes not yet confirmed.
    fw::Completer<NotificationSettings> done;
    // A value settles the wait even if an error comes with it. An error settles it only when no
    // load is running, so a retry in progress gets its chance until the time limit.
    auto settle = [done](const fw::AsyncValue<NotificationSettings>& v) mutable {
        if (v.hasValue()) done.complete(v.value());
        else if (v.hasError() && !v.isLoading()) done.fail(v.error());
    };
    auto held = std::make_shared<fw::Subscription>(container_->listen(
        notificationSettingsControllerProvider,
        [settle](const auto&, const fw::AsyncValue<NotificationSettings>& next) mutable { settle(next); }, true,
        [done](std::exception_ptr e) mutable { done.fail(e); }));
    co_return co_await fw::withTimeout(done.wait(),
                                       std::chrono::duration_cast<std::chrono::milliseconds>(kSettingsLimit), held);
}

QCoro::Task<void> DesktopNotifications::check() {
    if (busy_ || !userId_ || disposed_) co_return;
    if (!container_->read(onlineStatusProvider.notifier())->hasNetwork()) co_return;
    auto self = shared_from_this();
    // Set before the first await, so a timer tick during a slow request returns at the top instead
    // of planning the same toasts twice. Each way out below has to clear it, or later checks would
    // do nothing.
    busy_ = true;
    const qint64 user = *userId_;
    try {
        const NotificationSettings settings = co_await readSettings();
        if (disposed_) {
            busy_ = false;
            co_return;
        }
        std::shared_ptr<NotificationsRepository> repo = container_->read(notificationsRepositoryProvider);
        const auto page =
            co_await repo->list(1, ListQuery().withFilter(QStringLiteral("status"), {QStringLiteral("unread")}));
        // The page was requested for the account in user. If account 5 gave way to 8 during the
        // request, going on would show 5's notifications to 8.
        if (disposed_ || userId_ != user) {
            busy_ = false;
            co_return;
        }
        std::shared_ptr<AppPrefs> prefs = container_->read(appPrefsProvider);
        // The seen record is kept per account, so one account's record does not decide what
        // another is shown.
        const QString key = AppPrefs::seenNotifications(user);
        const SeenNotifications seen = SeenNotifications::fromStored(prefs->getString(key));
        const QTime now = container_->read(localTimeOfDayProvider)(AppClock::now());
        const ToastPlan plan = planToasts(page.data, now, seen, settings);
        // The record is written before the first toast, so a failure in show() cannot lose it.
        co_await prefs->setString(key, plan.seen.toStored());
        if (disposed_) {
            busy_ = false;
            co_return;
        }
        std::shared_ptr<DesktopToasts> toasts = container_->read(desktopToastsProvider);
        for (const AppNotification& n : plan.toasts) {
            // Read again for each toast, because show() suspends and the language may change in
            // between. Amounts are masked before outgoingText prepares the text for that language.
            const AppLanguage reader = container_->read(languageProvider);
            const QString title = outgoingText(settings.hideAmountsInPush ? maskAmounts(n.title) : n.title, reader);
            const QString body = outgoingText(settings.hideAmountsInPush ? maskAmounts(n.body) : n.body, reader);
            co_await toasts->show(toastIdFor(n.id), title, body, toastPayload(n.id, n.route));
        }
        // New toasts mean the unread count held elsewhere may be out of date, so it is dropped; a
        // check that planned none leaves it as it is.
        if (!plan.toasts.isEmpty() && !disposed_) container_->invalidate(unreadCountProvider);
    } catch (...) { logFailure(fw::describe(std::current_exception())); }
    busy_ = false;
}

void DesktopNotifications::open(std::optional<QString> payload) {
    if (disposed_) return;
    // Runs before the payload is looked at, so a click with no usable payload still raises the
    // window.
    fw::detach([]() -> QCoro::Task<void> { co_await DesktopWindow::bringToFront(); }(), "[kivora.notifier] raise");
    if (!payload || payload->isEmpty()) return;
    const auto json = nlohmann::ordered_json::parse(payload->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    // A missing key and a value that is not a string both give none, so a number under "id" is not
    // converted to text.
    auto text = [&json](const char* key) -> std::optional<QString> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    openNotificationLink(container_->read(routerProvider)->router(), text("id"), text("route"), userId_.has_value());
}

const fw::Provider<std::shared_ptr<DesktopNotifications>> desktopNotificationsProvider(
    "desktopNotificationsProvider",
    [](fw::Ref& ref) {
        auto poller = std::make_shared<DesktopNotifications>(ref.container());
        // The dispose hook and the session listener capture this weak pointer, so neither of them
        // owns the poller; the provider's returned value does.
        std::weak_ptr<DesktopNotifications> weak = poller;
        ref.onDispose([weak] {
            if (auto p = weak.lock()) p->dispose();
        });
        ref.listen(
            sessionProvider,
            [weak](const auto&, const SessionState& next) {
                if (auto p = weak.lock()) p->sessionChanged(next);
            },
            true);
        return poller;
    },
    fw::Lifetime::Kept);

// Turns an instant into the wall-clock time of the machine's own time zone, the form planToasts
// takes. As a provider it can be replaced, which makes the time of day independent of the machine.
const fw::Provider<LocalTimeOfDay> localTimeOfDayProvider("localTimeOfDayProvider", [](fw::Ref&) -> LocalTimeOfDay {
    return [](fw::Instant at) { return QDateTime::fromMSecsSinceEpoch(at.millis()).toLocalTime().time(); };
});
