/*
 * Shares the signed-in user's invite link and then reports the share to the server. The link, text
 * and repository are all taken before the share is awaited, and the report starts only after it
 * returns true, detached so that the caller doesn't wait for it.
 */
#include "app/features/growth/application/invite_share.h"

#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/platform/text_share.h"
#include "app/core/session/session.h"
#include "app/core/utils/bidi.h"
#include "app/features/growth/data/growth_repository.h"
#include "framework/async/detach.h"

#include <QDebug>

namespace {
// Taking the pointer by value keeps the repository alive in this coroutine after share() has
// finished. Both catches end here because nobody awaits the result.
QCoro::Task<void> countShare(std::shared_ptr<GrowthRepository> repo) {
    try {
        co_await repo->inviteShared();
    } catch (const ApiException& e) { qDebug().noquote() << "Invite share not counted: " + e.code(); } catch (...) {
        qDebug().noquote() << "Invite share not counted: " + QStringLiteral("UNKNOWN");
    }
}
}  // namespace

QCoro::Task<void> InviteActions::share(QObject* context, const AppLocalizations& l10n) {
    fw::ProviderContainer* c = container_;
    const SessionState session = c->read(sessionProvider);
    const auto* in = std::get_if<SignedIn>(&session);
    if (!in || !in->user.inviteUrl || in->user.inviteUrl->isEmpty()) co_return;
    // The text is built before anything is awaited, so the l10n reference isn't needed after a
    // suspension.
    const QString text = l10n.invitationsTexts().inviteShareText(isolateLtr(*in->user.inviteUrl));
    auto share = c->read(textShareProvider);
    // The repository is taken now: the count belongs to the account that shared.
    auto repo = c->read(growthRepositoryProvider);
    const bool shared = co_await share->share(context, text);
    if (!shared) co_return;
    fw::detach(countShare(std::move(repo)), "[kivora.growth] invite share count");
}

const fw::Provider<std::shared_ptr<InviteActions>> inviteActionsProvider("inviteActionsProvider", [](fw::Ref& ref) {
    return std::make_shared<InviteActions>(&ref.container());
});
