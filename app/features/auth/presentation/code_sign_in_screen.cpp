/*
 * Signs in with a code sent to the login. entry_ holds the typed code, its error and the resend
 * state, form_ the running submit and its refusal, and both report through the one `changed`
 * signal. The login comes from the page record or the setter, and each change passes through
 * loginChanged so that the cooldown key and the channel follow. A submit trades code and login for
 * an answer that the session takes over. A refusal that concerns the code or the login moves from
 * form_ to entry_; other API refusals stay with the form.
 */
#include "app/features/auth/presentation/code_sign_in_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/settle.h"

namespace {
// The fields whose messages runSubmit moves to the code entry, named here for the form's general
// error.
const QStringList kOwnFields = {QStringLiteral("code"), QStringLiteral("login")};
}  // namespace

CodeSignInScreenState::CodeSignInScreenState(QObject* parent)
    : L10nViewModel(parent), form_(this), entry_(new CodeEntryModel(this)) {
    connect(&form_, &FormSubmit::changed, this, &CodeSignInScreenState::changed);
    entry_->follow(this, &CodeSignInScreenState::changed);
    entry_->setResend(
        [this](std::optional<PhoneChannel> via) { return fw::settle(runResend(via), "[kivora.auth] code resend"); });
    // Runs once with an empty login, so the entry has a key ("signin:") and, as there is no "@", a
    // phone channel before the page record arrives.
    loginChanged();
}

void CodeSignInScreenState::loginChanged() {
    entry_->setCooldownKey(CodeSignIn::cooldownKey(login_));
    // channel() reads the entry's present channel, so a change from one number to another keeps
    // SMS if that was in use. After an e-mail login, which sets none, it falls back to WhatsApp.
    entry_->setChannel(byEmail() ? std::nullopt : std::optional(channel()));
}

void CodeSignInScreenState::onContainerReady() {
    // The deadline lives in the shared cooldowns, not in this object, so their changes must be
    // passed on for the screen to follow them.
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

void CodeSignInScreenState::onPageSet() {
    // A page without a text record leaves the login as it was.
    if (const auto* login = record<QString>()) login_ = *login;
    loginChanged();
    emit changed();
}

void CodeSignInScreenState::setLogin(const QString& login) {
    if (login == login_) return;
    login_ = login;
    loginChanged();
    emit changed();
}

QString CodeSignInScreenState::headerGlyph() const {
    if (byEmail()) return Icon::text(Icon::EmailOutline);
    return channel() == PhoneChannel::sms ? Icon::text(Icon::MessageText) : Icon::text(Icon::Whatsapp);
}

QString CodeSignInScreenState::sentence() const { return CodeSentTo::sentence(l10n(), login_, byEmail(), channel()); }

QString CodeSignInScreenState::generalError() const {
    return form_.generalError(kOwnFields, l10n()).value_or(QString());
}

void CodeSignInScreenState::editCode(const QString& code) { entry_->edit(code); }

QCoro::QmlTask CodeSignInScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] code sign-in"); }

QCoro::Task<void> CodeSignInScreenState::runSubmit() {
    if (form_.busy()) co_return;
    // An incomplete code never reaches the server: the message goes straight to the entry and
    // form_ is not involved.
    if (!entry_->complete()) {
        entry_->setError(l10n().accountsTexts().validationCode());
        co_return;
    }
    // A new try: the last one's message goes.
    entry_->setError(QString());
    auto guard = aliveGuard();
    co_await form_.submit(
        [this]() -> QCoro::Task<void> {
            auto repository = read(authRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            AuthResponse answer = co_await repository->signInWithCode(entry_->text(), login_);
            co_await session->signIn(std::move(answer));
        },
        false);
    // A sign-in makes the route gates move on, which can destroy this screen during the wait, so
    // the guard is tested before form_ is touched.
    if (!guard || !form_.error()) co_return;
    // The code's own refusals show under the boxes; so does a field message for the code or the login, which
    // no field of this screen would show otherwise.
    const ApiException& e = *form_.error();
    std::optional<QString> atCode;
    if (e.code().startsWith(QLatin1String("OTP_"))) atCode = e.displayMessage(l10n());
    else if (auto m = form_.fieldError(QStringLiteral("code"))) atCode = m;
    else if (auto m = form_.fieldError(QStringLiteral("login"))) atCode = m;
    // Other refusals stay in form_, where generalError() reads them.
    if (!atCode) co_return;
    // `e` refers to the error inside form_, so its text is copied out before clearError() and `e`
    // must not be read afterwards. Clearing keeps the same refusal from staying behind as a form
    // error too.
    entry_->setError(*atCode);
    form_.clearError();
    emit changed();
}

QCoro::QmlTask CodeSignInScreenState::resend() { return entry_->resend(); }

QCoro::QmlTask CodeSignInScreenState::resendVia(const QString& channel) { return entry_->resend(channel); }

QCoro::Task<void> CodeSignInScreenState::runResend(std::optional<PhoneChannel> via) {
    // The repository and the login are captured by value, so the request keeps the login it was
    // started for even if setLogin() runs meanwhile.
    co_await sendCode<OtpTiming>(
        *entry_,
        [repository = read(authRepositoryProvider), login = login_, via] {
            return repository->sendSignInCode(login, via);
        },
        [this, via](const ApiResponse<OtpTiming>& answer) {
            // The server may fall back to another channel than the one asked for.
            if (via) entry_->setChannel(CodeEntryModel::usedChannel(answer.data.via, via));
            // Digits typed so far belong to the earlier code, so the entry starts empty for the
            // new one.
            entry_->clear();
            Toast::success(this, l10n().profileTexts().verifyCodeSent());
        });
}

void CodeSignInScreenState::changeLogin() {
    // Ignored during a submit, so the screen is not popped while its sign-in runs.
    if (form_.busy()) return;
    read(routerProvider)->router().pop();
}
