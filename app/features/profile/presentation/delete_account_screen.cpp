#include "app/features/profile/presentation/delete_account_screen.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/session/google_reauth.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/session/session.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"
#include "app/core/widgets/feedback.h"
#include "app/features/profile/application/account_deletion.h"
#include "framework/async/settle.h"

namespace {
const QString kCooldownKey = QStringLiteral("delete");
}  // namespace

DeleteAccountScreenModel::DeleteAccountScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DeleteAccountScreenModel::changed);
    connect(&submit_, &FormSubmit::changed, this, &DeleteAccountScreenModel::changed);
}

void DeleteAccountScreenModel::onContainerReady() {
    watch(sessionProvider, [this] { emit changed(); });
    watch(otpCooldownsProvider, [this] { emit changed(); });
    emit changed();
}

std::optional<User> DeleteAccountScreenModel::user() const {
    if (!container()) return std::nullopt;
    return read(sessionProvider.notifier())->user();
}

DeleteAccountScreenModel::View DeleteAccountScreenModel::view() const {
    const auto u = user();
    if (!u) return Empty;
    return u->deletion ? Scheduled : Request;
}

QString DeleteAccountScreenModel::scheduledTitle() const {
    const auto u = user();
    return u && u->deletion ? deletionScheduledTitle(l10n(), *u->deletion) : QString();
}

bool DeleteAccountScreenModel::useCode() const {
    const auto u = user();
    return useCodeFlag_ || !u || ownerProofMethod(*u) == OwnerProofMethod::code;
}

QString DeleteAccountScreenModel::intro() const {
    return useCode() ? l10n().deleteConfirmCode() : l10n().deleteConfirmProvider();
}

QString DeleteAccountScreenModel::sentSentence() const {
    const auto u = user();
    if (!useCode() || !codeSent_ || !phoneChannel_ || !u || !u->phone || u->phone->isEmpty()) return {};
    // The number masked, never broken across lines.
    const QString shown = isolateLtr(maskPhone(*u->phone).replace(QChar(u' '), QChar(0x00A0)));
    return *phoneChannel_ == PhoneChannel::sms ? l10n().codeSentSms(shown) : l10n().codeSentWhatsapp(shown);
}

QString DeleteAccountScreenModel::codeError() const {
    return submit_.fieldError(QStringLiteral("code")).value_or(QString());
}

QString DeleteAccountScreenModel::generalError() const {
    return submit_.generalError({QStringLiteral("code")}, l10n()).value_or(QString());
}

QVariant DeleteAccountScreenModel::resendDeadline() const {
    if (!container()) return {};
    const auto until = read(otpCooldownsProvider.notifier())->until(kCooldownKey);
    return until ? QVariant(double(until->millis())) : QVariant();
}

DeleteAccountScreenModel::Action DeleteAccountScreenModel::action() const {
    if (!useCode()) return ConfirmWithGoogle;
    return codeSent_ ? DeleteWithCode : SendCode;
}

void DeleteAccountScreenModel::editCode(const QString& code) {
    code_.setText(code);
    emit changed();
}

void DeleteAccountScreenModel::useCodeInstead() {
    useCodeFlag_ = true;
    submit_.clearError();
    emit changed();
}

QCoro::QmlTask DeleteAccountScreenModel::sendCode(const QString& via) {
    std::optional<PhoneChannel> channel;
    if (!via.isEmpty()) channel = PhoneChannel::fromApi(via);
    return fw::settle(runSend(channel), "[kivora.profile] deletion code send");
}

QCoro::Task<void> DeleteAccountScreenModel::runSend(std::optional<PhoneChannel> via) {
    if (sending_ || !container()) co_return;
    sending_ = true;
    emit changed();
    auto guard = aliveGuard();
    auto cooldowns = read(otpCooldownsProvider.notifier());
    auto repo = read(profileRepositoryProvider);
    std::exception_ptr other;
    try {
        const auto answer = co_await repo->sendDeleteCode(via);
        cooldowns->sent(kCooldownKey, answer.data.resendAfterSeconds);
        if (guard) {
            codeSent_ = true;
            if (answer.data.channel == QLatin1String("sms")) {
                const std::optional<QString> used =
                    answer.data.via ? answer.data.via : via ? std::optional(via->wire()) : std::nullopt;
                phoneChannel_ = used == QLatin1String("sms") ? PhoneChannel::sms : PhoneChannel::whatsapp;
            } else {
                phoneChannel_.reset();
            }
            Toast::success(this, answer.message.value_or(l10n().verifyCodeSent()));
        }
    } catch (const ApiException& e) {
        if (e.statusCode() == 429) {
            cooldowns->refused(kCooldownKey, e);
            // The entry and its countdown show, so the code already sent can still be typed.
            if (guard) codeSent_ = true;
        } else if (guard) {
            Toast::failure(this, std::current_exception());
        }
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        sending_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}

QCoro::QmlTask DeleteAccountScreenModel::proceed() {
    switch (action()) {
    case SendCode: return sendCode();
    case DeleteWithCode:
        // Sent as typed: the server's answer decides.
        return fw::settle(request(CodeProof{code_.text()}), "[kivora.profile] deletion request");
    case ConfirmWithGoogle: break;
    }
    return fw::settle(runGoogle(), "[kivora.profile] deletion by Google");
}

QCoro::Task<void> DeleteAccountScreenModel::runGoogle() {
    // A second loopback sign-in while the browser one runs would start another flow.
    if (googleRunning_ || submit_.busy() || !container()) co_return;
    googleRunning_ = true;
    auto guard = aliveGuard();
    const GoogleReauthAction reauth = read(googleReauthProvider);
    const GoogleReauth outcome = co_await reauth();
    if (!guard) co_return;
    googleRunning_ = false;
    switch (outcome.outcome) {
    case GoogleReauth::token: co_await request(GoogleProof{outcome.idToken}); break;
    case GoogleReauth::declined: break;
    case GoogleReauth::unavailable: useCodeInstead(); break;
    case GoogleReauth::failed: Toast::error(this, l10n().errorUnknown()); break;
    }
}

QCoro::Task<void> DeleteAccountScreenModel::request(OwnerProof proof) {
    if (!container()) co_return;
    auto guard = aliveGuard();
    auto repo = read(profileRepositoryProvider);
    auto session = read(sessionProvider.notifier());
    std::optional<QString> message;
    bool done = false;
    co_await submit_.submit(
        [&]() -> QCoro::Task<void> {
            const auto answer = co_await repo->requestDeletion(proof);
            session->updateUser(answer.data);
            message = answer.message;
            done = true;
        },
        false);
    if (guard && done) {
        // The code is spent: a cancelled deletion brings back a fresh form, never one click from deleting again.
        codeSent_ = false;
        code_.setText(QString());
        phoneChannel_.reset();
        Toast::success(this, message.value_or(l10n().changesSaved()));
    }
    if (guard) emit changed();
}

QCoro::QmlTask DeleteAccountScreenModel::cancelDeletion() {
    return fw::settle(runCancel(), "[kivora.profile] deletion cancel");
}

QCoro::Task<void> DeleteAccountScreenModel::runCancel() {
    if (cancelling_ || !container()) co_return;
    cancelling_ = true;
    emit changed();
    auto guard = aliveGuard();
    std::exception_ptr other;
    try {
        co_await cancelAccountDeletion(this, *container());
    } catch (...) {
        other = std::current_exception();
    }
    if (guard) {
        cancelling_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}
