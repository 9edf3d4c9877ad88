/*
 * Decides what a signed-out user sees first and starts the actions offered there. Two watches feed
 * it once the container is ready: the feature switches set whether sign-up shows, and the pending
 * code selects the inviter preview to follow. The title and subtitle are derived from that preview
 * alone. The first-frame work runs apart from this, once per object, and may wait on the invite
 * probe longer than the screen lives.
 */
#include "app/features/auth/presentation/welcome_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/application/auth_ports.h"
#include "app/features/auth/application/welcome_invitation.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

WelcomeScreenState::WelcomeScreenState(QObject* parent) : L10nViewModel(parent) {
    // The title and subtitle are notified through changed, so new texts have to raise it too or
    // the old wording would stay on screen.
    connect(this, &L10nViewModel::textsChanged, this, &WelcomeScreenState::changed);
}

void WelcomeScreenState::onContainerReady() {
    watch(appFeaturesProvider, [this] { loadFeatures(); });
    watch(welcomePendingCodeProvider, [this] { followInvitation(); });
    loadFeatures();
    followInvitation();
}

void WelcomeScreenState::loadFeatures() {
    const AppFeatures f = read(appFeaturesProvider);
    // Sign-up needs the main switch and at least one way to do it: registration on with email and
    // phone both off gives false.
    const bool next = f.registration && (f.emailSignup || f.phoneSignup);
    if (next == signUp_) return;
    signUp_ = next;
    emit changed();
}

void WelcomeScreenState::followInvitation() {
    const std::optional<QString> code = read(welcomePendingCodeProvider);
    if (code == pendingCode_) return;
    pendingCode_ = code;
    // Without a code loadPreview returns before it touches the preview, so it is dropped here;
    // otherwise a withdrawn invitation would go on greeting in its inviter's name.
    preview_.reset();
    if (code) watch("preview", welcomeInviterProvider(*code), [this] { loadPreview(); });
    else unwatch("preview");
    loadPreview();
}

void WelcomeScreenState::loadPreview() {
    if (!pendingCode_) {
        emit changed();
        return;
    }
    const QString code = *pendingCode_;
    const auto value = read(welcomeInviterProvider(code));
    // A first load has no value yet and names nobody, while a reload that still holds an earlier
    // value keeps showing it.
    preview_ = value.isLoading() && !value.hasValue() ? std::nullopt : value.valueOrNull();
    if (value.hasError()) {
        preview_.reset();
        // The server no longer knows the code: forget it, which brings the ordinary screen back.
        // Deferred: clearing stops this very watch.
        const auto refusal = fw::errorAs<ApiException>(value.error());
        if (refusal && refusal->code() == QLatin1String("INVITE_NOT_FOUND"))
            defer([this, code] {
                // The refused code is captured by value, since pendingCode_ may hold another one
                // by the time this runs.
                read(appRegistryProvider)->port<WelcomeInvitationPorts>().forgetInvitation(*container(), code);
            });
    }
    emit changed();
}

QString WelcomeScreenState::title() const {
    return preview_ ? l10n().accountsTexts().welcomeInvitedTitle() : l10n().accountsTexts().welcomeTitle();
}

QString WelcomeScreenState::subtitle() const {
    return shaped(preview_ ? l10n().accountsTexts().welcomeInvitedBody(isolate(preview_->name))
                           : l10n().accountsTexts().welcomeSubtitle());
}

QString WelcomeScreenState::subtitleName() const { return preview_ ? shaped(isolate(preview_->name)) : QString(); }

void WelcomeScreenState::createAccount() { read(routerProvider)->router().push(QStringLiteral("/register")); }
void WelcomeScreenState::signIn() { read(routerProvider)->router().push(QStringLiteral("/login")); }
void WelcomeScreenState::enterInviteCode() {
    fw::detach(read(appRegistryProvider)->port<WelcomeInvitationPorts>().showInviteCodeSheet(this),
               "[kivora.welcome] invite code");
}

QCoro::QmlTask WelcomeScreenState::appeared() { return fw::settle(runAppeared(), "[kivora.welcome] first frame"); }

QCoro::Task<void> WelcomeScreenState::runAppeared() {
    if (appeared_) co_return;
    // Set before the first wait, so a second call made while the probe is still running returns at
    // once.
    appeared_ = true;
    const SessionState session = read(sessionProvider);
    if (const auto* out = std::get_if<SignedOut>(&session); out && out->expired)
        Toast::show(this, l10n().accountsTexts().errorSessionExpired(), ToastKind::Info);
    // The screen can be destroyed during the probe, so the guard is taken before the wait and
    // checked before this is used again.
    auto guard = aliveGuard();
    // Kept in a local because invitations refers into the registry across both waits.
    const auto registry = read(appRegistryProvider);
    const WelcomeInvitationPorts& invitations = registry->port<WelcomeInvitationPorts>();
    const bool offer = co_await invitations.probeInvite(*container());
    if (!guard || !offer) co_return;
    co_await invitations.showPasteInviteSheet(this);
}
