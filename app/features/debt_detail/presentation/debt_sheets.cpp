/*
 * Turns a tap on a debt or an entry into a question, a command and a toast, and builds the texts
 * and property maps the sheets show. The flows that send are coroutines with one shape: hold the
 * context in a QPointer, wait for the sheet, check both the answer and the pointer, then take
 * DebtActions from the context's container. The command then goes through sendAndTell, which picks
 * between toast and error presenter. Debts and entries are taken by value, because a coroutine
 * keeps running after its caller's own objects may be gone.
 */
#include "app/features/debt_detail/presentation/debt_sheets.h"

#include "app/core/debts/application/debt_actions.h"
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/platform/push_prompt.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "framework/async/detach.h"

#include <QPointer>

namespace {

// Ends in a slash, because the URL functions below append a bare file name.
const QString kSheets = QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/");
constexpr auto& kAcceptIcon = iconUtf16<Icon::Check>;
constexpr auto& kRejectIcon = iconUtf16<Icon::Close>;
constexpr auto& kSuccessOutline = iconUtf16<Icon::CheckCircleOutline>;

// Null when the context has no container; the flows then end without sending. The shared pointer
// is copied into each command's closure, so the actions outlive the wait for the server.
std::shared_ptr<DebtActions> actionsFor(QObject* context) {
    fw::ProviderContainer* c = containerFor(context);
    return c ? c->read(debtActionsProvider) : nullptr;
}

// Runs a sent command: its toast on success, the presenter on a refusal, each only while the context lives.
template <typename Run, typename Done>
QCoro::Task<void> sendAndTell(QPointer<QObject> context, Run run, Done done) {
    // The refusal is carried out of the handler because C++ forbids co_await inside a catch block.
    // Other exception types are not caught here and pass on to the awaiting flow.
    std::optional<ApiException> refused;
    try {
        // The closure is a parameter kept in this coroutine's frame, so its captures stay valid
        // until the command has finished.
        co_await run();
    } catch (const ApiException& e) { refused = e; }
    if (refused) {
        // A refusal ends here, so the success step is skipped even when the presenter has
        // finished.
        if (context) co_await presentDebtError(context, *refused);
        co_return;
    }
    // The context may have gone while the command ran; the command still counts, only its toast is
    // dropped.
    if (context) done(context.data());
}

}  // namespace

QUrl acceptDebtSheetUrl() { return QUrl(kSheets + QStringLiteral("AcceptDebtSheet.qml")); }
QUrl rejectReasonSheetUrl() { return QUrl(kSheets + QStringLiteral("RejectReasonSheet.qml")); }
QUrl entrySummarySheetUrl() { return QUrl(kSheets + QStringLiteral("EntrySummarySheet.qml")); }
QUrl entryMenuSheetUrl() { return QUrl(kSheets + QStringLiteral("EntryMenuSheet.qml")); }

// The type is tested before the role, so an open account gets the same text on both sides. For the
// other types the borrower has one text and any other role gets the lender's.
QString acceptDebtMessage(const AppLocalizations& l10n, const Debt& debt) {
    const QString name = debt.otherParty.name;
    if (debt.type == DebtType::open) return l10n.entriesTexts().acceptOpenBody(name);
    if (debt.myRole == DebtRole::borrower) return l10n.entriesTexts().acceptLoanBody(name);
    return l10n.entriesTexts().acceptLoanLenderBody(name);
}

// An empty username counts as none. With the username "sam" the result is "@sam" inside a
// left-to-right isolate, which keeps the "@" in front within a right-to-left sentence.
QString autoAcceptWho(const PublicUser& user) {
    if (user.username && !user.username->isEmpty()) return isolateLtr(u'@' + *user.username);
    return isolate(user.name);
}

