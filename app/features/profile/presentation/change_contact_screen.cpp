#include "app/features/profile/presentation/change_contact_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"
#include "app/core/widgets/feedback.h"
#include "app/core/widgets/phone_field.h"
#include "framework/async/settle.h"

ContactKind contactKindOf(const QString& routePattern) {
    return routePattern == QLatin1String("/profile/email") ? ContactKind::email : ContactKind::phone;
}

QString contactCooldownKey(ContactKind kind) {
    return kind == ContactKind::email ? QStringLiteral("change:email") : QStringLiteral("change:sms");
}

QString contactAddress(ContactKind kind, const QString& text) {
    return kind == ContactKind::email ? text.trimmed() : PhoneField::toE164(text);
}

ChangeContactScreenModel::ChangeContactScreenModel(QObject* parent)
    : L10nViewModel(parent), validation_{&address_}, submit_(this, &validation_) {
    connect(this, &L10nViewModel::textsChanged, this, &ChangeContactScreenModel::changed);
    // The dialog opens on an empty field: leaving it untouched says nothing until the user types or sends.
    address_.setValidatesOnFocusLoss(false);
    connect(&address_, &FieldState::edited, this, [this] { address_.setValidatesOnFocusLoss(true); });
    connect(&submit_, &FormSubmit::changed, this, [this] {
        // Under the address only in its own step: a confirm refusal shows in the code step.
        address_.setServerError(codeStep() ? std::nullopt : submit_.fieldError(addressField()));
        emit changed();
    });
}

void ChangeContactScreenModel::setPattern(const QString& pattern) {
    if (pattern_ == pattern) return;
    pattern_ = pattern;
    kind_ = contactKindOf(pattern);
    address_.setValidator(byEmail() ? Validators::email(catalog()) : PhoneField::validator(catalog()));
    address_.setLabel(byEmail() ? l10n().fieldNewEmail() : l10n().fieldNewPhone());
    emit changed();
}

void ChangeContactScreenModel::onPageSet() {
    if (page()) setPattern(page()->state().pattern);
}

