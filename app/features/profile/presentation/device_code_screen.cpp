#include "app/features/profile/presentation/device_code_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/device_removal.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

namespace {
// The code errors shown under the digits, which then empty.
std::optional<QString> codeMessage(const AppLocalizations& l10n, const QString& code) {
    if (code == QLatin1String("OTP_INVALID")) return l10n.deviceCodeWrong();
    if (code == QLatin1String("OTP_EXPIRED")) return l10n.deviceCodeExpired();
    if (code == QLatin1String("OTP_TOO_MANY_ATTEMPTS")) return l10n.deviceCodeTooMany();
    return std::nullopt;
}
}  // namespace

DeviceCodeScreenModel::DeviceCodeScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DeviceCodeScreenModel::changed);
    connect(&submit_, &FormSubmit::changed, this, &DeviceCodeScreenModel::changed);
}

void DeviceCodeScreenModel::onPageSet() {
    if (const auto* r = record<DeviceCodeRequest>()) setRequest(*r);
}

void DeviceCodeScreenModel::onContainerReady() {
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

void DeviceCodeScreenModel::setRequest(DeviceCodeRequest request) {
    channel_ = request.option ? request.option->channel : QStringLiteral("email");
    destination_ = request.option ? request.option->destination : QString();
    request_ = std::move(request);
    emit changed();
}

QString DeviceCodeScreenModel::intro() const {
    return deviceCodeIntro(l10n(), channel_, destination_, phoneChannel_);
}

QString DeviceCodeScreenModel::headerGlyph() const {
    if (channel_ != QLatin1String("phone")) return Icon::text(Icon::EmailOutline);
    return Icon::text(phoneChannel_ == PhoneChannel::sms ? Icon::MessageText : Icon::Whatsapp);
}

QVariant DeviceCodeScreenModel::resendDeadline() const {
    if (!container() || !request_) return {};
    const auto until = read(otpCooldownsProvider.notifier())->until(cooldownKey(request_->removal));
    return until ? QVariant(double(until->millis())) : QVariant();
}

QString DeviceCodeScreenModel::sendErrorText() const {
    return sendError_ ? sendError_->displayMessage(l10n()) : QString();
}

QString DeviceCodeScreenModel::generalError() const {
    return submit_.generalError({QStringLiteral("code")}, l10n()).value_or(QString());
}

QString DeviceCodeScreenModel::confirmLabel() const {
    if (!request_ || std::holds_alternative<RemoveOneDevice>(request_->removal)) return l10n().devicesRemove();
    if (std::holds_alternative<RemoveOtherDevices>(request_->removal)) return l10n().devicesRemoveOthers();
    return l10n().signOutAll();
}

void DeviceCodeScreenModel::start() {
    if (started_ || !container() || !request_) return;
    started_ = true;
    fw::detach(runSend(std::nullopt), "[kivora.profile] device code send");
}

void DeviceCodeScreenModel::editCode(const QString& code) {
    code_ = code;
    codeError_.clear();
    emit changed();
}

QCoro::QmlTask DeviceCodeScreenModel::send(const QString& via) {
    std::optional<PhoneChannel> channel;
    if (!via.isEmpty()) channel = PhoneChannel::fromApi(via);
    return fw::settle(runSend(channel), "[kivora.profile] device code send");
}

QCoro::Task<void> DeviceCodeScreenModel::runSend(std::optional<PhoneChannel> via) {
    if (!request_ || sending_) co_return;
    const DeviceCodeRequest request = *request_;
    const QString key = cooldownKey(request.removal);
    sending_ = true;
    sendError_.reset();
    emit changed();
    auto guard = aliveGuard();
    auto cooldowns = read(otpCooldownsProvider.notifier());
    auto repo = read(profileRepositoryProvider);
    std::exception_ptr other;
    try {
        // The channel is always the one the page was opened with, never a later answer's.
        const std::optional<QString> channel =
            request.option ? std::optional(request.option->channel) : std::nullopt;
        const auto answer = co_await repo->sendDeviceCode(request.removal, channel, via);
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (guard) {
            code_.clear();
            codeError_.clear();
            channel_ = answer.data.channel;
            if (!answer.data.destination.isEmpty()) destination_ = answer.data.destination;
            if (channel_ == QLatin1String("phone")) {
                const std::optional<QString> used =
                    answer.data.via ? answer.data.via : via ? std::optional(via->wire()) : std::nullopt;
                phoneChannel_ = used == QLatin1String("sms") ? PhoneChannel::sms : PhoneChannel::whatsapp;
            } else {
                phoneChannel_.reset();
            }
            if (via) Toast::success(this, l10n().verifyCodeSent());
        }
    } catch (const ApiException& e) {
        if (e.statusCode() == 429) cooldowns->refused(key, e);
        // A cooldown shows only as the countdown.
        if (guard && e.code() != QLatin1String("OTP_COOLDOWN")) sendError_ = e;
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        sending_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}

QCoro::QmlTask DeviceCodeScreenModel::confirm() {
    return fw::settle(runConfirm(), "[kivora.profile] device removal");
}

QCoro::Task<void> DeviceCodeScreenModel::removal(QString code) {
    const DeviceRemoval removal = request_->removal;
    if (const auto* one = std::get_if<RemoveOneDevice>(&removal)) {
        co_await read(profileRepositoryProvider)->revokeSession(one->sessionId, code);
    } else if (std::holds_alternative<RemoveOtherDevices>(removal)) {
        co_await read(profileRepositoryProvider)->revokeOtherSessions(code);
    } else {
        co_await read(sessionProvider.notifier())->signOutEverywhere(code);
    }
}

QCoro::Task<void> DeviceCodeScreenModel::runConfirm() {
    if (!request_ || !container() || submit_.busy() || sendError_) co_return;
    if (code_.size() < kOtpCodeLength) {
        codeError_ = l10n().validationCode();
        emit changed();
        co_return;
    }
    auto guard = aliveGuard();
    const QString code = code_;
    bool removed = false;
    co_await submit_.submit(
        [this, code, &removed]() -> QCoro::Task<void> {
            co_await removal(code);
            removed = true;
        },
        false);
    if (!guard) co_return;
    if (removed) {
        finish(true);
        co_return;
    }
    if (!submit_.error()) co_return;
    const ApiException error = *submit_.error();
    if (auto message = codeMessage(l10n(), error.code())) {
        code_.clear();
        codeError_ = *message;
        submit_.clearError();
        emit changed();
        co_return;
    }
    // A network failure stays on the general line, to be confirmed again.
    if (error.isNetwork()) co_return;
    Toast::failure(this, std::make_exception_ptr(error));
    submit_.clearError();
    finish(false);
}

void DeviceCodeScreenModel::finish(bool removed) {
    if (page()) page()->finishWith(removed);
    emit finished(removed);
}
