/*
 * Runs the user's actions on a debt's invitation, each as a coroutine that finds the provider
 * container from the context object and ends quietly without one. A flow first asks for a name, a
 * friend or a confirmation where it needs one, then awaits the matching command from
 * InvitationCommandPorts. Flows that continue after a wait hold the context in a QPointer, because
 * the page may be destroyed meanwhile, and test it before a further sheet, share or page change.
 * Command failures are caught and shown as a toast.
 */
#include "app/features/invitations/application/invitation_actions.h"

#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/platform/text_share.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/invitations/application/invitations_ports.h"

#include <QPointer>
#include <stdexcept>

namespace {
const QUrl kNameSheet(QStringLiteral("qrc:/qt/qml/Kivora/Invitations/InviteeNameSheet.qml"));
const QUrl kQrSheet(QStringLiteral("qrc:/qt/qml/Kivora/Invitations/InviteQrSheet.qml"));
// The icons of the card's "Not this person" and of the deletion.
constexpr auto& kNotThisPersonIcon = iconUtf16<Icon::AccountRemove>;
constexpr auto& kDeleteIcon = iconUtf16<Icon::Delete>;

const InvitationCommandPorts& commandsOf(fw::ProviderContainer& c) {
    return c.read(appRegistryProvider)->port<InvitationCommandPorts>();
}

// Passes a command through, or throws when the port is empty. The callers use it inside their try
// blocks, so an unbound command ends as a failure toast just as a failed one does.
template <typename F>
const F& bound(const F& command) {
    if (!command) throw std::logic_error("an invitation command is not bound");
    return command;
}

bool hasText(const std::optional<QString>& t) { return t && !t->isEmpty(); }
}  // namespace

// Uses the share text that the new debt already carries, with no renewal. Nothing is caught here:
// a failure of the share reaches whoever awaits the task.
QCoro::Task<void> shareRightAfterCreate(QObject* context, Debt debt) {
    if (!context || !debt.invitation || !hasText(debt.invitation->shareText)) co_return;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    auto share = c->read(textShareProvider);
    co_await share->share(context, *debt.invitation->shareText);
}

QCoro::Task<void> shareInvitation(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    try {
        // The debt is moved into the command, so from here on the flow reads the returned one.
        const Debt renewed = co_await bound(commandsOf(*c).renew)(*c, std::move(debt));
        if (!guard || !renewed.invitation || !hasText(renewed.invitation->shareText)) co_return;
        auto share = c->read(textShareProvider);
        co_await share->share(guard, *renewed.invitation->shareText);
    } catch (...) { Toast::failure(guard, std::current_exception()); }
}

QCoro::Task<void> showInviteQrSheet(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    // An unexpired link is shown as it is. An expired one is renewed first, and the debt variable
    // then holds the renewed record for all that follows.
    if (debt.invitation && debt.invitation->isExpired) {
        std::exception_ptr failure;
        try {
            debt = co_await bound(commandsOf(*c).renew)(*c, std::move(debt));
        } catch (...) { failure = std::current_exception(); }
        // The stored exception ends the flow here, so the sheet does not show the expired link
        // after a failed renewal.
        if (failure) {
            Toast::failure(guard, failure);
            co_return;
        }
    }
    if (!guard || !debt.invitation || !hasText(debt.invitation->url)) co_return;
    const auto l10n = catalogFor(guard);
    // The code is optional: without one codeLine is empty, and with the code AB12 it reads as the
    // label, a colon, a space and AB12, isolated left to right.
    const QString code = debt.invitation->code.value_or(QString());
    QVariantMap props{{QStringLiteral("link"), *debt.invitation->url},
                      {QStringLiteral("hint"), l10n->invitationsTexts().inviteQrHint(isolate(debt.otherParty.name))},
                      {QStringLiteral("codeLine"), code.isEmpty() ? QString()
                                                                  : l10n->invitationsTexts().inviteCodeLabel() +
                                                                        QStringLiteral(": ") + isolateLtr(code)}};
    co_await showAppSheet<QVariant>(guard, kQrSheet, std::move(props));
}

QCoro::Task<void> linkInvitationToFriend(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto l10n = catalogFor(context);
    const auto pick = c->read(appRegistryProvider)->port<FriendPickerPorts>().pickFriend;
    const auto picked = co_await pick(guard, l10n->invitationsTexts().pickFriendTitle());
    // Closing the picker without a choice gives no id, and the link command is not run.
    if (!picked || !guard) co_return;
    try {
        const auto answer = co_await bound(commandsOf(*c).link)(*c, std::move(debt), *picked);
        if (answer.message && !answer.message->isEmpty()) Toast::success(guard, *answer.message);
    } catch (...) { Toast::failure(guard, std::current_exception()); }
}

QCoro::Task<void> rejectInvitationClaim(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        guard, l10n->invitationsTexts().notThisPersonTitle(),
        l10n->invitationsTexts().notThisPersonBody(isolate(debt.otherParty.name)),
        l10n->invitationsTexts().notThisPersonAction(), true, QString::fromUtf16(kNotThisPersonIcon));
    if (!confirmed || !guard) co_return;
    try {
        const auto answer = co_await bound(commandsOf(*c).rejectClaim)(*c, std::move(debt));
        if (answer.message && !answer.message->isEmpty()) Toast::success(guard, *answer.message);
    } catch (...) { Toast::failure(guard, std::current_exception()); }
}

QCoro::Task<void> renameInvitee(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto name =
        co_await showAppSheet<QString>(guard, kNameSheet, {{QStringLiteral("initialName"), debt.otherParty.name}});
    // A name of blanks alone ends the flow without a command; otherwise " Ann " is sent as "Ann".
    if (!name || name->trimmed().isEmpty() || !guard) co_return;
    try {
        co_await bound(commandsOf(*c).rename)(*c, std::move(debt), name->trimmed());
    } catch (...) { Toast::failure(guard, std::current_exception()); }
}

QCoro::Task<void> deleteNotJoinedDebt(QObject* context, Debt debt) {
    QPointer<QObject> guard = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        guard, l10n->invitationsTexts().deleteNotJoinedTitle(), l10n->invitationsTexts().deleteNotJoinedBody(),
        l10n->detailTexts().deleteNotJoinedAction(), true, QString::fromUtf16(kDeleteIcon));
    if (!confirmed || !guard) co_return;
    // Carries the outcome past the try block, so that a failed deletion leaves the page open.
    bool deleted = false;
    try {
        co_await bound(commandsOf(*c).deleteNotJoined)(*c, std::move(debt));
        deleted = true;
    } catch (...) { Toast::failure(guard, std::current_exception()); }
    if (!deleted || !guard) co_return;
    auto router = c->read(routerProvider);
    // canPop() covers the case where this page is the bottom one and there is nothing to return
    // to.
    if (router->router().canPop()) router->router().pop();
}
