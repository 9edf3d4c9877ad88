/*
 * Holds the state of the sheet that takes a new e-mail address or phone number and asks the server
 * to send a code to it. The channel decides the title, the validator, the request and which server
 * error lands on the single address field. A submit runs through form_, records the resend
 * deadline and then emits the address for the sheet to close with.
 */
#include "app/features/auth/presentation/account_steps/change_address_sheet.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/widgets/phone_field.h"
#include "app/features/auth/application/account_changes.h"
#include "framework/async/settle.h"

namespace {
const QStringList kOwnFields = {QStringLiteral("email"), QStringLiteral("phone")};
}

ChangeAddressSheetModel::ChangeAddressSheetModel(QObject* parent)
    : L10nViewModel(parent), validation_{&address_}, form_(this, &validation_) {
    // The validators ask for the catalog at each use, so they follow the language.
    address_.setValidator([this](const std::optional<QString>& t) {
        return byEmail() ? Validators::email(catalog())(t) : PhoneField::validator(catalog())(t);
    });
    connect(&form_, &FormSubmit::changed, this, &ChangeAddressSheetModel::formChanged);
    connect(this, &L10nViewModel::textsChanged, this, &ChangeAddressSheetModel::changed);
}

void ChangeAddressSheetModel::setChannel(const QString& channel) {
    // Text other than "sms", an empty string included, selects e-mail.
    const OtpChannel next = channel == QLatin1String("sms") ? OtpChannel::sms : OtpChannel::email;
    if (next == channel_) return;
    channel_ = next;
    emit changed();
}

QString ChangeAddressSheetModel::title() const {
    return byEmail() ? l10n().accountsTexts().changeEmailTitle() : l10n().accountsTexts().changePhoneTitle();
}

QString ChangeAddressSheetModel::generalError() const {
    return form_.generalError(kOwnFields, l10n()).value_or(QString());
}

void ChangeAddressSheetModel::formChanged() {
    // One field serves both channels, so it takes the server error of the current channel only.
    address_.setServerError(form_.fieldError(byEmail() ? QStringLiteral("email") : QStringLiteral("phone")));
    emit changed();
}

QCoro::QmlTask ChangeAddressSheetModel::submit() { return fw::settle(runSubmit(), "[kivora.auth] change address"); }

QCoro::Task<void> ChangeAddressSheetModel::runSubmit() {
    // Filled only after the request has succeeded and the deadline is recorded; if the request
    // throws it stays empty and sent is not emitted.
    std::optional<QString> sentTo;
    auto guard = aliveGuard();
    co_await form_.submit([this, &sentTo]() -> QCoro::Task<void> {
        // The channel is copied before the request, so the deadline key matches the address that
        // was sent even if the channel changes meanwhile.
        const OtpChannel channel = channel_;
        const QString address =
            channel == OtpChannel::email ? address_.text().trimmed() : PhoneField::toE164(address_.text());
        auto profile = read(accountChangesProvider);
        auto cooldowns = read(otpCooldownsProvider.notifier());
        ApiResponse<OtpTiming> answer;
        if (channel == OtpChannel::email) answer = co_await profile->requestEmailChange(address);
        else answer = co_await profile->requestPhoneChange(address, std::nullopt);
        cooldowns->sent(QStringLiteral("change:") + channel.wire(), answer.data.resendAfterSeconds);
        sentTo = address;
    });
    if (guard && sentTo) emit sent(*sentTo);
}
