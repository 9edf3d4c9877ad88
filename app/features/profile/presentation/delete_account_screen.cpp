/*
 * Drives the account deletion page: proving ownership by a code or a Google sign-in, requesting
 * the deletion, and cancelling one already scheduled. The state shown is worked out on each read
 * from the session's user and a few flags, and changed() tells the page to read it again.
 * proceed() picks the step from action(), and both kinds of proof end in request(). A successful
 * request stores the returned user in the session, from which view() decides between the request
 * form and the scheduled deletion.
 */
#include "app/features/profile/presentation/delete_account_screen.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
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

DeleteAccountScreenModel::DeleteAccountScreenModel(QObject* parent)
    : L10nViewModel(parent), entry_(new CodeEntryModel(this)) {
    entry_->follow(this, &DeleteAccountScreenModel::changed);
    entry_->setCooldownKey(kCooldownKey);
    // The error is looked up in submit_ when the entry asks for it, so there is no second copy to
    // keep in step.
    entry_->setErrorSource([this] { return codeError(); });
    // The first send and later ones share this path: sendCode() goes through the entry, which
    // calls back here with the wanted channel.
    entry_->setResend([this](std::optional<PhoneChannel> via) {
        return fw::settle(runSend(via), "[kivora.profile] deletion code send");
    });
    connect(this, &L10nViewModel::textsChanged, this, &DeleteAccountScreenModel::changed);
    connect(&submit_, &FormSubmit::changed, this, &DeleteAccountScreenModel::changed);
}

void DeleteAccountScreenModel::onContainerReady() {
    // view(), useCode() and scheduledTitle() depend on the session's user, so a change made
    // elsewhere has to refresh them too.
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
    // The flag wins over the user's own proof method. Nothing in this class sets it back, so once
    // the page has switched to codes it stays with them while the model lives. No user also counts
    // as using a code.
    return useCodeFlag_ || !u || ownerProofMethod(*u) == OwnerProofMethod::code;
}

QString DeleteAccountScreenModel::intro() const {
    return useCode() ? l10n().profileTexts().deleteConfirmCode() : l10n().profileTexts().deleteConfirmProvider();
}

QString DeleteAccountScreenModel::sentSentence() const {
    const auto u = user();
    const auto phoneChannel = entry_->channel();
    // The sentence needs a sent code, a known phone channel and a number to mask. A code that went
    // by email leaves the channel empty, so nothing is shown.
    if (!useCode() || !codeSent_ || !phoneChannel || !u || !u->phone || u->phone->isEmpty()) return {};
    // The number masked, never broken across lines.
    const QString shown = isolateLtr(maskPhone(*u->phone).replace(QChar(u' '), QChar(0x00A0)));
    return *phoneChannel == PhoneChannel::sms ? l10n().profileTexts().codeSentSms(shown)
                                              : l10n().profileTexts().codeSentWhatsapp(shown);
}

QString DeleteAccountScreenModel::codeError() const {
    return submit_.fieldError(QStringLiteral("code")).value_or(QString());
}

QString DeleteAccountScreenModel::generalError() const {
    return submit_.generalError({QStringLiteral("code")}, l10n()).value_or(QString());
}

QVariant DeleteAccountScreenModel::resendDeadline() const { return entry_->resendDeadline(); }

// A user who proves ownership by code gets SendCode first and DeleteWithCode once codeSent_ is
// true. Everyone else gets ConfirmWithGoogle, until useCodeInstead() moves them to SendCode.
DeleteAccountScreenModel::Action DeleteAccountScreenModel::action() const {
    if (!useCode()) return ConfirmWithGoogle;
    return codeSent_ ? DeleteWithCode : SendCode;
}

void DeleteAccountScreenModel::editCode(const QString& code) { entry_->edit(code); }

void DeleteAccountScreenModel::useCodeInstead() {
    useCodeFlag_ = true;
    // An error left from the Google attempt would otherwise still show on the code form.
    submit_.clearError();
    emit changed();
}

QCoro::QmlTask DeleteAccountScreenModel::sendCode(const QString& via) { return entry_->resend(via); }

QCoro::Task<void> DeleteAccountScreenModel::runSend(std::optional<PhoneChannel> via) {
    if (!container()) co_return;
    co_await sendCode<OtpTiming>(
        *entry_, [repo = read(profileRepositoryProvider), via] { return repo->sendDeleteCode(via); },
        [this, via](const ApiResponse<OtpTiming>& answer) {
            codeSent_ = true;
            // Only a code that went to the phone has a phone channel. Clearing it otherwise keeps
            // an earlier send's channel from naming the wrong route in sentSentence().
            if (answer.data.channel == QLatin1String("sms"))
                entry_->setChannel(CodeEntryModel::usedChannel(answer.data.via, via));
            else entry_->setChannel(std::nullopt);
            Toast::success(this, answer.message.value_or(l10n().profileTexts().verifyCodeSent()));
        },
        [this](const ApiException& e) {
            // The entry and its countdown show, so the code already sent can still be typed.
            if (e.statusCode() == 429) codeSent_ = true;
            return false;
        });
}

QCoro::QmlTask DeleteAccountScreenModel::proceed() {
    switch (action()) {
    case SendCode: return sendCode();
    case DeleteWithCode:
        // Sent as typed: the server's answer decides.
        return fw::settle(request(CodeProof{entry_->text()}), "[kivora.profile] deletion request");
    case ConfirmWithGoogle: break;
    }
    return fw::settle(runGoogle(), "[kivora.profile] deletion by Google");
}

QCoro::Task<void> DeleteAccountScreenModel::runGoogle() {
    // A second loopback sign-in while the browser one runs would start another flow.
    if (googleRunning_ || submit_.busy() || !container()) co_return;
    googleRunning_ = true;
    auto guard = aliveGuard();
    // Kept in this frame so that the function object outlives the coroutine it starts.
    const GoogleReauthAction reauth = read(googleReauthProvider);
    const GoogleReauth outcome = co_await reauth();
    if (!guard) co_return;
    // Cleared before the outcome is handled, so that a declined or failed sign-in can be tried
    // again. From here on submit_.busy() covers the request itself.
    googleRunning_ = false;
    switch (outcome.outcome) {
    case GoogleReauth::token: co_await request(GoogleProof{outcome.idToken}); break;
    // Declining is the user's own choice, so it ends without a message.
    case GoogleReauth::declined: break;
    case GoogleReauth::unavailable: useCodeInstead(); break;
    case GoogleReauth::failed: Toast::error(this, l10n().frameTexts().errorUnknown()); break;
    }
}

QCoro::Task<void> DeleteAccountScreenModel::request(OwnerProof proof) {
    if (!container()) co_return;
    auto guard = aliveGuard();
    auto repo = read(profileRepositoryProvider);
    auto session = read(sessionProvider.notifier());
    std::optional<QString> message;
    // Set as the last step of the submission, so a refusal leaves it false and the typed code and
    // codeSent_ are kept for another try.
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
        entry_->setText(QString());
        entry_->setChannel(std::nullopt);
        Toast::success(this, message.value_or(l10n().profileTexts().changesSaved()));
    }
    // Sent after a refusal as well as after success, but not once the model is gone.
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
    // Any exception is held until cancelling_ is reset, then thrown on to settle(). Thrown
    // straight away, it would leave the flag set and the check at the top would block every later
    // cancel.
    std::exception_ptr other;
    try {
        co_await cancelAccountDeletion(this, *container());
    } catch (...) { other = std::current_exception(); }
    if (guard) {
        cancelling_ = false;
        emit changed();
    }
    if (other) std::rethrow_exception(other);
}
