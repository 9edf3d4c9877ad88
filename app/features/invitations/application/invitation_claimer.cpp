/*
 * Claims a pending invitation in the background and opens what was claimed. The provider listens
 * to the session and to the pending invitation, and a change in either runs check(), which decides
 * whether there is anything to do. A successful claim, or a refusal with one of two final codes,
 * clears the invitation; other failures leave it for a later check.
 */
#include "app/features/invitations/application/invitation_claimer.h"

#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "app/core/widgets/feedback.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "framework/async/detach.h"

#include <QPointer>

namespace {
// With INVITE_OWN, for example, the pending code is cleared; an ApiException with a code not named
// here leaves it in place.
bool endsInvitation(const QString& code) {
    return code == QLatin1String("INVITE_NOT_FOUND") || code == QLatin1String("INVITE_OWN");
}
}  // namespace

QCoro::Task<void> InvitationClaimer::check() {
    fw::ProviderContainer* c = container_;
    const auto pending = c->read(pendingInvitationProvider);
    if (busy_ || !pending) co_return;
    if (!gateSessionOf(c->read(sessionProvider)).accountReady()) co_return;
    // Set before the first wait, so a second check started during the claim returns at the test
    // above.
    busy_ = true;
    auto holder = c->read(pendingInvitationProvider.notifier());
    const auto claim = c->read(appRegistryProvider)->port<InvitationCommandPorts>().claim;
    std::optional<ApiResponse<InviteClaim>> answer;
    std::exception_ptr failure;
    bool ends = false;
    try {
        // An unbound command is caught below with ends still false, so the invitation stays and no
        // toast appears.
        if (!claim) throw std::logic_error("the claim command is not bound");
        answer = co_await claim(*c, pending->code, pending->method);
    } catch (const ApiException& e) {
        failure = std::current_exception();
        ends = endsInvitation(e.code());
    } catch (...) { failure = std::current_exception(); }
    if (answer || ends) {
        // Cleared while busy_ is still set, so a check started by this very change returns at
        // once.
        co_await holder->clear();
        // The root overlay is also the toasts' context, so the active catalog words them.
        QPointer<fw::SheetHost> host = fw::rootSheetHost();
        if (host && answer) {
            if (answer->message) Toast::success(host, *answer->message);
            c->read(routerProvider)->router().push(claimLocation(answer->data), claimRecord(answer->data));
        } else if (host) {
            Toast::failure(host, failure);
        }
    }
    // Anything else keeps the invitation for the next change of the session or of the invitation.
    busy_ = false;
}

const fw::Provider<std::shared_ptr<InvitationClaimer>> invitationClaimerProvider(
    "invitationClaimerProvider",
    [](fw::Ref& ref) {
        auto claimer = std::make_shared<InvitationClaimer>(&ref.container());
        // The listeners hold the claimer weakly; a strong pointer would let its own subscriptions
        // keep it alive.
        std::weak_ptr<InvitationClaimer> weak = claimer;
        const auto check = [weak] {
            if (auto self = weak.lock()) fw::detach(self->check(), "[kivora.invitations] claim");
        };
        ref.listen(sessionProvider, [check](const auto&, const auto&) { check(); });
        ref.listen(pendingInvitationProvider, [check](const auto&, const auto&) { check(); });
        return claimer;
    },
    fw::Lifetime::Kept);