// Rows come in display order and optional ones are left out rather than shown empty. The currency
// row has no condition, so the list holds at least one line.
QList<SummaryLine> debtSummaryRows(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    QList<SummaryLine> rows;
    // A down payment of zero is treated like a missing one.
    if (debt.downPayment && debt.downPayment->amount > 0)
        rows.append({l10n.detailTexts().fieldDownPayment(), debt.downPayment->display(language)});
    // The same dueDate field is labelled by type: the due date of a one-time debt, the last
    // installment of an installment debt. Other types show no date row.
    if (debt.type == DebtType::oneTime && debt.dueDate)
        rows.append({l10n.wizardTexts().fieldDueDate(), DateL10n::fullDate(*debt.dueDate)});
    if (debt.type == DebtType::installment) {
        // The summary is optional, so each row that reads it tests it again. The count and the
        // next installment are independent: either row can appear without the other.
        const auto& s = debt.installmentsSummary;
        if (s && s->totalCount > 0)
            rows.append(
                {l10n.wizardTexts().fieldInstallments(), l10n.wizardTexts().installmentsCount(int(s->totalCount))});
        if (s && s->next) rows.append({l10n.detailTexts().firstInstallment(), DateL10n::fullDate(s->next->dueDate)});
        if (debt.dueDate) rows.append({l10n.detailTexts().lastInstallment(), DateL10n::fullDate(*debt.dueDate)});
    }
    rows.append({l10n.wizardTexts().fieldCurrency(), debt.currency.code()});
    if (debt.note && !debt.note->isEmpty()) rows.append({l10n.wizardTexts().fieldNote(), *debt.note});
    return rows;
}

// Splits the rows into two parallel lists, where labels[i] belongs to values[i]; both must grow
// together.
QVariantMap debtSummaryProperties(const AppLocalizations& l10n, AppLanguage language, const Debt& debt) {
    QStringList labels, values;
    for (const SummaryLine& line : debtSummaryRows(l10n, language, debt)) {
        labels.append(line.label);
        values.append(line.value);
    }
    // typeName carries the untranslated wire word next to the translated typeLabel. A debt without
    // a principal passes an empty string, so the key is present either way.
    return {{QStringLiteral("summaryTitle"), debt.title},
            {QStringLiteral("typeLabel"), DebtTypeStyle::labelOf(l10n, debt.type)},
            {QStringLiteral("typeName"), QString::fromLatin1(wireWordOf(debt.type))},
            {QStringLiteral("principal"), debt.principal ? debt.principal->display(language) : QString()},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("values"), values}};
}

QCoro::Task<void> answerDebt(QObject* context, bool accept, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    if (!accept) {
        const bool confirmed = co_await confirmSheet(
            context, l10n->entriesTexts().rejectDebtTitle(), l10n->entriesTexts().rejectDebtBody(debt.otherParty.name),
            l10n->entriesTexts().actionReject(), true, QString::fromUtf16(kRejectIcon));
        // Ends the flow both when the person said no and when the context was destroyed while the
        // sheet was open.
        if (!confirmed || !alive) co_return;
        auto actions = actionsFor(alive);
        if (!actions) co_return;
        co_await sendAndTell(
            alive, [actions, debt] { return actions->reject(debt); },
            [l10n](QObject* c) { Toast::show(c, l10n->entriesTexts().debtRejectedToast()); });
        co_return;
    }
    // Decides twice: whether the sheet is told it is an open account, and whether its switch value
    // is sent along.
    const bool open = debt.type == DebtType::open;
    QVariantMap props = debtSummaryProperties(*l10n, appLanguageFromCode(l10n->localeName()), debt);
    props.insert(QStringLiteral("message"), acceptDebtMessage(*l10n, debt));
    props.insert(QStringLiteral("openAccount"), open);
    // The switch starts where the debt's startsOn puts it, and off when the debt carries no
    // auto-accept data.
    props.insert(QStringLiteral("autoAcceptOn"), debt.autoAccept ? debt.autoAccept->startsOn : false);
    props.insert(QStringLiteral("autoAcceptLabel"),
                 l10n->entriesTexts().autoAcceptToggle(autoAcceptWho(debt.otherParty)));
    // The optional tells a dismissal from an answer. No value means dismissed, while false still
    // accepts the debt, only with the switch off; testing the value instead of its presence would
    // lose that acceptance.
    const std::optional<bool> answer = co_await showAppSheet<bool>(context, acceptDebtSheetUrl(), props);
    if (!answer || !alive) co_return;
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    fw::ProviderContainer* container = containerFor(alive);
    // On an open account with the switch off this is false and is sent as such; on any other type
    // it is empty whatever the sheet returned.
    const std::optional<bool> autoAccept = open ? answer : std::nullopt;
    co_await sendAndTell(
        alive, [actions, debt, autoAccept] { return actions->accept(debt, autoAccept); },
        [l10n, container](QObject* c) {
            Toast::success(c, l10n->entriesTexts().debtAcceptedToast());
            // Runs only after a successful accept, and detached, so this flow ends without waiting
            // for the prompt.
            if (container)
                fw::detach(container->read(pushPromptProvider)->afterFirstDebt(), "[kivora.debts] push prompt");
        });
}

