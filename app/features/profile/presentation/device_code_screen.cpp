/*
 * Runs the page where a code confirms removing one device, removing the others or signing out
 * everywhere. The request arrives from the page record or through setRequest(), and start() then
 * sends the first code. runConfirm() checks the digits, calls the removal that fits the request
 * and sorts the result: success closes the page with true, a wrong or expired code lets the user
 * try again, a network failure stays on the page, and other refusals close it with false. Both
 * sending and confirming need a request to be set.
 */
#include "app/features/profile/presentation/device_code_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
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
    if (code == QLatin1String("OTP_INVALID")) return l10n.profileTexts().deviceCodeWrong();
    if (code == QLatin1String("OTP_EXPIRED")) return l10n.profileTexts().deviceCodeExpired();
    if (code == QLatin1String("OTP_TOO_MANY_ATTEMPTS")) return l10n.profileTexts().deviceCodeTooMany();
    // Any other code gives nullopt, which runConfirm() takes to mean that typing the digits again
    // won't help.
    return std::nullopt;
}
}  // namespace

DeviceCodeScreenModel::DeviceCodeScreenModel(QObject* parent)
    : L10nViewModel(parent), entry_(new CodeEntryModel(this)) {
    entry_->follow(this, &DeviceCodeScreenModel::changed);
    entry_->setResend([this](std::optional<PhoneChannel> via) {
        return fw::settle(runSend(via), "[kivora.profile] device code send");
    });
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
    // Without a chosen option the page assumes email with no destination, until the answer to the
    // first send fills in both.
    channel_ = request.option ? request.option->channel : QStringLiteral("email");
    destination_ = request.option ? request.option->destination : QString();
    // The key has to be taken before request is moved from on the next line.
    entry_->setCooldownKey(cooldownKey(request.removal));
    request_ = std::move(request);
    emit changed();
}

QString DeviceCodeScreenModel::intro() const { return deviceCodeIntro(l10n(), channel_, destination_, phoneChannel()); }

QString DeviceCodeScreenModel::headerGlyph() const {
    // Among phone codes only SMS has its own glyph; any other state of the channel shows the
    // WhatsApp one.
    if (channel_ != QLatin1String("phone")) return Icon::text(Icon::EmailOutline);
    return Icon::text(phoneChannel() == PhoneChannel::sms ? Icon::MessageText : Icon::Whatsapp);
}

QString DeviceCodeScreenModel::sendErrorText() const {
    return sendError_ ? sendError_->displayMessage(l10n()) : QString();
}

QString DeviceCodeScreenModel::generalError() const {
    return submit_.generalError({QStringLiteral("code")}, l10n()).value_or(QString());
}

QString DeviceCodeScreenModel::confirmLabel() const {
    // With no request yet the label reads as for a single device.
    if (!request_ || std::holds_alternative<RemoveOneDevice>(request_->removal))
        return l10n().profileTexts().devicesRemove();
    if (std::holds_alternative<RemoveOtherDevices>(request_->removal))
        return l10n().profileTexts().devicesRemoveOthers();
    return l10n().profileTexts().signOutAll();
}

void DeviceCodeScreenModel::start() {
    // The flag is set only when the send can really start, so a call made before the container or
    // the request is there does no harm and a later one still sends. Once set, repeated calls
    // don't send a second code.
    if (started_ || !container() || !request_) return;
    started_ = true;
    fw::detach(runSend(std::nullopt), "[kivora.profile] device code send");
}

void DeviceCodeScreenModel::editCode(const QString& code) { entry_->edit(code); }

QCoro::QmlTask DeviceCodeScreenModel::send(const QString& via) { return entry_->resend(via); }

QCoro::Task<void> DeviceCodeScreenModel::runSend(std::optional<PhoneChannel> via) {
    if (!request_ || entry_->resending()) co_return;
    // A copy, so that the whole send works with one request even if setRequest() is called during
    // the wait.
    const DeviceCodeRequest request = *request_;
    sendError_.reset();
    emit changed();
    // The channel is always the one the page was opened with, never a later answer's.
    const std::optional<QString> channel = request.option ? std::optional(request.option->channel) : std::nullopt;
    co_await sendCode<DeviceCodeSent>(
        *entry_,
        [repo = read(profileRepositoryProvider), removal = request.removal, channel, via] {
            return repo->sendDeviceCode(removal, channel, via);
        },
        [this, via](const ApiResponse<DeviceCodeSent>& answer) {
            // The digits typed so far belong to an earlier code.
            entry_->clear();
            channel_ = answer.data.channel;
            // An answer without a destination keeps the one already shown.
            if (!answer.data.destination.isEmpty()) destination_ = answer.data.destination;
            if (channel_ == QLatin1String("phone"))
                entry_->setChannel(CodeEntryModel::usedChannel(answer.data.via, via));
            else entry_->setChannel(std::nullopt);
            // Only a send where the user named the channel is announced. The automatic first one
            // passes nullopt and stays silent.
            if (via) Toast::success(this, l10n().profileTexts().verifyCodeSent());
        },
        [this](const ApiException& e) {
            // A cooldown shows only as the countdown.
            if (e.code() != QLatin1String("OTP_COOLDOWN")) sendError_ = e;
            return true;
        });
}

QCoro::QmlTask DeviceCodeScreenModel::confirm() { return fw::settle(runConfirm(), "[kivora.profile] device removal"); }

QCoro::Task<void> DeviceCodeScreenModel::removal(QString code) {
    // Copied into this frame because the pointer taken below must stay valid across the wait,
    // whatever happens to request_. The caller has already checked that request_ is set.
    const DeviceRemoval removal = request_->removal;
    if (const auto* one = std::get_if<RemoveOneDevice>(&removal)) {
        co_await read(profileRepositoryProvider)->revokeSession(one->sessionId, code);
    } else if (std::holds_alternative<RemoveOtherDevices>(removal)) {
        co_await read(profileRepositoryProvider)->revokeOtherSessions(code);
    } else {
        // This case goes through the session and not the repository, since this device is signed
        // out as well.
        co_await read(sessionProvider.notifier())->signOutEverywhere(code);
    }
}

QCoro::Task<void> DeviceCodeScreenModel::runConfirm() {
    // After a failed send there may be no code to confirm, so sendError_ blocks this until the
    // next runSend() clears it. A cooldown is not stored there and doesn't block.
    if (!request_ || !container() || submit_.busy() || sendError_) co_return;
    if (!entry_->complete()) {
        entry_->setError(l10n().accountsTexts().validationCode());
        co_return;
    }
    auto guard = aliveGuard();
    const QString code = entry_->text();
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
    // Neither removed nor refused: there is nothing to report and the page stays open.
    if (!submit_.error()) co_return;
    // A copy, because clearError() below drops the one submit_ holds while the code and message
    // are still needed.
    const ApiException error = *submit_.error();
    if (auto message = codeMessage(l10n(), error.code())) {
        entry_->setText(QString());
        entry_->setError(*message);
        // The message now stands under the digits, so it is taken off the general line. For
        // OTP_EXPIRED the digits empty, the expiry text shows there and the page stays open for a
        // new code.
        submit_.clearError();
        emit changed();
        co_return;
    }
    // A network failure stays on the general line, to be confirmed again.
    if (error.isNetwork()) co_return;
    Toast::failure(this, std::make_exception_ptr(error));
    // The toast carries the message from here, as the page closes with false.
    submit_.clearError();
    finish(false);
}

void DeviceCodeScreenModel::finish(bool removed) {
    // The result goes to the page when there is one, and the signal is emitted either way.
    if (page()) page()->finishWith(removed);
    emit finished(removed);
}
