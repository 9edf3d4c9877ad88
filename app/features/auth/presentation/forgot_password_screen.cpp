/*
 * Asks the server for a reset code and then opens the reset screen with the login as its record.
 * The request, the cooldown key and the record all use the one value from loginValue(), so the
 * reset screen finds the cooldown recorded here.
 */
#include "app/features/auth/presentation/forgot_password_screen.h"

#include "app/core/l10n/numerals.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/settle.h"

ForgotPasswordScreenState::ForgotPasswordScreenState(QObject* parent)
    : L10nViewModel(parent), validation_{&login_}, form_(this, &validation_) {
    login_.setValidator([this](const std::optional<QString>& t) { return Validators::required(catalog())(t); });
    connect(&form_, &FormSubmit::changed, this, [this] {
        // Runs at each change of the form, so the field's server message follows the form's
        // present error rather than an old one.
        login_.setServerError(form_.fieldError(QStringLiteral("login")));
        emit changed();
    });
}

QString ForgotPasswordScreenState::generalError() const {
    return form_.generalError({QStringLiteral("login")}, l10n()).value_or(QString());
}

QString ForgotPasswordScreenState::loginValue(const QString& typed) {
    const QString value = typed.trimmed();
    return value.contains(u'@') ? value : normalizeDigits(value);
}

QCoro::QmlTask ForgotPasswordScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] forgot password"); }

QCoro::Task<void> ForgotPasswordScreenState::runSubmit() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        const QString login = loginValue(login_.text());
        auto guard = aliveGuard();
        auto repository = read(authRepositoryProvider);
        auto cooldowns = read(otpCooldownsProvider.notifier());
        const auto answer = co_await repository->forgotPassword(login, std::nullopt);
        // Recorded before the guard is tested: the code has gone out even if the user left, and
        // only the navigation below needs the screen.
        cooldowns->sent(QStringLiteral("reset:") + login, answer.data.resendAfterSeconds);
        if (!guard) co_return;
        read(routerProvider)->router().push(QStringLiteral("/reset-password"), login);
    });
}