void ChangeContactScreenModel::onContainerReady() {
    watch(sessionProvider, [this] { emit changed(); });
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

QString ChangeContactScreenModel::addressField() const {
    return byEmail() ? QStringLiteral("email") : QStringLiteral("phone");
}

std::optional<QString> ChangeContactScreenModel::currentContact() const {
    if (!container()) return std::nullopt;
    const auto u = read(sessionProvider.notifier())->user();
    if (!u) return std::nullopt;
    const auto& c = byEmail() ? u->email : u->phone;
    return c && !c->isEmpty() ? c : std::nullopt;
}

QString ChangeContactScreenModel::title() const {
    const bool has = currentContact().has_value();
    if (byEmail()) return has ? l10n().changeEmailTitle() : l10n().addEmailTitle();
    return has ? l10n().changePhoneTitle() : l10n().addPhoneTitle();
}

QString ChangeContactScreenModel::heading() const { return codeStep() ? l10n().verifyTitle() : title(); }

QString ChangeContactScreenModel::subtitle() const {
    if (!sentTo_) return byEmail() ? l10n().changeContactSubtitle() : l10n().changePhoneSubtitle();
    if (byEmail()) return l10n().verifySentTo(isolateLtr(*sentTo_));
    // The number never breaks across lines.
    const QString shown = isolateLtr(maskPhone(*sentTo_).replace(QChar(u' '), QChar(0x00A0)));
    return channel_ == PhoneChannel::sms ? l10n().codeSentSms(shown) : l10n().codeSentWhatsapp(shown);
}

QString ChangeContactScreenModel::badgeGlyph() const {
    if (byEmail()) return Icon::text(Icon::EmailOutline);
    if (!codeStep()) return Icon::text(Icon::Cellphone);
    return Icon::text(channel_ == PhoneChannel::sms ? Icon::MessageText : Icon::Whatsapp);
}

QString ChangeContactScreenModel::codeError() const {
    if (!codeStep()) return {};
    if (auto e = submit_.fieldError(QStringLiteral("code"))) return *e;
    // A refusal that names only the address still says why the code was not taken.
    if (auto e = submit_.fieldError(addressField())) return *e;
    return submit_.error() ? submit_.error()->displayMessage(l10n()) : QString();
}

QString ChangeContactScreenModel::generalError() const {
    if (codeStep()) return {};
    return submit_.generalError({QStringLiteral("email"), QStringLiteral("phone")}, l10n()).value_or(QString());
}

QVariant ChangeContactScreenModel::resendDeadline() const {
    if (!container()) return {};
    const auto until = read(otpCooldownsProvider.notifier())->until(contactCooldownKey(kind_));
    return until ? QVariant(double(until->millis())) : QVariant();
}

void ChangeContactScreenModel::editCode(const QString& code) {
    if (code_ == code) return;
    code_ = code;
    emit changed();
}

QCoro::QmlTask ChangeContactScreenModel::proceed() { return codeStep() ? confirm() : send(); }

QCoro::QmlTask ChangeContactScreenModel::send() { return fw::settle(runSend(), "[kivora.profile] contact code"); }

QCoro::Task<void> ChangeContactScreenModel::request(QString address, std::optional<PhoneChannel> via) {
    auto guard = aliveGuard();
    auto repo = read(profileRepositoryProvider);
    auto cooldowns = read(otpCooldownsProvider.notifier());
    const ContactKind kind = kind_;
    const auto answer = kind == ContactKind::email ? co_await repo->requestEmailChange(address)
                                                   : co_await repo->requestPhoneChange(address, via);
    cooldowns->sent(contactCooldownKey(kind), answer.data.resendAfterSeconds);
    if (guard && kind == ContactKind::phone) {
        const std::optional<QString> used = answer.data.via ? answer.data.via : via ? std::optional(via->wire()) : std::nullopt;
        channel_ = PhoneChannel::fromApi(used);
    }
}

QCoro::Task<void> ChangeContactScreenModel::runSend() {
    if (!container()) co_return;
    auto guard = aliveGuard();
    co_await submit_.submit([&]() -> QCoro::Task<void> {
        const QString address = contactAddress(kind_, address_.text());
        co_await request(address, std::nullopt);
        if (guard) sentTo_ = address;
    });
    if (guard) emit changed();
}

QCoro::QmlTask ChangeContactScreenModel::confirm() {
    return fw::settle(runConfirm(), "[kivora.profile] contact confirm");
}

QCoro::Task<void> ChangeContactScreenModel::runConfirm() {
    if (!container() || !codeStep()) co_return;
    auto guard = aliveGuard();
    bool saved = false;
    co_await submit_.submit(
        [&]() -> QCoro::Task<void> {
            auto repo = read(profileRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            try {
                // The boxes hold Western digits: sent unchanged.
                User user = byEmail() ? co_await repo->confirmEmailChange(code_) : co_await repo->confirmPhoneChange(code_);
                session->updateUser(std::move(user));
                saved = true;
            } catch (const ApiException&) {
                if (guard) code_.clear();
                throw;
            }
        },
        false);
    if (!guard || !saved) co_return;
    playHaptic(this, fw::HapticKind::medium);
    Toast::success(this, l10n().changesSaved());
    emit done();
}

QCoro::QmlTask ChangeContactScreenModel::resend(const QString& via) {
    std::optional<PhoneChannel> channel;
    if (!via.isEmpty()) channel = PhoneChannel::fromApi(via);
    return fw::settle(runResend(channel), "[kivora.profile] contact resend");
}

QCoro::Task<void> ChangeContactScreenModel::runResend(std::optional<PhoneChannel> via) {
    if (resending_ || !sentTo_ || !container()) co_return;
    auto guard = aliveGuard();
    resending_ = true;
    emit changed();
    auto cooldowns = read(otpCooldownsProvider.notifier());
    const QString key = contactCooldownKey(kind_);
    std::exception_ptr other;
    try {
        co_await request(*sentTo_, via);
        if (guard) Toast::success(this, l10n().verifyCodeSent());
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

void ChangeContactScreenModel::changeAddress() {
    sentTo_.reset();
    code_.clear();
    submit_.clearError();
    emit changed();
}
