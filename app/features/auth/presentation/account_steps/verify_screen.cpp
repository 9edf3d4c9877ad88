/*
 * Runs the page where a user enters the code sent to their e-mail address or phone. channel_ says
 * which contact is being checked, and pending_ holds a corrected address once the change sheet has
 * sent a code to it; together they choose the destination, the deadline key and the requests.
 * entry_ keeps the code text and its errors, while send and runVerify talk to the repositories. A
 * confirmed user is held back until the handOver_ timer puts it into the session.
 */
#include "app/features/auth/presentation/account_steps/verify_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/auth/application/account_changes.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/platform/motion_settings.h"

namespace {
// How long the verified state stays on the page before the session gets the new user; shorter when
// reduced motion is on.
constexpr int kVerifiedMs = 1500;
constexpr int kVerifiedReducedMs = 700;
const QmlFile kChangeAddressSheet("Auth", "account_steps/ChangeAddressSheet.qml");

bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The re-read after "ALREADY_VERIFIED": when it fails, the page stays as it is and the next try asks again.
QCoro::Task<void> rereadUser(std::shared_ptr<Session> session) {
    // The session is held by value in the coroutine, so it outlives the page that started the
    // re-read. Only ApiException is swallowed here.
    try {
        co_await session->refreshUser();
    } catch (const ApiException&) {}
}
}  // namespace

VerifyScreenState::VerifyScreenState(QObject* parent) : L10nViewModel(parent), entry_(new CodeEntryModel(this, true)) {
    entry_->follow(this, &VerifyScreenState::changed);
    // Passed as a function, since the key changes with the channel and with a pending address.
    entry_->setCooldownKeySource([this] { return cooldownKey(); });
    entry_->setResend([this](std::optional<PhoneChannel> via) {
        return fw::settle(send(false, via), "[kivora.auth] verification send");
    });
    handOver_.setSingleShot(true);
    connect(&handOver_, &fw::AppTimer::timeout, this, &VerifyScreenState::handOver);
    connect(this, &L10nViewModel::textsChanged, this, &VerifyScreenState::changed);
}

void VerifyScreenState::onContainerReady() {
    const auto u = user();
    // E-mail comes first when the user has both contacts. An empty address counts as missing, and
    // with neither contact the channel is sms.
    channel_ = u && present(u->email) ? OtpChannel::email : OtpChannel::sms;
    channelMoved();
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
    // A corrected address wins over the account's own, which stays unchanged until the code is
    // confirmed.
    if (pending_) return *pending_;
    const auto u = user();
    if (!u) return {};
    return (byEmail() ? u->email : u->phone).value_or(QString());
}

QString VerifyScreenState::sentence() const {
    return CodeSentTo::sentence(l10n(), destination(), byEmail(), phoneChannel_);
}

QString VerifyScreenState::cooldownKey() const {
    // A pending phone number gives "change:sms", the account's own e-mail gives "verify:email", so
    // the two kinds of code keep separate deadlines.
    return (pending_ ? QStringLiteral("change:") : QStringLiteral("verify:")) + channel_.wire();
}

// E-mail passes nullopt because WhatsApp or SMS is a choice for phones only. Call this after each
// change of channel_ or phoneChannel_ so that entry_ stays in step.
void VerifyScreenState::channelMoved() { entry_->setChannel(byEmail() ? std::nullopt : std::optional(phoneChannel_)); }

void VerifyScreenState::start() {
    if (!container() || verified_) return;
    // A running deadline means a code went out already, for instance at registration, so opening
    // the page does not send another.
    if (read(otpCooldownsProvider.notifier())->until(cooldownKey())) return;
    fw::detach(send(true), "[kivora.auth] verification send");
}

void VerifyScreenState::editCode(const QString& code) { entry_->edit(code); }

QCoro::QmlTask VerifyScreenState::resend() { return entry_->resend(); }

QCoro::QmlTask VerifyScreenState::resendVia(const QString& channel) { return entry_->resend(channel); }

