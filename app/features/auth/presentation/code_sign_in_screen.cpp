#include "app/features/auth/presentation/code_sign_in_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/presentation/code_entry.h"
#include "framework/async/settle.h"

namespace {
const QStringList kOwnFields = {QStringLiteral("code"), QStringLiteral("login")};
}  // namespace

CodeSignInScreenState::CodeSignInScreenState(QObject* parent)
    : L10nViewModel(parent), form_(this), resend_(this, [this] { emit changed(); }) {
    connect(&form_, &FormSubmit::changed, this, &CodeSignInScreenState::changed);
}

void CodeSignInScreenState::onContainerReady() {
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

void CodeSignInScreenState::onPageSet() {
    if (const auto* login = record<QString>()) login_ = *login;
    emit changed();
}

void CodeSignInScreenState::setLogin(const QString& login) {
    if (login == login_) return;
    login_ = login;
    emit changed();
}

QString CodeSignInScreenState::key() const { return CodeSignIn::cooldownKey(login_); }

QString CodeSignInScreenState::channelText() const { return byEmail() ? QString() : channel().wire(); }

QString CodeSignInScreenState::headerGlyph() const {
    if (byEmail()) return Icon::text(Icon::EmailOutline);
    return channel() == PhoneChannel::sms ? Icon::text(Icon::MessageText) : Icon::text(Icon::Whatsapp);
}

QString CodeSignInScreenState::sentence() const { return CodeSentTo::sentence(l10n(), login_, byEmail(), channel()); }

QString CodeSignInScreenState::generalError() const { return form_.generalError(kOwnFields, l10n()).value_or(QString()); }

void CodeSignInScreenState::editCode(const QString& code) {
    code_ = code;
    codeError_.clear();
    emit changed();
}

QCoro::QmlTask CodeSignInScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] code sign-in"); }

QCoro::Task<void> CodeSignInScreenState::runSubmit() {
    if (form_.busy()) co_return;
    if (code_.size() < kOtpCodeLength) {
        codeError_ = l10n().validationCode();
        emit changed();
        co_return;
    }
    // A new try: the last one's message goes.
    codeError_.clear();
    auto guard = aliveGuard();
    co_await form_.submit(
        [this]() -> QCoro::Task<void> {
            auto repository = read(authRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            AuthResponse answer = co_await repository->signInWithCode(code_, login_);
            co_await session->signIn(std::move(answer));
        },
        false);
    if (!guard || !form_.error()) co_return;
    // The code's own refusals show under the boxes; so does a field message for the code or the login, which
    // no field of this screen would show otherwise.
    const ApiException& e = *form_.error();
    std::optional<QString> atCode;
    if (e.code().startsWith(QLatin1String("OTP_"))) atCode = e.displayMessage(l10n());
    else if (auto m = form_.fieldError(QStringLiteral("code"))) atCode = m;
    else if (auto m = form_.fieldError(QStringLiteral("login"))) atCode = m;
    if (!atCode) co_return;
    codeError_ = *atCode;
    form_.clearError();
    emit changed();
}

QCoro::QmlTask CodeSignInScreenState::resend() { return fw::settle(runResend(std::nullopt), "[kivora.auth] code resend"); }

QCoro::QmlTask CodeSignInScreenState::resendVia(const QString& channel) {
    return fw::settle(runResend(PhoneChannel::fromApi(channel)), "[kivora.auth] code resend");
}

QCoro::Task<void> CodeSignInScreenState::runResend(std::optional<PhoneChannel> via) {
    co_await resend_.run(
        key(), via,
        [repository = read(authRepositoryProvider), login = login_, via] { return repository->sendSignInCode(login, via); },
        [this](const ApiResponse<OtpTiming>&) {
            code_.clear();
            codeError_.clear();
            Toast::success(this, l10n().verifyCodeSent());
        });
}

void CodeSignInScreenState::changeLogin() {
    if (form_.busy()) return;
    read(routerProvider)->router().pop();
}
