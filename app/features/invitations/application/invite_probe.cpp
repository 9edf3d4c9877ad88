/*
 * Looks once for an invitation that came with the installation. The preference is checked and set
 * first, then an invitation already pending ends the probe. Otherwise the install referrer is
 * read, and a code found in it is remembered as the pending invitation. Only without such a code
 * does the answer depend on whether the platform has a system paste.
 */
#include "app/features/invitations/application/invite_probe.h"

#include "app/core/registry/app_registry.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/invite_sources.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/domain/invite_links.h"
#include "framework/async/detach.h"

#include <QDebug>

QCoro::Task<bool> InviteProbe::run() {
    try {
        // Awaited inside the try, so an exception from steps() reaches the catch below.
        co_return co_await steps();
    } catch (...) {
        qDebug().noquote() << "[kivora.invitations] invite probe failed:" << fw::describe(std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> InviteProbe::steps() {
    fw::ProviderContainer* c = container_;
    auto prefs = c->read(appPrefsProvider);
    if (prefs->getBool(kPrefKey).value_or(false)) co_return false;
    // Written before the lookups, so a failure in one of them does not make the probe run again at
    // the next start.
    co_await prefs->setBool(kPrefKey, true);
    auto pending = c->read(pendingInvitationProvider.notifier());
    if (pending->state()) co_return false;
    auto sources = c->read(inviteSourcesProvider);
    const std::optional<QString> referrer = co_await sources->installReferrer();
    if (const auto remember = c->read(appRegistryProvider)->port<ReferrerPorts>().rememberReferrerInviter)
        co_await remember(*c, referrer);
    if (const auto code = inviteCodeFromReferrer(referrer)) {
        co_await pending->remember(*code, InviteClaimMethod::referrer);
        co_return false;
    }
    co_return co_await sources->hasSystemPaste();
}

const fw::Provider<std::shared_ptr<InviteProbe>> inviteProbeProvider("inviteProbeProvider", [](fw::Ref& ref) {
    return std::make_shared<InviteProbe>(&ref.container());
});