QCoro::Task<void> VerifyScreenState::send(bool automatic, std::optional<PhoneChannel> via) {
    // Copies for the whole send: switchChannel or fixAddress may change the members while the
    // request is on its way.
    const OtpChannel channel = channel_;
    const std::optional<QString> pending = pending_;
    co_await sendCode<OtpTiming>(
        *entry_,
        // The repository goes with the send, so a send still on its way when the screen goes keeps its client.
        [auth = pending ? nullptr : read(authRepositoryProvider),
         profile = pending ? read(accountChangesProvider) : nullptr, channel, pending,
         via]() -> QCoro::Task<ApiResponse<OtpTiming>> {
            if (!pending) return auth->sendVerification(channel, via);
            if (channel == OtpChannel::email) return profile->requestEmailChange(*pending);
            return profile->requestPhoneChange(*pending, via);
        },
        [this, automatic, via](const ApiResponse<OtpTiming>& answer) {
            if (channel_ == OtpChannel::sms) {
                // The answer's channel is taken into account beside the requested one, and the
                // header glyph and the sentence then follow phoneChannel_.
                phoneChannel_ = CodeEntryModel::usedChannel(answer.data.via, via);
                channelMoved();
            }
            // The automatic send on opening shows no toast; resends and channel switches do.
            if (!automatic) Toast::success(this, answer.message.value_or(l10n().profileTexts().verifyCodeSent()));
        },
        [this](const ApiException& e) {
            if (e.code() != QLatin1String("ALREADY_VERIFIED")) return false;
            // The session's user is out of date in this case, so it is read again. Other errors
            // return false to sendCode.
            fw::detach(rereadUser(read(sessionProvider.notifier())), "[kivora.auth] verification re-read");
            return true;
        });
}

QCoro::QmlTask VerifyScreenState::verify() { return fw::settle(runVerify(), "[kivora.auth] verification check"); }

QCoro::Task<void> VerifyScreenState::runVerify() {
    // Refuses a second check while one is running, and another one during the pause after success.
    if (busy_ || verified_) co_return;
    // A code of the wrong length is answered on the page, without a request.
    if (entry_->text().size() != kOtpCodeLength) {
        entry_->setError(l10n().accountsTexts().validationCode());
        co_return;
    }
    busy_ = true;
    entry_->setError(QString());
    emit changed();
    // Code, channel and mode are fixed before the first await, so the confirmation matches what
    // the user submitted.
    const QString code = entry_->text();
    const OtpChannel channel = channel_;
    const bool change = pending_.has_value();
    auto guard = aliveGuard();
    auto session = read(sessionProvider.notifier());
    // Keeps an exception other than ApiException until busy_ has been reset below; it is then
    // rethrown to the caller.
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
            // Kept here instead of going straight to the session, so that the verified state is
            // seen before handOver publishes the user.
            verifiedUser_ = std::move(fresh);
            handOver_.start(fw::MotionSettings::instance().reduced() ? kVerifiedReducedMs : kVerifiedMs);
        }
    } catch (const ApiException& e) {
        if (guard) {
            playHaptic(this, fw::HapticKind::heavy);
            entry_->setText(QString());
            // The server's message for the "code" field is preferred; without one the general
            // message of the error is shown.
            entry_->setError(e.fieldError(QStringLiteral("code")).value_or(e.displayMessage(l10n())));
            if (e.code() == QLatin1String("ALREADY_VERIFIED"))
                fw::detach(rereadUser(session), "[kivora.auth] verification re-read");
        }
    } catch (...) { other = std::current_exception(); }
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
    // Dropped before cooldownKey() is read below, so the key is a "verify:" one for the account's
    // other contact. The corrected address belonged to the channel being left.
    pending_.reset();
    phoneChannel_ = PhoneChannel::whatsapp;
    channelMoved();
    entry_->clear();
    emit changed();
    // Switching from e-mail to phone and back while the e-mail deadline still runs sends no new
    // e-mail code.
    if (!read(otpCooldownsProvider.notifier())->until(cooldownKey()))
        fw::detach(send(false), "[kivora.auth] verification send");
}

QCoro::QmlTask VerifyScreenState::fixAddress() { return fw::settle(runFixAddress(), "[kivora.auth] change address"); }

QCoro::Task<void> VerifyScreenState::runFixAddress() {
    auto guard = aliveGuard();
    const auto address =
        co_await showAppSheet<QString>(this, kChangeAddressSheet, {{QStringLiteral("channel"), channel_.wire()}});
    // A dismissed sheet or an empty address leaves the channel, the typed code and any earlier
    // pending address as they were.
    if (!guard || !address || address->isEmpty()) co_return;
    // The sheet has sent the code and recorded its deadline under the "change:" key.
    pending_ = *address;
    phoneChannel_ = PhoneChannel::whatsapp;
    channelMoved();
    entry_->clear();
    emit changed();
}

void VerifyScreenState::signOut() { fw::detach(read(sessionProvider.notifier())->signOut(), "[kivora.auth] sign out"); }
