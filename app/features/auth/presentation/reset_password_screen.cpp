#include "app/features/auth/presentation/reset_password_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/application/otp_cooldowns.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/presentation/code_entry.h"
#include "framework/async/detach.h"
#include "framework/ui/page_context.h"

ResetPasswordScreenState::ResetPasswordScreenState(QObject* parent)
    : L10nViewModel(parent), validation_{&newPassword_, &confirmation_}, form_(this, &validation_) {
    newPassword_.setValidator([this](const std::optional<QString>& t) { return Validators::newPassword(catalog())(t); });
    confirmation_.setValidator(
        [this](const std::optional<QString>& t) { return Validators::matches(catalog(), [this] { return newPassword_.text(); })(t); });
    connect(&form_, &FormSubmit::changed, this, [this] {
        newPassword_.setServerError(form_.fieldError(QStringLiteral("password")));
        if (form_.busy()) codeErrorDismissed_ = false;
        emit changed();
    });
}

void ResetPasswordScreenState::onContainerReady() {
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

void ResetPasswordScreenState::setPage(QObject* object) {
    auto* page = qobject_cast<fw::PageContext*>(object);
    if (page_ == page) return;
    page_ = page;
    if (page)
        if (const auto* login = page->record<QString>()) login_ = *login;
    emit changed();
}

void ResetPasswordScreenState::setLogin(const QString& login) {
    if (login == login_) return;
    login_ = login;
    emit changed();
}

QString ResetPasswordScreenState::intro() const {
    if (byEmail()) return l10n().resetSubtitle(isolateLtr(login_));
    return CodeSentTo::sentence(l10n(), login_, false, channel_);
}

QString ResetPasswordScreenState::codeError() const {
    const auto& e = form_.error();
    if (!e || codeErrorDismissed_) return {};
    if (auto m = form_.fieldError(QStringLiteral("code"))) return *m;
    if (e->code().startsWith(QLatin1String("OTP_"))) return e->displayMessage(l10n());
    return {};
}

QString ResetPasswordScreenState::generalError() const {
    if (!codeError().isEmpty()) return {};
    return form_.generalError({QStringLiteral("code"), QStringLiteral("password")}, l10n()).value_or(QString());
}

QVariant ResetPasswordScreenState::resendDeadline() const {
    if (!container()) return {};
    const auto until = read(otpCooldownsProvider.notifier())->until(key());
    return until ? QVariant(double(until->millis())) : QVariant();
}

void ResetPasswordScreenState::editCode(const QString& code) {
    code_ = code;
    // Typing again takes the code's message away, as every field's server error goes on an edit.
    if (!codeError().isEmpty()) codeErrorDismissed_ = true;
    emit changed();
}

void ResetPasswordScreenState::submit() { fw::detach(submitNow(), "[kivora.auth] password reset"); }

QCoro::Task<void> ResetPasswordScreenState::submitNow() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        auto guard = aliveGuard();
        auto repository = read(authRepositoryProvider);
        const auto answer =
            co_await repository->resetPassword(code_, login_, newPassword_.text(), confirmation_.text());
        if (!guard) co_return;
        Toast::success(this, answer.message.value_or(l10n().changesSaved()));
        // The whole stack goes, the forgot-password screen included.
        read(routerProvider)->router().go(QStringLiteral("/login"));
    });
}

void ResetPasswordScreenState::resend() { fw::detach(resendNow(std::nullopt), "[kivora.auth] reset code resend"); }

void ResetPasswordScreenState::resendVia(const QString& channel) {
    fw::detach(resendNow(PhoneChannel::fromApi(channel)), "[kivora.auth] reset code resend");
}

QCoro::Task<void> ResetPasswordScreenState::resendNow(std::optional<PhoneChannel> via) {
    if (resending_) co_return;
    resending_ = true;
    emit changed();
    auto guard = aliveGuard();
    const QString key = this->key();
    auto repository = read(authRepositoryProvider);
    auto cooldowns = read(otpCooldownsProvider.notifier());
    std::exception_ptr other;
    try {
        const auto answer = co_await repository->forgotPassword(login_, via);
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (guard) {
            if (via) channel_ = PhoneChannel::fromApi(answer.data.via ? answer.data.via : std::optional(via->wire()));
            Toast::success(this, answer.message.value_or(l10n().verifyCodeSent()));
        }
    } catch (const ApiException& e) {
        if (e.statusCode() == 429) cooldowns->refused(key, e);
        else if (guard) Toast::failure(this, std::current_exception());
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        resending_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}
