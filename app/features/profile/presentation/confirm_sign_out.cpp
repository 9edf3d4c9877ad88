/*
 * Asks the user before signing out here, signing out everywhere or resetting the QR code, and
 * carries the action out once confirmed. Both sign-out flows first look up how many writes are
 * still unsent, because that count shapes the warning on the sheet. Signing out here then ends the
 * session directly, while signing out everywhere loads the code channels and hands over to the
 * device removal flow. The calling object can vanish during a wait, so the flows hold it in a
 * QPointer and test that before using it again.
 */
#include "app/core/session/confirm_sign_out.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/session/my_qr.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/device_removal.h"
#include "app/features/profile/application/unsent_writes.h"
#include "framework/async/completer.h"
#include "framework/async/detach.h"
#include "framework/async/timeout.h"

#include <QDebug>
#include <QPointer>
#include <chrono>

namespace {

// The longest the sheet is held back for a count that is still loading.
constexpr std::chrono::milliseconds kOutboxWait{2000};

std::optional<int> countOf(const fw::AsyncValue<int>& v) {
    // Unknown is kept apart from 0, since signOutSheet() treats the two differently. The error
    // test comes first, so a value that also carries an error counts as unknown.
    if (v.hasError() || !v.hasValue()) return std::nullopt;
    return v.value();
}

// The sheet's texts and tone: with writes waiting (or none known) the warning comes first and it is destructive.
struct SignOutSheet {
    QString title, message, confirm, icon;
    bool destructive;
    bool mirrorIcon;
};

// Signing out here with 3 unsent writes gives the warning, a blank line and the usual body, in the
// destructive tone. With 0 it is the usual body in the plain tone. With nullopt there is no number
// to name, so the body stays as it is but the tone is destructive.
SignOutSheet signOutSheet(const AppLocalizations& texts, bool everywhere, std::optional<int> unsent) {
    SignOutSheet s;
    s.title = everywhere ? texts.profileTexts().signOutAllTitle() : texts.profileTexts().signOutTitle();
    s.message = everywhere ? texts.profileTexts().signOutAllBody() : texts.profileTexts().signOutBody();
    s.confirm = everywhere ? texts.profileTexts().signOutAll() : texts.frameTexts().signOut();
    s.icon = Icon::text(everywhere ? Icon::Devices : Icon::Logout);
    s.mirrorIcon = !everywhere;
    if (unsent.value_or(0) > 0)
        s.message = texts.profileTexts().signOutOutboxWarning(*unsent) + QStringLiteral("\n\n") + s.message;
    // Not knowing whether writes wait is treated like writes waiting: the cleanup would delete them.
    s.destructive = everywhere || !unsent || *unsent > 0;
    return s;
}

}  // namespace

QCoro::Task<std::optional<int>> knownUnsentWrites(fw::ProviderContainer& container) {
    std::optional<fw::AsyncValue<int>> now;
    try {
        now = container.read(unsentWriteCountProvider);
    } catch (...) {
        qDebug().noquote() << "[kivora.profile] unsent writes not read:" << fw::describe(std::current_exception());
        co_return std::nullopt;
    }
    // A reload that still holds an earlier value is answered from that value at once. Only a first
    // load with nothing to show goes on to wait.
    if (!now->isLoading() || now->hasValue()) co_return countOf(*now);
    fw::Completer<std::optional<int>> known;
    auto subscription =
        container.listen(unsentWriteCountProvider, [known](const auto&, const fw::AsyncValue<int>& next) mutable {
            // Same test as the early return above, so a notification that is still loading without
            // a value doesn't end the wait.
            if (!next.isLoading() || next.hasValue()) known.complete(countOf(next));
        });
    // Stays empty on a timeout, which the sheet then treats as an unknown count.
    std::optional<int> count;
    try {
        count = co_await fw::withTimeout(known.wait(), kOutboxWait);
    } catch (const fw::TimeoutError&) { qDebug().noquote() << "[kivora.profile] unsent writes not known in time"; }
    // Ends the timed wait's own waiter, which would otherwise be held for good.
    known.complete(std::nullopt);
    co_return count;
}

