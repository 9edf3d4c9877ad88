/*
 * Carries toast requests over the window channel to the host and brings taps back. A successful
 * initialize has to come first: until it has set ready_, show and withdraw return without a call.
 * A failed reply is written to the debug log and not reported to the caller, so awaiting these
 * tasks tells nothing about the outcome. The provider makes one shared object, which holds the
 * ready_ state for the whole run.
 */
#include "app/features/notifications/application/desktop_toasts.h"

#include "app/core/platform/desktop_window.h"
#include "framework/channel/method_channel.h"

#include <QDebug>
#include <QVariantMap>

QCoro::Task<void> WindowsToasts::initialize(TapHandler handler) {
    // The second flag covers the time the request is under way: a call arriving then returns at
    // once, before the facility is ready. After a refused reply both flags are false, so a later
    // call tries again.
    if (ready_ || initializing_) co_return;
    initializing_ = true;
    // The host calls back on every tap, from now on.
    DesktopWindow::onHostCall(
        QStringLiteral("toastActivated"), std::function<void(const QVariant&)>([handler](const QVariant& args) {
            const QVariant payload = args.toMap().value(QStringLiteral("payload"));
            // A tap whose payload is absent or not a string still reaches the handler, with
            // nullopt.
            handler(payload.typeId() == QMetaType::QString ? std::optional<QString>(payload.toString()) : std::nullopt);
        }));
    const fw::MethodReply reply = co_await DesktopWindow::call(
        QStringLiteral("initializeToasts"), QVariantMap{{QStringLiteral("displayName"), kDisplayName},
                                                        {QStringLiteral("appUserModelId"), kAppUserModelId},
                                                        {QStringLiteral("activatorId"), kActivatorId}});
    initializing_ = false;
    if (reply.isSuccess()) {
        ready_ = true;
    } else {
        qDebug().noquote() << QStringLiteral("[kivora.toasts] not available: ") + reply.describe();
    }
}

QCoro::Task<void> WindowsToasts::show(int id, QString title, QString body, QString payload) {
    if (!ready_) co_return;
    const fw::MethodReply reply =
        co_await DesktopWindow::call(QStringLiteral("showToast"), QVariantMap{{QStringLiteral("id"), qlonglong(id)},
                                                                              {QStringLiteral("title"), title},
                                                                              {QStringLiteral("body"), body},
                                                                              {QStringLiteral("payload"), payload}});
    if (!reply.isSuccess()) qDebug().noquote() << QStringLiteral("[kivora.toasts] show failed: ") + reply.describe();
}

QCoro::Task<void> WindowsToasts::withdraw() {
    if (!ready_) co_return;
    const fw::MethodReply reply = co_await DesktopWindow::call(QStringLiteral("withdrawToasts"));
    if (!reply.isSuccess())
        qDebug().noquote() << QStringLiteral("[kivora.toasts] withdraw failed: ") + reply.describe();
}

const fw::Provider<std::shared_ptr<DesktopToasts>> desktopToastsProvider(
    "desktopToastsProvider",
    [](fw::Ref&) -> std::shared_ptr<DesktopToasts> { return std::make_shared<WindowsToasts>(); }, fw::Lifetime::Kept);
