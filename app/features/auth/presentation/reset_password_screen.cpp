/*
 * Sets a new password with a reset code, then returns to the login screen. The code's refusal
 * stays in form_: codeError() derives the message from it and entry_ asks for that through its
 * error source, so there is no second copy to keep in step. An edit of the code only hides the
 * message by a flag, which the next submit lowers. The cooldown is shared with the
 * forgotten-password screen through a common key.
 */
#include "app/features/auth/presentation/reset_password_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/settle.h"

ResetPasswordScreenState::ResetPasswordScreenState(QObject* parent)
    : L10nViewModel(parent),
      validation_{&newPassword_, &confirmation_},
      form_(this, &validation_),
      entry_(new CodeEntryModel(this)) {
    entry_->follow(this, &ResetPasswordScreenState::changed);
    // The entry asks for its error instead of storing one, so a setError() on it has no part in
    // this screen.
    entry_->setErrorSource([this] { return codeError(); });
    // Typing again takes the code's message away, as every field's server error goes on an edit.
    connect(entry_, &CodeEntryModel::edited, this, [this] {
        // The flag is raised only if a message is showing; the refusal itself stays in form_.
        if (!codeError().isEmpty()) codeErrorDismissed_ = true;
        emit changed();
    });
    entry_->setResend([this](std::optional<PhoneChannel> via) {
        return fw::settle(runResend(via), "[kivora.auth] reset code resend");
    });
    // Gives the entry a key and a channel while the login is still empty; onPageSet() repeats it
    // with the real one.
    loginChanged();
    newPassword_.setValidator(
        [this](const std::optional<QString>& t) { return Validators::newPassword(catalog())(t); });
    // The inner function reads the new password at each check, so the comparison uses its present
    // text, not the one from construction.
    confirmation_.setValidator([this](const std::optional<QString>& t) {
        return Validators::matches(catalog(), [this] { return newPassword_.text(); })(t);
    });
    connect(&form_, &FormSubmit::changed, this, [this] {
        // The server's `password` message goes to the first of the two fields; a message for
        // `code` is read by codeError() instead.
        newPassword_.setServerError(form_.fieldError(QStringLiteral("password")));
        // A submit has begun, so the message of its refusal must show even if the last one was
        // dismissed.
        if (form_.busy()) codeErrorDismissed_ = false;
        emit changed();
    });
}

void ResetPasswordScreenState::onContainerReady() {
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

void ResetPasswordScreenState::onPageSet() {
    if (const auto* login = record<QString>()) login_ = *login;
    loginChanged();
    emit changed();
}

void ResetPasswordScreenState::setLogin(const QString& login) {
    // Setting the same login again does nothing, so it causes no needless `changed`.
    if (login == login_) return;
    login_ = login;
    loginChanged();
    emit changed();
}

void ResetPasswordScreenState::loginChanged() {
    // The prefix and the login must match what the forgotten-password screen recorded, or the
    // countdown it started would not be found here.
    entry_->setCooldownKey(QStringLiteral("reset:") + login_);
    entry_->setChannel(byEmail() ? std::nullopt : std::optional(channel()));
}

QString ResetPasswordScreenState::intro() const {
    // An address is shown whole in a text of its own; a phone number goes through the shared
    // sentence, which masks it and names the channel.
    if (byEmail()) return l10n().accountsTexts().resetSubtitle(isolateLtr(login_));
    return CodeSentTo::sentence(l10n(), login_, false, channel());
}

QString ResetPasswordScreenState::codeError() const {
    const auto& e = form_.error();
    if (!e || codeErrorDismissed_) return {};
    // A message for the code field wins over the error's general text, which is used only for
    // codes starting with "OTP_".
    if (auto m = form_.fieldError(QStringLiteral("code"))) return *m;
    if (e->code().startsWith(QLatin1String("OTP_"))) return e->displayMessage(l10n());
    return {};
}

QString ResetPasswordScreenState::generalError() const {
    // A refusal shown at the code is not repeated as a general error.
    if (!codeError().isEmpty()) return {};
    return form_.generalError({QStringLiteral("code"), QStringLiteral("password")}, l10n()).value_or(QString());
}

void ResetPasswordScreenState::editCode(const QString& code) { entry_->edit(code); }

QCoro::QmlTask ResetPasswordScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] password reset"); }

QCoro::Task<void> ResetPasswordScreenState::runSubmit() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        auto guard = aliveGuard();
        auto repository = read(authRepositoryProvider);
        const auto answer =
            co_await repository->resetPassword(entry_->text(), login_, newPassword_.text(), confirmation_.text());
        // Leaving during the request does not undo the reset; it only drops the toast and the jump
        // to the login screen, which would pull the user from another page.
        if (!guard) co_return;
        Toast::success(this, answer.message.value_or(l10n().profileTexts().changesSaved()));
        // The whole stack goes, the forgot-password screen included.
        read(routerProvider)->router().go(QStringLiteral("/login"));
    });
}

QCoro::QmlTask ResetPasswordScreenState::resend() { return entry_->resend(); }

QCoro::QmlTask ResetPasswordScreenState::resendVia(const QString& channel) { return entry_->resend(channel); }

QCoro::Task<void> ResetPasswordScreenState::runResend(std::optional<PhoneChannel> via) {
    // Asks for a code by the same call as the forgotten-password screen, now with the chosen
    // channel. The login is captured by value, so a later setLogin() does not redirect a request
    // under way.
    co_await sendCode<OtpTiming>(
        *entry_,
        [repository = read(authRepositoryProvider), login = login_, via] {
            return repository->forgotPassword(login, via);
        },
        [this, via](const ApiResponse<OtpTiming>& answer) {
            // The server may fall back to another channel than the one asked for.
            if (via) entry_->setChannel(CodeEntryModel::usedChannel(answer.data.via, via));
            // The server's own wording comes first; the catalog text stands in when the answer has
            // no message.
            Toast::success(this, answer.message.value_or(l10n().profileTexts().verifyCodeSent()));
        });
}
