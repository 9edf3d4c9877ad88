#include "app/features/auth/presentation/account_steps/verify_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/application/account_changes.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/presentation/code_entry.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/platform/motion_settings.h"

namespace {
constexpr int kVerifiedMs = 1500;
constexpr int kVerifiedReducedMs = 700;
const QmlFile kChangeAddressSheet("Auth", "account_steps/ChangeAddressSheet.qml");

bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The re-read after "ALREADY_VERIFIED": when it fails, the page stays as it is and the next try asks again.
QCoro::Task<void> rereadUser(std::shared_ptr<Session> session) {
    try {
        co_await session->refreshUser();
    } catch (const ApiException&) {
    }
}
}  // namespace

VerifyScreenState::VerifyScreenState(QObject* parent) : L10nViewModel(parent) {
    handOver_.setSingleShot(true);
    connect(&handOver_, &fw::AppTimer::timeout, this, &VerifyScreenState::handOver);
    connect(this, &L10nViewModel::textsChanged, this, &VerifyScreenState::changed);
}

void VerifyScreenState::onContainerReady() {
    const auto u = user();
    channel_ = u && present(u->email) ? OtpChannel::email : OtpChannel::sms;
    watch(otpCooldownsProvider, [this] { emit changed(); });
    watch(sessionProvider, [this] { emit changed(); });
    emit changed();
}

std::optional<User> VerifyScreenState::user() const {
    if (!container()) return std::nullopt;
    return read(sessionProvider.notifier())->user();
}

bool VerifyScreenState::bothContacts() const {
    const auto u = user();
    return u && present(u->email) && present(u->phone);
}

QString VerifyScreenState::headerGlyph() const {
    if (byEmail()) return Icon::text(Icon::EmailOutline);
    return phoneChannel_ == PhoneChannel::sms ? Icon::text(Icon::MessageText) : Icon::text(Icon::Whatsapp);
}

QString VerifyScreenState::destination() const {
    if (pending_) return *pending_;
    const auto u = user();
    if (!u) return {};
    return (byEmail() ? u->email : u->phone).value_or(QString());
}

QString VerifyScreenState::sentence() const {
    return CodeSentTo::sentence(l10n(), destination(), byEmail(), phoneChannel_);
}

QString VerifyScreenState::cooldownKey() const {
    return (pending_ ? QStringLiteral("change:") : QStringLiteral("verify:")) + channel_.wire();
}

QVariant VerifyScreenState::resendDeadline() const {
    if (!container()) return {};
    const auto until = read(otpCooldownsProvider.notifier())->until(cooldownKey());
    return until ? QVariant(double(until->millis())) : QVariant();
}

void VerifyScreenState::start() {
    if (!container() || verified_) return;
    if (read(otpCooldownsProvider.notifier())->until(cooldownKey())) return;
    fw::detach(send(true), "[kivora.auth] verification send");
}

void VerifyScreenState::editCode(const QString& code) {
    code_ = code;
    codeError_.clear();
    emit changed();
}

QCoro::QmlTask VerifyScreenState::resend() { return fw::settle(send(false), "[kivora.auth] verification send"); }

QCoro::QmlTask VerifyScreenState::resendVia(const QString& channel) {
    return fw::settle(send(false, PhoneChannel::fromApi(channel)), "[kivora.auth] verification send");
}

