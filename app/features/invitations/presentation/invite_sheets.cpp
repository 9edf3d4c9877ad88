/*
 * Runs the two sheets through which a user enters an invite code: one typed, one pasted. Both
 * normalise the text first, so a text that is no code never causes a request. They then look the
 * code up and remember it for a later claim, except that the typed sheet claims at once when
 * claimNow is set. busy_ admits one run at a time, and finished tells the view that the sheet is
 * done. What is needed after a wait is fetched before it, because the sheet may be closed
 * meanwhile.
 */
#include "app/features/invitations/presentation/invite_sheets.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/application/invite_sources.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/platform/clipboard.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
const QUrl kCodeSheet(QStringLiteral("qrc:/qt/qml/Kivora/Invitations/InviteCodeSheet.qml"));
const QUrl kPasteSheet(QStringLiteral("qrc:/qt/qml/Kivora/Invitations/PasteInviteSheet.qml"));
}  // namespace

QString inviteCodeHint(const AppLocalizations& l10n) {
    // The catalog's text is already shaped: a code's digits may be Arabic-Indic here.
    static const QRegularExpression code(QStringLiteral("(KV-[0-9A-Z\\x{0660}-\\x{0669}]*)"));
    // "\\1" stands for the matched code, so only that run is isolated left to right and the words
    // around it keep their direction.
    return l10n.invitationsTexts().inviteCodeHint().replace(code, isolateLtr(QStringLiteral("\\1")));
}

QCoro::Task<void> showInviteCodeSheet(QObject* context, bool claimNow) {
    co_await showAppSheet<QVariant>(context, kCodeSheet, {{QStringLiteral("claimNow"), claimNow}});
}

QCoro::Task<void> showPasteInviteSheet(QObject* context) { co_await showAppSheet<QVariant>(context, kPasteSheet); }

// ---- InviteCodeSheetState ----------------------------------------------------------------------------------------

InviteCodeSheetState::InviteCodeSheetState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &InviteCodeSheetState::changed);
}

void InviteCodeSheetState::setClaimNow(bool on) {
    if (on == claimNow_) return;
    claimNow_ = on;
    emit changed();
}

QCoro::QmlTask InviteCodeSheetState::submit(const QString& text) { return submitTask(text); }

QCoro::Task<void> InviteCodeSheetState::submitTask(QString text) {
    fw::ProviderContainer* c = container();
    // A second submit during a run is dropped, not queued.
    if (!c || busy_) co_return;
    const auto code = normalizeInviteCode(text);
    if (!code) {
        // Shown in the sheet itself, which stays open for a correction; busy_ has not been set
        // yet, so there is nothing to undo.
        error_ = l10n().invitationsTexts().inviteCodeInvalid();
        emit changed();
        co_return;
    }
    QPointer<InviteCodeSheetState> self = this;
    busy_ = true;
    error_.clear();
    emit changed();
    std::exception_ptr failure;
    try {
        if (claimNow_) {
            // Taken before the call: the sheet may be gone when it returns.
            auto router = read(routerProvider);
            const auto claim = read(appRegistryProvider)->port<InvitationCommandPorts>().claim;
            const auto answer = co_await claim(*c, *code, InviteClaimMethod::manual);
            if (!self) co_return;  // claimed, not opened
            // The view may close the sheet on this signal, so the lines below use only locals and
            // never self.
            emit self->finished();
            // The toast goes to the root host because the sheet is on its way out.
            QPointer<fw::SheetHost> host = fw::rootSheetHost();
            if (host && answer.message && !answer.message->isEmpty()) Toast::success(host, *answer.message);
            router->router().push(claimLocation(answer.data), claimRecord(answer.data));
            // Leaves with busy_ still set, so a finished sheet accepts no second claim.
            co_return;
        }
        // Read now: a sheet closed meanwhile still lets the call finish and keeps the code.
        auto repo = read(invitationsRepositoryProvider);
        auto pending = read(pendingInvitationProvider.notifier());
        // The answer is not used; the call is there to throw for an unknown code before that code
        // is remembered.
        co_await repo->lookup(*code);
        co_await pending->remember(*code, InviteClaimMethod::code);
        if (!self) co_return;
        emit self->finished();
    } catch (...) { failure = std::current_exception(); }
    // Reached after a failure or after a remembered code; the immediate claim has returned above.
    if (!self) co_return;
    if (failure) {
        const auto refusal = fw::errorAs<ApiException>(failure);
        // Only a server refusal has a message of its own. Anything else, such as a failed write to
        // the store, gives the general text.
        self->error_ = refusal ? refusal->displayMessage(self->l10n()) : self->l10n().frameTexts().errorUnknown();
    }
    self->busy_ = false;
    emit self->changed();
}

// ---- PasteInviteSheetState ---------------------------------------------------------------------------------------

PasteInviteSheetState::PasteInviteSheetState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &PasteInviteSheetState::changed);
}

void PasteInviteSheetState::onContainerReady() {
    // Two routes lead to handle(): texts the platform delivers, connected here, and the clipboard
    // read in pasteTask(). They share its checks and its busy_ guard.
    auto sources = read(inviteSourcesProvider);
    // Followed while the sheet is open: the connection ends with this object.
    connect(sources.get(), &InviteSources::pastedTexts, this,
            [this](const QString& text) { fw::detach(handle(text), "[kivora.invitations] pasted text"); });
    // Asked without waiting; until the answer arrives hasSystemPaste_ keeps its initial value.
    fw::detach(askPaste(), "[kivora.invitations] paste check");
}

QCoro::Task<void> PasteInviteSheetState::askPaste() {
    // The answer may come after the sheet has closed and is dropped then.
    QPointer<PasteInviteSheetState> self = this;
    auto sources = read(inviteSourcesProvider);
    const bool answer = co_await sources->hasSystemPaste();
    if (!self) co_return;
    self->hasSystemPaste_ = answer;
    emit self->changed();
}

QCoro::QmlTask PasteInviteSheetState::paste() { return pasteTask(); }

QCoro::Task<void> PasteInviteSheetState::pasteTask() {
    // pasteEnabled() is tested here as well as in the view, so the clipboard is not read when
    // pasting is off.
    if (!container() || !pasteEnabled() || busy_) co_return;
    co_await handle(read(fw::clipboardProvider)->text());
}

QCoro::Task<void> PasteInviteSheetState::handle(QString text) {
    fw::ProviderContainer* c = container();
    // A text delivered while an earlier one is being looked up is ignored.
    if (!c || busy_) co_return;
    const auto code = normalizeInviteCode(text);
    if (!code) {
        // This sheet reports by toast, having no error line like the code sheet; it stays open for
        // another try.
        Toast::error(this, l10n().invitationsTexts().pastedNotInvite());
        co_return;
    }
    QPointer<PasteInviteSheetState> self = this;
    busy_ = true;
    emit changed();
    std::exception_ptr failure;
    try {
        auto repo = read(invitationsRepositoryProvider);
        auto pending = read(pendingInvitationProvider.notifier());
        // The lookup comes first here too, so a well-formed but unknown code fails before it can
        // replace the remembered one.
        co_await repo->lookup(*code);
        co_await pending->remember(*code, InviteClaimMethod::paste);
    } catch (...) { failure = std::current_exception(); }
    if (!self) co_return;
    // Reset before the outcome is reported, so after a failed lookup the user can paste again.
    self->busy_ = false;
    emit self->changed();
    // finished is sent on success alone; a failure leaves the sheet open.
    if (failure) Toast::failure(self, failure);
    else emit self->finished();
}
