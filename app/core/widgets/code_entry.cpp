/*
 * Holds what a code screen shows and counts its running sends. Changes go through setters or edit,
 * which end in notify; the deadline is not stored but looked up under the current key on each
 * read, so the key decides which cooldown is seen. A send is bracketed by beginSend and endSend,
 * and resend only hands the channel to the callback the screen installed.
 */
#include "app/core/widgets/code_entry.h"

#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/phone_mask.h"

QString CodeSignIn::cooldownKey(const QString& login) { return QStringLiteral("signin:") + login; }

QString CodeSentTo::sentence(const AppLocalizations& catalog, const QString& destination, bool byEmail,
                             std::optional<PhoneChannel> channel) {
    if (byEmail) return catalog.profileTexts().verifySentTo(isolateLtr(destination));
    // The number never breaks across lines.
    const QString shown = isolateLtr(maskPhone(destination).replace(QChar(u' '), QChar(0x00A0)));
    if (channel.value_or(PhoneChannel::whatsapp) == PhoneChannel::sms) return catalog.profileTexts().codeSentSms(shown);
    return catalog.profileTexts().codeSentWhatsapp(shown);
}

CodeEntryModel::CodeEntryModel(fw::ViewModel* screen, bool overlapping)
    : QObject(screen), screen_(screen), overlapping_(overlapping) {}

std::optional<fw::Instant> CodeEntryModel::deadline() const {
    if (!screen_->container()) return std::nullopt;
    return screen_->read(otpCooldownsProvider.notifier())->until(cooldownKey());
}

double CodeEntryModel::resendDeadlineMillis() const {
    const auto until = deadline();
    return until ? double(until->millis()) : 0;
}

QVariant CodeEntryModel::resendDeadline() const {
    const auto until = deadline();
    return until ? QVariant(double(until->millis())) : QVariant();
}

void CodeEntryModel::setCooldownKey(QString key) {
    key_ = std::move(key);
    notify();
}

// Installing a source announces nothing. Once set, it hides the key given to setCooldownKey.
void CodeEntryModel::setCooldownKeySource(std::function<QString()> key) { keySource_ = std::move(key); }

void CodeEntryModel::setErrorSource(std::function<QString()> error) { errorSource_ = std::move(error); }

void CodeEntryModel::setText(QString text) {
    if (text == text_) return;
    text_ = std::move(text);
    notify();
}

void CodeEntryModel::setError(QString error) {
    if (error == error_) return;
    error_ = std::move(error);
    notify();
}

void CodeEntryModel::clear() {
    text_.clear();
    error_.clear();
    notify();
}

void CodeEntryModel::setChannel(std::optional<PhoneChannel> channel) {
    if (channel == channel_) return;
    channel_ = channel;
    notify();
}

PhoneChannel CodeEntryModel::usedChannel(const std::optional<QString>& answered, std::optional<PhoneChannel> asked) {
    return PhoneChannel::fromApi(answered ? answered : asked ? std::optional(asked->wire()) : std::nullopt);
}

void CodeEntryModel::edit(const QString& text) {
    text_ = text;
    error_.clear();
    // Listeners run before notify, so whatever they change in reply is covered by the announcement
    // that follows.
    emit edited(text);
    notify();
}

QCoro::QmlTask CodeEntryModel::resend(const QString& via) {
    std::optional<PhoneChannel> channel;
    if (!via.isEmpty()) channel = PhoneChannel::fromApi(via);
    // Without a callback the caller still gets a task it can await, one that finishes at once.
    if (!resend_) return []() -> QCoro::Task<void> { co_return; }();
    return resend_(channel);
}

bool CodeEntryModel::beginSend() {
    if (sending_ > 0 && !overlapping_) return false;
    // A count, not a flag: with two overlapping sends, the first to end leaves 1 and resending
    // stays true. Each true from beginSend needs exactly one endSend.
    ++sending_;
    notify();
    return true;
}

void CodeEntryModel::endSend() {
    --sending_;
    notify();
}

bool CodeEntryModel::isCooldown(const ApiException& e) {
    return e.statusCode() == 429 || e.code() == QLatin1String("OTP_COOLDOWN");
}

void CodeEntryModel::notify() {
    // After follow, moved triggers the screen's signal, which emits changed here again. It does
    // not emit moved, so the two objects cannot loop.
    emit changed();
    emit moved();
}