// Takes the same steps as a rejection: ask, check that the context is still there, then send.
QCoro::Task<void> cancelDebt(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed = co_await confirmSheet(context, l10n->entriesTexts().cancelDebtTitle(),
                                                 l10n->entriesTexts().cancelDebtBody(debt.otherParty.name),
                                                 l10n->entriesTexts().cancelDebtAction());
    if (!confirmed || !alive) co_return;
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    co_await sendAndTell(
        alive, [actions, debt] { return actions->cancel(debt); },
        [l10n](QObject* c) { Toast::show(c, l10n->entriesTexts().debtCancelledToast()); });
}

QCoro::Task<void> toggleAutoAccept(QObject* context, Debt debt) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    // Auto-accept data with mine set gives false, so the command turns it off; data without mine,
    // or no data at all, gives true. The direction is fixed before the sheet opens, and the
    // command gets this target value rather than a request to flip.
    const bool turnOn = !(debt.autoAccept && debt.autoAccept->mine);
    // Turning it off skips the sheet and goes straight to sending.
    if (turnOn) {
        const bool confirmed =
            co_await confirmSheet(context, l10n->entriesTexts().autoAcceptToggle(autoAcceptWho(debt.otherParty)),
                                  l10n->entriesTexts().autoAcceptOnBody(), l10n->entriesTexts().autoAcceptTurnOn(),
                                  false, QString::fromUtf16(kSuccessOutline));
        if (!confirmed || !alive) co_return;
    }
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    co_await sendAndTell(
        alive, [actions, debt, turnOn] { return actions->setAutoAccept(debt, turnOn); },
        [l10n, turnOn](QObject* c) {
            Toast::success(c, turnOn ? l10n->entriesTexts().autoAcceptOnToast()
                                     : l10n->entriesTexts().autoAcceptOffToast());
        });
}

// The context is used only before the wait, so no QPointer is needed here; a caller that uses its
// own context afterwards has to check it again.
QCoro::Task<std::optional<QString>> askRejectReason(QObject* context, std::optional<QString> title,
                                                    std::optional<QString> body) {
    if (!context) co_return std::nullopt;
    const auto l10n = catalogFor(context);
    // Without a title or body from the caller, the sheet uses the texts for rejecting an entry.
    const auto answer = co_await showAppSheet<QString>(
        context, rejectReasonSheetUrl(),
        {{QStringLiteral("title"), title.value_or(l10n->entriesTexts().rejectEntryTitle())},
         {QStringLiteral("message"), body.value_or(l10n->entriesTexts().rejectEntryBody())}});
    // Cancelling yields no value, while a reason of only spaces is trimmed to an empty string and
    // still counts as an answer. Callers must test for presence, not for text.
    if (!answer) co_return std::nullopt;
    co_return answer->trimmed();
}

// The name is the other person's: it goes into the sentence and stands as the recorder when the
// entry was not created by the user.
QVariantMap entrySummaryProperties(const AppLocalizations& l10n, AppLanguage language, const Entry& entry,
                                   const QString& name) {
    const ThemeData& theme = ThemeController::instance().current();
    const EntryAmountParts parts = entryAmountParts(l10n, language, entry);
    const Tone flow = flowTone(theme, entry.direction, false);
    // Date and recorder are present for every entry; debt and note follow only when there is one.
    // Labels and values are paired by position, so each append needs its twin.
    QStringList labels{l10n.entriesTexts().fieldMoneyMovedOn(), l10n.detailTexts().recordedBy()};
    QStringList values{DateL10n::fullDate(entry.occurredAt), entry.createdByMe ? l10n.detailTexts().you() : name};
    if (entry.debt) {
        labels.append(l10n.detailTexts().fieldDebt());
        values.append(entry.debt->title);
    }
    if (entry.note && !entry.note->isEmpty()) {
        labels.append(l10n.wizardTexts().fieldNote());
        values.append(*entry.note);
    }
    // Colours are taken from the theme current at this call. Incoming money gets the positive
    // colour, any other direction the error colour.
    return {{QStringLiteral("sentence"), entrySentence(l10n, entry, name)},
            {QStringLiteral("flowGlyph"), flowGlyph(entry.direction)},
            {QStringLiteral("flowBackground"), flow.background},
            {QStringLiteral("flowForeground"), flow.foreground},
            {QStringLiteral("amount"), parts.main.display(language)},
            {QStringLiteral("amountColor"),
             entry.direction == MoneyFlow::incoming ? theme.colors.positive : theme.scheme.error},
            {QStringLiteral("discountLine"), parts.discountLine.value_or(QString())},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("values"), values}};
}