QCoro::Task<void> VerifyScreenState::send(bool automatic, std::optional<PhoneChannel> via) {
    // Each send records its deadline under the key of the moment it started.
    const QString key = cooldownKey();
    const OtpChannel channel = channel_;
    const std::optional<QString> pending = pending_;
    ++sending_;
    emit changed();
    auto guard = aliveGuard();
    auto cooldowns = read(otpCooldownsProvider.notifier());
    auto session = read(sessionProvider.notifier());
    std::exception_ptr other;
    try {
        ApiResponse<OtpTiming> answer;
        if (!pending) {
            answer = co_await read(authRepositoryProvider)->sendVerification(channel, via);
        } else {
            auto profile = read(accountChangesProvider);
            if (channel == OtpChannel::email) answer = co_await profile->requestEmailChange(*pending);
            else answer = co_await profile->requestPhoneChange(*pending, via);
        }
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (guard) {
            if (channel_ == OtpChannel::sms)
                phoneChannel_ = PhoneChannel::fromApi(answer.data.via ? answer.data.via
                                                                      : via ? std::optional(via->wire()) : std::nullopt);
            if (!automatic) Toast::success(this, answer.message.value_or(l10n().verifyCodeSent()));
        }
    } catch (const ApiException& e) {
        if (e.code() == QLatin1String("OTP_COOLDOWN") || e.statusCode() == 429) {
            cooldowns->refused(key, e);
        } else if (e.code() == QLatin1String("ALREADY_VERIFIED")) {
            fw::detach(rereadUser(session), "[kivora.auth] verification re-read");
        } else if (guard) {
            Toast::failure(this, std::current_exception());
        }
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        --sending_;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}

QCoro::QmlTask VerifyScreenState::verify() { return fw::settle(runVerify(), "[kivora.auth] verification check"); }

QCoro::Task<void> VerifyScreenState::runVerify() {
    if (busy_ || verified_) co_return;
    if (code_.size() != kOtpCodeLength) {
        codeError_ = l10n().validationCode();
        emit changed();
        co_return;
    }
    busy_ = true;
    codeError_.clear();
    emit changed();
    const QString code = code_;
    const OtpChannel channel = channel_;
    const bool change = pending_.has_value();
    auto guard = aliveGuard();
    auto session = read(sessionProvider.notifier());
    std::exception_ptr other;
    try {
        User fresh;
        if (!change) {
            fresh = co_await read(authRepositoryProvider)->verify(channel, code);
        } else {
            auto profile = read(accountChangesProvider);
            if (channel == OtpChannel::email) fresh = co_await profile->confirmEmailChange(code);
            else fresh = co_await profile->confirmPhoneChange(code);
        }
        if (guard) {
            playHaptic(this, fw::HapticKind::medium);
            verified_ = true;
            verifiedUser_ = std::move(fresh);
            handOver_.start(fw::MotionSettings::instance().reduced() ? kVerifiedReducedMs : kVerifiedMs);
        }
    } catch (const ApiException& e) {
        if (guard) {
            playHaptic(this, fw::HapticKind::heavy);
            code_.clear();
            codeError_ = e.fieldError(QStringLiteral("code")).value_or(e.displayMessage(l10n()));
            if (e.code() == QLatin1String("ALREADY_VERIFIED"))
                fw::detach(rereadUser(session), "[kivora.auth] verification re-read");
        }
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        busy_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}

void VerifyScreenState::handOver() {
    if (!verifiedUser_ || !container()) return;
    read(sessionProvider.notifier())->updateUser(*verifiedUser_);
}

void VerifyScreenState::switchChannel() {
    if (verified_ || !bothContacts()) return;
    channel_ = byEmail() ? OtpChannel::sms : OtpChannel::email;
    pending_.reset();
    phoneChannel_ = PhoneChannel::whatsapp;
    codeError_.clear();
    code_.clear();
    emit changed();
    if (!read(otpCooldownsProvider.notifier())->until(cooldownKey()))
        fw::detach(send(false), "[kivora.auth] verification send");
}

QCoro::QmlTask VerifyScreenState::fixAddress() { return fw::settle(runFixAddress(), "[kivora.auth] change address"); }

QCoro::Task<void> VerifyScreenState::runFixAddress() {
    auto guard = aliveGuard();
    const auto address =
        co_await showAppSheet<QString>(this, kChangeAddressSheet, {{QStringLiteral("channel"), channel_.wire()}});
    if (!guard || !address || address->isEmpty()) co_return;
    // The sheet has sent the code and recorded its deadline under the "change:" key.
    pending_ = *address;
    phoneChannel_ = PhoneChannel::whatsapp;
    codeError_.clear();
    code_.clear();
    emit changed();
}

void VerifyScreenState::signOut() {
    fw::detach(read(sessionProvider.notifier())->signOut(), "[kivora.auth] sign out");
}
