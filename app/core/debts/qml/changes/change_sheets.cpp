/*
 * Each user command follows one path: show a confirmation sheet, stop quietly if it is declined,
 * then send the request and report the outcome as a toast or a presented refusal. Closing and
 * deleting build a JSON body and share sendChangeRequest, while cancelling calls the debt actions
 * itself because it needs no body. The context can be destroyed while a sheet or a request is
 * pending, so every coroutine holds it in a QPointer and tests that pointer after a wait before
 * using the context again.
 */
#include "app/core/debts/qml/changes/change_sheets.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/qml/changes/change_widgets.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/refusal_presenter.h"

#include <QPointer>

namespace {
constexpr char32_t kCloseIcon = Icon::BookCheckOutline;
constexpr char32_t kDeleteIcon = Icon::DeleteOutline;
constexpr char32_t kCancelIcon = Icon::Cancel;

// The length of 1 is needed because a lone code point has no terminating zero. A code point above
// U+FFFF becomes a surrogate pair, so the string's size() can be 2.
QString glyph(char32_t code) { return QString::fromUcs4(&code, 1); }
}  // namespace

QString photoRequestKey(const QString& debtId, const std::optional<QString>& entryId) {
    return QStringLiteral("photo-request:") + debtId + u':' + entryId.value_or(QStringLiteral("null"));
}

QCoro::Task<bool> sendChangeRequest(QObject* context, Debt debt, nlohmann::ordered_json body) {
    QPointer<QObject> alive = context;
    fw::ProviderContainer* c = containerFor(context);
    if (!c) co_return false;
    // Actions and catalog are fetched before the request starts, so the success path needs neither
    // the container nor a lookup through the context after the wait.
    auto actions = c->read(debtActionsProvider);
    const auto l10n = catalogFor(context);
    // Carries the refusal out of the catch block: C++ forbids co_await inside a handler, and
    // presentRefusal has to be awaited.
    std::optional<ApiException> refused;
    try {
        co_await actions->requestChange(debt.id, std::move(body));
    } catch (const ApiException& e) { refused = e; }
    if (refused) {
        if (alive) co_await presentRefusal(alive, *refused);
        co_return false;
    }
    // The name is isolated so that one written in the other reading direction can't reorder the
    // sentence around it.
    if (alive) Toast::success(alive, l10n->wizardTexts().crSent(isolate(debt.otherParty.name)));
    co_return true;
}

QCoro::Task<void> requestClose(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(context, l10n->wizardTexts().crCloseTitle(),
                                                 l10n->wizardTexts().crCloseBody(isolate(debt.otherParty.name)),
                                                 l10n->wizardTexts().crSend(), false, glyph(kCloseIcon));
    if (!confirmed || !alive) co_return;
    // A braced list of string-keyed pairs becomes a JSON object, here
    // {"target_type":"debt","action":"close"}; ordered_json keeps the keys in this order.
    nlohmann::ordered_json body = {{"target_type", "debt"}, {"action", "close"}};
    co_await sendChangeRequest(alive, std::move(debt), std::move(body));
}

// Whether an entry is given decides the title, the message and the body together, so the three
// must keep testing the same condition: a mismatch would have the user confirm one deletion and
// send another.
QCoro::Task<void> requestDelete(QObject* context, Debt debt, std::optional<Entry> entry) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const QString name = isolate(debt.otherParty.name);
    const QString title = entry ? l10n->wizardTexts().crDeleteEntryTitle() : l10n->wizardTexts().crDeleteDebtTitle();
    const QString message =
        entry ? l10n->frameTexts().crDeleteEntryBody(name) : l10n->wizardTexts().crDeleteDebtBody(name);
    const bool confirmed =
        co_await confirmSheet(context, title, message, l10n->wizardTexts().crSend(), true, glyph(kDeleteIcon));
    if (!confirmed || !alive) co_return;
    nlohmann::ordered_json body = entry ? ChangeBodies::deleteEntry(*entry)
                                        : nlohmann::ordered_json{{"target_type", "debt"}, {"action", "delete"}};
    // The bool result is dropped on purpose: sendChangeRequest has already shown the toast or the
    // refusal.
    co_await sendChangeRequest(alive, std::move(debt), std::move(body));
}

QCoro::Task<void> cancelChangeRequest(QObject* context, ChangeRequest request) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed =
        co_await confirmSheet(context, l10n->wizardTexts().crCancelTitle(), l10n->wizardTexts().crCancelBody(),
                              l10n->wizardTexts().crCancel(), false, glyph(kCancelIcon));
    if (!confirmed || !alive) co_return;
    // The container is looked up only after the sheet has closed, through the pointer just tested,
    // as the original context may have died meanwhile.
    fw::ProviderContainer* c = containerFor(alive);
    if (!c) co_return;
    auto actions = c->read(debtActionsProvider);
    std::optional<ApiException> refused;
    try {
        co_await actions->cancelChange(std::move(request));
    } catch (const ApiException& e) { refused = e; }
    if (refused) {
        if (alive) co_await presentRefusal(alive, *refused);
        co_return;
    }
    if (alive) Toast::show(alive, l10n->wizardTexts().crCancelledToast());
}
