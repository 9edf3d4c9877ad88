/*
 * Runs the commands that move a debt to a new person, withdraw that move, archive a debt or bring
 * it back. Except for bringing back, each asks for confirmation first; then the debt actions are
 * read from the context's container, the request goes through one shared helper and a toast
 * reports success. The helper explains a refusal on the screen and returns nothing. Screens can
 * close during any wait, so they are held through a QPointer that is tested again before the next
 * step.
 */
#include "app/features/transfers/presentation/transfer_actions.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/platform/text_share.h"
#include "app/core/registry/app_registry.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"
#include "app/features/transfers/presentation/transfer_ports.h"
#include "framework/async/detach.h"

#include <QPointer>
#include <stdexcept>

namespace {

const QmlFile kChoiceSheet("Transfers", "TransferChoiceSheet.qml");
const QUrl kInviteeSheet(QStringLiteral("qrc:/qt/qml/Kivora/Invitations/InviteeNameSheet.qml"));

// Runs the command; its toast on success while the screen lives; a refusal explained there, awaited.
template <typename Run>
QCoro::Task<std::optional<Debt>> send(QPointer<QObject> context, Run run) {
    // The refusal is kept and presented after the handler, because co_await is not allowed inside
    // a catch block. Exceptions other than ApiException are not caught here and reach the awaiting
    // flow.
    std::optional<ApiException> refused;
    std::optional<Debt> done;
    try {
        done = co_await run();
    } catch (const ApiException& e) { refused = e; }
    if (refused) {
        if (context) co_await presentRefusal(context, *refused);
        co_return std::nullopt;
    }
    // The result is also empty when the request succeeded but the screen has gone, so callers must
    // not read an empty result as a failed request.
    if (!context) co_return std::nullopt;
    co_return done;
}

// Null when the context has no container; the flows then end without a message.
std::shared_ptr<DebtActions> actionsFor(QObject* context) {
    fw::ProviderContainer* c = containerFor(context);
    return c ? c->read(debtActionsProvider) : nullptr;
}

// The reports' people picker in single mode: the first person chosen, or none.
QCoro::Task<std::optional<PublicUser>> pickFriend(QObject* context) {
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return std::nullopt;
    const auto registry = c->read(appRegistryProvider);
    const auto people = co_await registry->port<PeoplePickerPorts>().pickReportPeople(context, false, {});
    // Closing the picker and confirming an empty list both count as no person.
    if (!people || people->isEmpty()) co_return std::nullopt;
    co_return people->first();
}

}  // namespace

QUrl transferChoiceSheetUrl() { return kChoiceSheet; }

std::optional<TransferTo> transferToFrom(const QString& word) {
    if (word == QLatin1String("friend")) return TransferTo::friend_;
    if (word == QLatin1String("invitee")) return TransferTo::invitee;
    return std::nullopt;
}

QCoro::Task<void> startDebtTransfer(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const auto word = co_await showAppSheet<QString>(context, transferChoiceSheetUrl());
    // Closing the sheet without a choice and an unknown word both leave this empty, which ends the
    // flow.
    const auto to = word ? transferToFrom(*word) : std::nullopt;
    if (!alive || !to) co_return;

    // When the request goes out, exactly one of friendId and inviteeName is set. The name is there
    // for the confirmation, and if it stays empty nobody was chosen.
    std::optional<qint64> friendId;
    std::optional<QString> inviteeName;
    QString name;
    if (*to == TransferTo::invitee) {
        const auto typed =
            co_await showAppSheet<QString>(alive, kInviteeSheet, {{QStringLiteral("initialName"), QString()}});
        // Spaces alone do not make a name: "  Sara " is sent as "Sara", while "   " leaves the
        // name empty and ends the flow below.
        if (typed && !typed->trimmed().isEmpty()) {
            inviteeName = typed->trimmed();
            name = *inviteeName;
        }
    } else {
        const auto person = co_await pickFriend(alive);
        if (person) {
            friendId = person->id;
            name = person->name;
        }
    }
    if (!alive || name.isEmpty()) co_return;

    // The name is isolated so that one written in the other direction does not reorder the words
    // around it.
    const bool confirmed = co_await confirmSheet(
        alive, l10n->receiptsTexts().transferConfirmTitle(isolate(name)), l10n->receiptsTexts().transferConfirmBody(),
        l10n->receiptsTexts().transferSendAction(), false, QString::fromUtf16(kTransferIcon));
    if (!confirmed || !alive) co_return;
    // The actions are looked up only now, after the last sheet, because the screen had to survive
    // all the waits before it.
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    // Capturing by reference is sound because send is awaited in this same statement, so the
    // captured locals outlive the request.
    const auto moved = co_await send(alive, [&]() { return actions->requestTransfer(debt, friendId, inviteeName); });
    if (!moved || !alive) co_return;
    Toast::success(alive, l10n->receiptsTexts().transferSentToast());
    const auto& t = moved->transfer;
    // A link is shared only if the returned transfer carries an invite with a non-empty text;
    // otherwise the flow ends with the toast.
    if (t && t->invite && t->invite->shareText && !t->invite->shareText->isEmpty()) {
        if (fw::ProviderContainer* c = containerFor(alive)) {
            auto share = c->read(textShareProvider);
            // Not awaited: the flow is done once the request went out.
            fw::detach(share->share(alive, *t->invite->shareText), "[kivora.transfers] share link");
        }
    }
}

QCoro::Task<void> cancelDebtTransfer(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        alive, l10n->receiptsTexts().transferCancelAction(), l10n->receiptsTexts().transferWaitingBody(),
        l10n->receiptsTexts().transferCancelAction(), true, QString::fromUtf16(kCancelIcon));
    if (!confirmed || !alive) co_return;
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    const auto done = co_await send(alive, [&]() { return actions->cancelTransfer(debt); });
    // After a refusal done is empty and send has already explained it, so no second message
    // appears.
    if (done && alive) Toast::success(alive, l10n->receiptsTexts().transferCancelledToast());
}

QCoro::Task<void> archiveDebt(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(
        alive, l10n->receiptsTexts().archiveConfirmTitle(), l10n->receiptsTexts().archiveConfirmBody(),
        l10n->detailTexts().archiveAction(), false, QString::fromUtf16(kArchiveIcon));
    // Nothing has been sent up to here, so dismissing the sheet leaves the debt as it was.
    if (!confirmed || !alive) co_return;
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    const auto done = co_await send(alive, [&]() { return actions->archive(debt); });
    if (done && alive) Toast::success(alive, l10n->receiptsTexts().archivedToast());
}

// There is no confirmation here: the request is the first thing awaited, and only send and the
// toast need the screen check afterwards.
QCoro::Task<void> unarchiveDebt(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    const auto done = co_await send(alive, [&]() { return actions->unarchive(debt); });
    if (done && alive) Toast::success(alive, l10n->receiptsTexts().unarchivedToast());
}
