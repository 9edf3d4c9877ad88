/*
 * Holds the state of the registration form and creates the account. The feature switches, together
 * with the user's own choice, decide whether the e-mail or the phone field is shown, checked and
 * sent. A submit narrows the validation to the shown fields, registers, records the code deadline
 * and then signs the new user in. Server errors come back through form_ and are spread over the
 * fields by formChanged.
 */
#include "app/features/auth/presentation/account_steps/register_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/widgets/phone_field.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/settle.h"

namespace {
// The server's names for the fields that formChanged fills; generalError receives the same list,
// so a field added to one belongs in the other too.
const QStringList kOwnFields = {QStringLiteral("name"),     QStringLiteral("username"),
                                QStringLiteral("email"),    QStringLiteral("phone"),
                                QStringLiteral("password"), QStringLiteral("password_confirmation")};
}

RegisterScreenState::RegisterScreenState(QObject* parent)
    : L10nViewModel(parent),
      usernameField_(&username_, false, this,
                     [this](QString username) -> QCoro::Task<UsernameAvailability> {
                         // The check keeps its repository: an answer may come after the screen is gone.
                         auto repository = read(authRepositoryProvider);
                         co_return co_await repository->usernameAvailable(std::move(username));
                     }),
      form_(this, &validation_) {
    // The validators ask for the catalog at each use, so they follow the language.
    name_.setValidator([this](const std::optional<QString>& t) { return Validators::required(catalog())(t); });
    email_.setValidator([this](const std::optional<QString>& t) { return Validators::email(catalog())(t); });
    phone_.setValidator([this](const std::optional<QString>& t) { return PhoneField::validator(catalog())(t); });
    password_.setValidator([this](const std::optional<QString>& t) { return Validators::newPassword(catalog())(t); });
    confirmation_.setValidator([this](const std::optional<QString>& t) {
        // The password is read when the check runs, so editing it after the confirmation was typed
        // is still compared correctly.
        return Validators::matches(catalog(), [this] { return password_.text(); })(t);
    });
    connect(&form_, &FormSubmit::changed, this, &RegisterScreenState::formChanged);
}

void RegisterScreenState::onContainerReady() {
    // withPhone and canSwitch are computed from the features, so a new configuration has to emit
    // changed for QML to read them again.
    watch(appFeaturesProvider, [this] { emit changed(); });
    emit changed();
}

// Before the container is there, the default AppFeatures stand in, so the getters can be read
// early.
AppFeatures RegisterScreenState::features() const { return container() ? read(appFeaturesProvider) : AppFeatures{}; }

bool RegisterScreenState::emailOnly() const {
    const AppFeatures f = features();
    // Phone sign-up needs a way to deliver the code: with phoneSignup on but whatsappOtp and
    // smsOtp both off this is true, while smsOtp alone is enough to make it false.
    return !f.phoneSignup || !(f.whatsappOtp || f.smsOtp);
}

bool RegisterScreenState::phoneOnly() const { return !features().emailSignup; }

bool RegisterScreenState::withPhone() const {
    // The order matters when both checks are true, as with e-mail and phone sign-up both off: the
    // phone field is then shown. usePhone_ counts only when neither restriction applies.
    if (phoneOnly()) return true;
    if (emailOnly()) return false;
    return usePhone_;
}

QString RegisterScreenState::generalError() const { return form_.generalError(kOwnFields, l10n()).value_or(QString()); }

void RegisterScreenState::formChanged() {
    name_.setServerError(form_.fieldError(QStringLiteral("name")));
    username_.setServerError(form_.fieldError(QStringLiteral("username")));
    email_.setServerError(form_.fieldError(QStringLiteral("email")));
    phone_.setServerError(form_.fieldError(QStringLiteral("phone")));
    password_.setServerError(form_.fieldError(QStringLiteral("password")));
    confirmation_.setServerError(form_.fieldError(QStringLiteral("password_confirmation")));
    emit changed();
}

void RegisterScreenState::switchContact() {
    if (!canSwitch()) return;
    usePhone_ = !usePhone_;
    emit changed();
}

void RegisterScreenState::signIn() { read(routerProvider)->router().replace(QStringLiteral("/login")); }

QCoro::QmlTask RegisterScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] register"); }

QCoro::Task<void> RegisterScreenState::runSubmit() {
    // Only the shown contact field is checked and sent.
    FormValidation shown{&name_, &username_, withPhone() ? &phone_ : &email_, &password_, &confirmation_};
    // form_ holds the address of validation_, so the fields of this attempt are assigned into that
    // object before submit.
    validation_ = shown;
    co_await form_.submit([this]() -> QCoro::Task<void> {
        // Fixed for the whole attempt, so the contact sent and the deadline key agree even if the
        // features change while the request runs.
        const bool byPhone = withPhone();
        std::optional<QString> email, phone;
        // The contact that is not shown stays nullopt, whatever text its field still holds.
        if (byPhone) phone = PhoneField::toE164(phone_.text());
        else email = email_.text().trimmed();
        const QString locale = languageCode(read(languageProvider));
        auto guard = aliveGuard();
        auto repository = read(authRepositoryProvider);
        auto cooldowns = read(otpCooldownsProvider.notifier());
        auto session = read(sessionProvider.notifier());
        // Name and username are trimmed, but both passwords go out exactly as typed, since spaces
        // can be part of them.
        auto answer = co_await repository->registerAccount(email, locale, name_.text().trimmed(), password_.text(),
                                                           confirmation_.text(), phone, username_.text().trimmed());
        // Recorded before the sign-in, because signing in lets the verification page open. Its
        // start() looks up the same key, such as "verify:sms" for a phone, and sends no second
        // code while this 60-second deadline runs.
        cooldowns->sent(byPhone ? QStringLiteral("verify:sms") : QStringLiteral("verify:email"), 60);
        co_await session->signIn(std::move(answer.data));
        (void)guard;
    });
}
