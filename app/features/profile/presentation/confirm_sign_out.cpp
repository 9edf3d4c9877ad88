#include "app/core/session/confirm_sign_out.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/session/session.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/unsent_writes.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr char16_t kExitGlyph[] = u"\U000F0343";

// The length of the last list the account's outbox gave, 0 while none is known.
int unsentWrites(fw::ProviderContainer& container) {
    try {
        return container.read(unsentWriteCountProvider);
    } catch (...) {
        qDebug().noquote() << "[kivora.profile] unsent writes not read:" << fw::describe(std::current_exception());
        return 0;
    }
}

}  // namespace

QCoro::Task<void> confirmSignOut(QObject* context, fw::ProviderContainer& container, bool everywhere) {
    // Held here: the action's own coroutine frame refers to it until it ends.
    const ConfirmSignOutAction action = container.read(confirmSignOutProvider);
    co_await action(context, container, everywhere);
}

QCoro::Task<void> confirmSignOutHere(QObject* context, fw::ProviderContainer& container) {
    if (!context) co_return;
    QPointer<QObject> caller(context);
    const int count = unsentWrites(container);
    const auto texts = catalogFor(context);
    QString message = texts->signOutBody();
    if (count > 0) message = texts->signOutOutboxWarning(count) + QStringLiteral("\n\n") + message;
    // Only with unsent writes is it destructive; a plain one confirms on Enter in the desktop layout.
    const bool confirmed = co_await confirmSheet(context, texts->signOutTitle(), message, texts->signOut(), count > 0,
                                                 QString::fromUtf16(kExitGlyph), /*mirrorIcon=*/true);
    if (!confirmed || !caller) co_return;
    const auto session = container.read(sessionProvider.notifier());
    co_await session->signOut();
}

const fw::Provider<ConfirmSignOutAction> confirmSignOutProvider(
    "confirmSignOutProvider", [](fw::Ref&) -> ConfirmSignOutAction {
        return [](QObject* context, fw::ProviderContainer& container, bool everywhere) -> QCoro::Task<void> {
            if (everywhere) {
                // Stand-in until the devices flow exists: signing out everywhere asks nothing and does nothing.
                qDebug().noquote() << QStringLiteral("[kivora.profile] signing out everywhere is not offered yet");
                co_return;
            }
            co_await confirmSignOutHere(context, container);
        };
    });