QCoro::Task<void> confirmSignOut(QObject* context, fw::ProviderContainer& container, bool everywhere) {
    // Held here: the action's own coroutine frame refers to it until it ends.
    const ConfirmSignOutAction action = container.read(confirmSignOutProvider);
    co_await action(context, container, everywhere);
}

QCoro::Task<void> confirmSignOutHere(QObject* context, fw::ProviderContainer& container) {
    if (!context) co_return;
    QPointer<QObject> caller(context);
    const std::optional<int> unsent = co_await knownUnsentWrites(container);
    // The count may have taken up to two seconds, and the page that asked may have closed
    // meanwhile. No sheet is opened then.
    if (!caller) co_return;
    const SignOutSheet s = signOutSheet(*catalogFor(context), false, unsent);
    // A plain one confirms on Enter in the desktop layout.
    const bool confirmed =
        co_await confirmSheet(context, s.title, s.message, s.confirm, s.destructive, s.icon, s.mirrorIcon);
    if (!confirmed || !caller) co_return;
    const auto session = container.read(sessionProvider.notifier());
    co_await session->signOut();
}

QCoro::Task<void> confirmSignOutEverywhere(QObject* context, fw::ProviderContainer& container) {
    if (!context) co_return;
    QPointer<QObject> caller(context);
    const std::optional<int> unsent = co_await knownUnsentWrites(container);
    if (!caller) co_return;
    const SignOutSheet s = signOutSheet(*catalogFor(context), true, unsent);
    // The tone is fixed to destructive, which is also what signOutSheet() yields for every count
    // when signing out everywhere.
    const bool confirmed = co_await confirmSheet(context, s.title, s.message, s.confirm, true, s.icon, false);
    if (!confirmed || !caller) co_return;
    DeviceList devices;
    // The list is loaded only after the confirmation, and only for the channels a code can be sent
    // by. An ApiException ends the flow with a toast and nobody is signed out; other exceptions
    // pass on to the awaiting caller.
    try {
        devices = co_await container.read(profileRepositoryProvider)->sessions();
    } catch (const ApiException&) {
        if (caller) Toast::failure(caller, std::current_exception());
        co_return;
    }
    if (!caller) co_return;
    // The code page ends the session itself once the code is confirmed.
    co_await confirmDeviceRemoval(caller, container, SignOutEverywhere{}, devices.codeChannels);
}

QCoro::Task<void> confirmQrReset(QObject* context, fw::ProviderContainer& container) {
    if (!context) co_return;
    QPointer<QObject> caller(context);
    const auto texts = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        context, texts->invitationsTexts().qrResetTitle(), texts->invitationsTexts().qrResetBody(),
        texts->invitationsTexts().qrResetConfirm(), true, Icon::text(Icon::Qrcode));
    if (!confirmed || !caller) co_return;
    try {
        co_await container.read(profileRepositoryProvider)->resetQr();
    } catch (const ApiException&) {
        // The old code stays in force.
        if (caller) Toast::failure(caller, std::current_exception());
        co_return;
    }
    // Reached only after the server has reset the code. It doesn't depend on the caller, so the
    // cached code is dropped even if the page has closed; only the toast needs the page.
    container.invalidate(myQrProvider);
    if (caller) Toast::success(caller, catalogFor(caller)->invitationsTexts().qrResetDone());
}

const fw::Provider<ConfirmSignOutAction> confirmSignOutProvider(
    "confirmSignOutProvider", [](fw::Ref&) -> ConfirmSignOutAction {
        return [](QObject* context, fw::ProviderContainer& container, bool everywhere) -> QCoro::Task<void> {
            if (everywhere) co_await confirmSignOutEverywhere(context, container);
            else co_await confirmSignOutHere(context, container);
        };
    });
