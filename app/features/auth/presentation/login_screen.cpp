/*
 * Signs in by password or sends a one-time code, for an address or a phone number. The remote
 * feature switches and the user's choice together decide the mode, which is settled anew at each
 * submit. runSubmit first picks the fields to validate, then hands the work to form_, whose
 * refusals formChanged copies to the fields. The code path ends by pushing the code screen with
 * the login; the password path ends with the session taking the answer.
 */
#include "app/features/auth/presentation/login_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/phone_field.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/settle.h"

namespace {
const QStringList kOwnFields = {QStringLiteral("login"), QStringLiteral("password")};
}

LoginScreenState::LoginScreenState(QObject* parent) : L10nViewModel(parent), form_(this, &validation_) {
    // The validators ask for the catalog at each use, so they follow the language.
    email_.setValidator([this](const std::optional<QString>& t) { return Validators::email(catalog())(t); });
    // An empty or wrong number is caught here, before login() converts the text with toE164.
    phone_.setValidator([this](const std::optional<QString>& t) { return PhoneField::validator(catalog())(t); });
    password_.setValidator([this](const std::optional<QString>& t) { return Validators::required(catalog())(t); });
    // This form validates only when it is submitted.
    for (FieldState* f : {&email_, &phone_, &password_}) f->setValidatesOnFocusLoss(false);
    // "These details don't match an account" stands at the login, but the fix is often the password.
    dropServerErrorsOnAnyEdit(this, {&email_, &phone_, &password_});
    connect(&form_, &FormSubmit::changed, this, &LoginScreenState::formChanged);
}

void LoginScreenState::onContainerReady() {
    watch(appFeaturesProvider, [this] { emit changed(); });
    emit changed();
}

bool LoginScreenState::codeAvailable() const {
    // Until the switches can be read, codes count as available; as withPassword_ starts false, the
    // screen opens in code mode.
    if (!container()) return true;
    const AppFeatures f = read(appFeaturesProvider);
    // One phone channel is enough: with WhatsApp off and SMS on, a phone login can still get a
    // code.
    return method_ == Email ? f.emailCodeSignin : (f.whatsappOtp || f.smsOtp);
}

bool LoginScreenState::showRegistration() const {
    if (!container()) return true;
    const AppFeatures f = read(appFeaturesProvider);
    // The main switch is not enough alone: with registration on but both sign-up kinds off, the
    // result is false.
    return f.registration && (f.emailSignup || f.phoneSignup);
}

QString LoginScreenState::generalError() const { return form_.generalError(kOwnFields, l10n()).value_or(QString()); }

QString LoginScreenState::login() const {
    if (method_ == Email) return email_.text().trimmed().toLower();
    return PhoneField::toE164(phone_.text());
}

void LoginScreenState::formChanged() {
    const auto loginError = form_.fieldError(QStringLiteral("login"));
    // The refusal names just `login`, not the field it was typed in, so both fields get the
    // message.
    email_.setServerError(loginError);
    phone_.setServerError(loginError);
    password_.setServerError(form_.fieldError(QStringLiteral("password")));
    emit changed();
}

void LoginScreenState::setMethod(Method method) {
    if (method == method_) return;
    method_ = method;
    form_.clearError();
    emit changed();
}

void LoginScreenState::toggleMode() {
    if (form_.busy()) return;
    withPassword_ = !withPassword_;
    form_.clearError();
    // The fields keep messages of their own, such as a missing password, which clearing the form's
    // error alone need not remove.
    for (FieldState* f : {&email_, &phone_, &password_}) f->clearMessages();
    emit changed();
}

QCoro::QmlTask LoginScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] login"); }

QCoro::Task<void> LoginScreenState::runSubmit() {
    // Read when pressed: the switches may have changed since the screen was built.
    if (passwordMode()) {
        // form_ points to validation_, so the new content must be in place before form_.submit()
        // runs. It names only the fields in use; a hidden empty one would otherwise block the
        // submit.
        validation_ = FormValidation{&loginField(), &password_};
        co_await signInWithPassword();
    } else {
        validation_ = FormValidation{&loginField()};
        co_await sendCode();
    }
}

QCoro::Task<void> LoginScreenState::sendCode() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        // `this->` is needed because the local variable hides the method. The value is fixed
        // before the wait, so the key, the request and the next page agree even if the field is
        // edited meanwhile.
        const QString login = this->login();
        const QString key = CodeSignIn::cooldownKey(login);
        auto guard = aliveGuard();
        auto cooldowns = read(otpCooldownsProvider.notifier());
        // While this login's cooldown runs, no request is made and the code screen just opens
        // again. With a cooldown of 60 seconds, a second press after 20 sends nothing.
        if (!cooldowns->until(key)) {
            auto repository = read(authRepositoryProvider);
            const auto answer = co_await repository->sendSignInCode(login, std::nullopt);
            cooldowns->sent(key, answer.data.resendAfterSeconds);
        }
        // If the user left during the request, the code screen must not open over whatever is
        // shown now.
        if (!guard) co_return;
        read(routerProvider)->router().push(QStringLiteral("/login/code"), login);
    });
}

QCoro::Task<void> LoginScreenState::signInWithPassword() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        // Both are read before the first wait, so the session can be given the answer without
        // going through this screen again.
        auto repository = read(authRepositoryProvider);
        auto session = read(sessionProvider.notifier());
        // The password exactly as typed.
        AuthResponse answer = co_await repository->login(login(), password_.text());
        co_await session->signIn(std::move(answer));
    });
}

void LoginScreenState::forgotPassword() { read(routerProvider)->router().push(QStringLiteral("/forgot-password")); }

// Takes the login screen's place, whereas forgotPassword() puts its page on top of it.
void LoginScreenState::createAccount() { read(routerProvider)->router().replace(QStringLiteral("/register")); }