QCoro::Task<void> answerEntry(QObject* context, QString debtId, Entry entry, QString name,
                              std::optional<EntryAnswer> preselect) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    // Stays at reject when the summary sheet is skipped, which leads straight to the reason below.
    EntryAnswer answer = EntryAnswer::reject;
    // An empty optional compares unequal to reject, so both no preselection and a preselected
    // confirm open the summary sheet. A preselected confirm therefore still needs the person's
    // answer.
    if (preselect != EntryAnswer::reject) {
        QVariantMap props = entrySummaryProperties(*l10n, appLanguageFromCode(l10n->localeName()), entry, name);
        props.insert(QStringLiteral("title"), entry.kind == EntryKind::payment
                                                  ? l10n->entriesTexts().confirmPaymentTitle()
                                                  : l10n->entriesTexts().confirmChargeTitle());
        props.insert(QStringLiteral("message"), l10n->entriesTexts().confirmEntryBody());
        const auto chosen = co_await showAppSheet<QString>(context, entrySummarySheetUrl(), props);
        if (!chosen || !alive) co_return;
        // Any answer other than "confirm" is taken as a rejection, so the string must match what
        // the sheet returns.
        answer = *chosen == QStringLiteral("confirm") ? EntryAnswer::confirm : EntryAnswer::reject;
    }
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    if (answer == EntryAnswer::confirm) {
        // Both closures hold a reference to this local. That works because sendAndTell is awaited
        // right here, which keeps this frame alive until they have run.
        std::optional<ApiResponse<Entry>> done;
        co_await sendAndTell(
            alive,
            [actions, entry, debtId, &done]() -> QCoro::Task<void> { done = co_await actions->confirm(entry, debtId); },
            [l10n, &done](QObject* c) {
                // The server's own message is shown when it sent one that isn't empty, else the
                // built-in toast text.
                const auto message = done ? done->message : std::nullopt;
                Toast::success(c,
                               message && !message->isEmpty() ? *message : l10n->entriesTexts().entryConfirmedToast());
            });
        co_return;
    }
    // On the summary path this is a second sheet, opened after the first has answered.
    const auto reason = co_await askRejectReason(alive);
    // Only a missing reason stops the flow; an empty one goes on and rejects the entry without an
    // explanation.
    if (!reason || !alive) co_return;
    co_await sendAndTell(
        alive, [actions, entry, debtId, r = *reason] { return actions->rejectEntry(entry, debtId, r); },
        [l10n](QObject* c) { Toast::show(c, l10n->entriesTexts().entryRejectedToast()); });
}

// Asks for confirmation but for no reason, and sends only if the context outlived the sheet.
QCoro::Task<void> withdrawEntry(QObject* context, QString debtId, Entry entry) {
    QPointer<QObject> alive = context;
    if (!alive) co_return;
    const auto l10n = catalogFor(context);
    const bool confirmed =
        co_await confirmSheet(context, l10n->entriesTexts().withdrawEntryTitle(),
                              l10n->entriesTexts().withdrawEntryBody(), l10n->entriesTexts().actionWithdraw(), true);
    if (!confirmed || !alive) co_return;
    auto actions = actionsFor(alive);
    if (!actions) co_return;
    co_await sendAndTell(
        alive, [actions, entry, debtId] { return actions->withdraw(entry, debtId); },
        [l10n](QObject* c) { Toast::show(c, l10n->entriesTexts().entryWithdrawnToast()); });
}
