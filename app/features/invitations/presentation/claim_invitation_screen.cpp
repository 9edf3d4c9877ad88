/*
 * Follows the inviter preview for the route's code and turns its state into what the screen shows.
 * The code comes from the page and the providers from the container, in either order; follow()
 * starts the watch once both are there. Each display getter derives its text from preview_ and
 * appearance(), so one changed signal refreshes them together. claimTask() works only from the
 * Loaded appearance and ends by replacing the page with the claimed record.
 */
#include "app/features/invitations/presentation/claim_invitation_screen.h"

#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/invitations/application/invitations_ports.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/async/settle.h"

#include <QPointer>

ClaimInvitationScreenState::ClaimInvitationScreenState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &ClaimInvitationScreenState::changed);
}

void ClaimInvitationScreenState::setCode(const QString& code) {
    const QString next = normalizeInviteCode(code).value_or(QString());
    // codeSet_ tells "never set" from "set to no code": a first invalid code equals the initial
    // empty code_, yet it must still get through to show Invalid.
    if (codeSet_ && next == code_) return;
    codeSet_ = true;
    code_ = next;
    emit inputsChanged();
    follow();
}

void ClaimInvitationScreenState::onPageSet() {
    // A page without the parameter counts as an invalid code, not as one still to come.
    if (fw::PageContext* p = page()) setCode(p->state().param(QStringLiteral("code")).value_or(QString()));
}

void ClaimInvitationScreenState::onContainerReady() { follow(); }

void ClaimInvitationScreenState::follow() {
    // Called from setCode() and onContainerReady(); whichever comes first returns here and the
    // second does the work.
    if (!container() || !codeSet_) return;
    // No code, no request: the collection is never asked for.
    if (code_.isEmpty()) {
        unwatch("preview");
        // Drops the former inviter too, or the getters would go on giving that name beside the
        // Invalid appearance.
        preview_ = {};
        emit changed();
        return;
    }
    const QString code = code_;
    preview_ = watch("preview", inviterPreviewProvider(code), [this, code] {
        // The callback carries the code it was made for, so a late report for an earlier code
        // cannot overwrite the current preview.
        if (code == code_) {
            preview_ = read(inviterPreviewProvider(code));
            emit changed();
        }
    });
    emit changed();
}

ClaimInvitationScreenState::Appearance ClaimInvitationScreenState::appearance() const {
    // The order of the tests matters: an invalid code has no preview and would otherwise look like
    // Loading for good, and a value at hand wins over an error.
    if (codeSet_ && code_.isEmpty()) return Appearance::Invalid;
    if (preview_.hasValue()) return Appearance::Loaded;
    // An error being retried counts as Loading, so the error view gives way while the new request
    // runs.
    if (preview_.hasError() && !preview_.isLoading()) {
        const auto refusal = fw::errorAs<ApiException>(preview_.error());
        return refusal && refusal->code() == QLatin1String("INVITE_NOT_FOUND") ? Appearance::Invalid
                                                                               : Appearance::Error;
    }
    return Appearance::Loading;
}

QString ClaimInvitationScreenState::inviterName() const {
    return preview_.hasValue() ? preview_.value().name : QString();
}
QString ClaimInvitationScreenState::inviterAvatarUrl() const {
    return preview_.hasValue() ? preview_.value().avatarUrl.value_or(QString()) : QString();
}
bool ClaimInvitationScreenState::inviterBusiness() const {
    return preview_.hasValue() && preview_.value().accountType == AccountType::business;
}
QString ClaimInvitationScreenState::body() const {
    return preview_.hasValue() ? shaped(l10n().invitationsTexts().claimBody(isolate(preview_.value().name)))
                               : QString();
}
QString ClaimInvitationScreenState::bodyName() const {
    return preview_.hasValue() ? shaped(isolate(preview_.value().name)) : QString();
}

bool ClaimInvitationScreenState::errorOffline() const {
    return appearance() == Appearance::Error && errorStateText(preview_.error(), l10n()).offline;
}
QString ClaimInvitationScreenState::errorTitle() const {
    if (appearance() == Appearance::Invalid) return l10n().invitationsTexts().inviteCodeInvalid();
    return appearance() == Appearance::Error ? errorStateText(preview_.error(), l10n()).title : QString();
}
QString ClaimInvitationScreenState::errorMessage() const {
    switch (appearance()) {
    case Appearance::Invalid: {
        // Invalid has two origins: a server refusal, which brings a message, and a code that
        // failed normalisation, which has no error and leaves the message empty.
        const auto refusal = preview_.hasError() ? fw::errorAs<ApiException>(preview_.error()) : std::nullopt;
        return refusal ? refusal->displayMessage(l10n()) : QString();
    }
    case Appearance::Error: return errorStateText(preview_.error(), l10n()).message;
    default: return QString();
    }
}

void ClaimInvitationScreenState::retry() {
    if (!container() || code_.isEmpty()) return;
    // Nothing is fetched by hand here; the watch set up in follow() brings the new result.
    container()->invalidate(inviterPreviewProvider(code_));
}

QCoro::QmlTask ClaimInvitationScreenState::claim() { return claimTask(); }

QCoro::Task<void> ClaimInvitationScreenState::claimTask() {
    fw::ProviderContainer* c = container();
    // busy_ stops a second tap from claiming twice, and Loaded means the code's inviter was found.
    if (!c || busy_ || appearance() != Appearance::Loaded) co_return;
    const auto claim = read(appRegistryProvider)->port<InvitationCommandPorts>().claim;
    if (!claim) co_return;
    // The screen can be destroyed during the call, so members are touched after it only once this
    // pointer has been checked.
    QPointer<ClaimInvitationScreenState> self = this;
    busy_ = true;
    emit changed();
    std::optional<ApiResponse<InviteClaim>> answer;
    // The failure is kept aside so that both outcomes pass the same check for a destroyed screen
    // and the same reset of busy_.
    std::exception_ptr failure;
    try {
        answer = co_await claim(*c, code_, InviteClaimMethod::link);
    } catch (...) { failure = std::current_exception(); }
    if (!self) co_return;
    self->busy_ = false;
    emit self->changed();
    if (failure) {
        Toast::failure(self, failure);
        co_return;
    }
    if (answer->message && !answer->message->isEmpty()) Toast::success(self, *answer->message);
    // With no failure the answer is set. Replacing, rather than pushing, keeps the used claim page
    // out of the way back.
    self->read(routerProvider)->router().replace(claimLocation(answer->data), claimRecord(answer->data));
}
