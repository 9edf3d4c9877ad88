#pragma once
// A screen's one-time-code entry, for every code screen: the code typed so far, the error under the boxes, the
// cooldown key and its resend deadline, the phone channel the last code went by, and the sends of a code (one at
// a time unless the screen lets them overlap; each records its deadline under the key of its start, a refusal for
// asking too soon moves the deadline on quietly, any other refusal is the screen's or a toast). CodeEntry shows
// it; the screen's view model owns it and tells it how a code is sent again.
#include "app/core/network/api_exception.h"
#include "app/core/network/api_response.h"
#include "app/core/records/phone_channel.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/widgets/feedback.h"
#include "framework/providers/view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>

class AppLocalizations;

namespace CodeSignIn {
// "signin:" and the login as given (the lower-cased address or the number in international form), so the login
// screen and the code screen see one deadline.
QString cooldownKey(const QString& login);
}  // namespace CodeSignIn

namespace CodeSentTo {
// For an address the whole address (isolated, the channel ignored); for a phone the masked number with no-break
// spaces (isolated), by SMS or, without a channel, by WhatsApp.
QString sentence(const AppLocalizations& catalog, const QString& destination, bool byEmail,
                 std::optional<PhoneChannel> channel);
}  // namespace CodeSentTo

class CodeEntryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a code screen's view model")
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    // Milliseconds since the epoch, 0 while no cooldown runs under the key.
    Q_PROPERTY(double resendDeadline READ resendDeadlineMillis NOTIFY changed FINAL)
    Q_PROPERTY(bool resending READ resending NOTIFY changed FINAL)
    // "whatsapp" or "sms" for a code that went to a phone, empty otherwise.
    Q_PROPERTY(QString channel READ channelText NOTIFY changed FINAL)
public:
    // The screen's send of a code again: by the channel asked for, none for the server's choice.
    using Resend = std::function<QCoro::QmlTask(std::optional<PhoneChannel> via)>;
    // A refusal of a send while the screen lives: true when the screen took care of it (no toast).
    using Refused = std::function<bool(const ApiException&)>;

    // `overlapping`: a send may start while another runs (the resending flag holds while any runs).
    explicit CodeEntryModel(fw::ViewModel* screen, bool overlapping = false);

    QString text() const { return text_; }
    QString error() const { return errorSource_ ? errorSource_() : error_; }
    bool complete() const { return text_.size() >= kOtpCodeLength; }
    double resendDeadlineMillis() const;
    // The same as its screens have given it to C++ callers: null while no cooldown runs.
    QVariant resendDeadline() const;
    std::optional<fw::Instant> deadline() const;
    bool resending() const { return sending_ > 0; }
    std::optional<PhoneChannel> channel() const { return channel_; }
    QString channelText() const { return channel_ ? channel_->wire() : QString(); }
    QString cooldownKey() const { return keySource_ ? keySource_() : key_; }

    void setCooldownKey(QString key);
    // For a screen whose key follows its state (the address a code goes to).
    void setCooldownKeySource(std::function<QString()> key);
    // For a screen whose error comes from elsewhere (its form's answer): read from there, never set here.
    void setErrorSource(std::function<QString()> error);
    void setResend(Resend resend) { resend_ = std::move(resend); }
    // The screen's changes refresh what this shows (the deadline, a borrowed error), and this model's own moves are
    // the screen's changes too (a screen text that names the channel).
    template <typename Screen>
    void follow(Screen* screen, void (Screen::*changedSignal)()) {
        connect(screen, changedSignal, this, &CodeEntryModel::changed);
        connect(this, &CodeEntryModel::moved, screen, changedSignal);
    }
    void setText(QString text);
    void setError(QString error);
    // The text and the error go.
    void clear();
    void setChannel(std::optional<PhoneChannel> channel);
    // The channel a code went by: the one the answer names, else the one asked for, else WhatsApp.
    static PhoneChannel usedChannel(const std::optional<QString>& answered, std::optional<PhoneChannel> asked);

    // The user's edit: a shown error goes.
    Q_INVOKABLE void edit(const QString& text);
    // Without a word the plain resend; "whatsapp" or "sms" asks for that channel.
    Q_INVOKABLE QCoro::QmlTask resend(const QString& via = QString());

    // For sendCode: its screen, and a send's start (false while another runs and they may not overlap) and end.
    fw::ViewModel* screen() const { return screen_; }
    bool beginSend();
    void endSend();
    // A refusal for asking too soon: it moves the deadline on and says nothing.
    static bool isCooldown(const ApiException& e);

signals:
    // Whenever a property may have moved: this model's own moves and its screen's changes (follow).
    void changed();
    // This model's own state moved.
    void moved();
    // After the user's edit, for a screen that does more on one.
    void edited(const QString& text);

private:
    void notify();

    fw::ViewModel* screen_;
    bool overlapping_;
    QString text_;
    QString error_;
    QString key_;
    std::function<QString()> keySource_;
    std::function<QString()> errorSource_;
    std::optional<PhoneChannel> channel_;
    Resend resend_;
    int sending_ = 0;
};

// Sends a code for the entry's screen under the entry's cooldown key of this moment, unless a send runs that this
// one may not overlap. `sent` runs on success while the screen lives, before resending() turns false; `refused` on a
// refusal while it lives (true: the screen took care of it, else it is toasted unless it was a cooldown). Errors
// other than the API's go on.
template <typename Answer>
QCoro::Task<void> sendCode(CodeEntryModel& entry, std::function<QCoro::Task<ApiResponse<Answer>>()> send,
                           std::function<void(const ApiResponse<Answer>&)> sent, CodeEntryModel::Refused refused = {}) {
    fw::ViewModel* screen = entry.screen();
    if (!screen->container() || !entry.beginSend()) co_return;
    const QString key = entry.cooldownKey();
    // The entry goes with its screen: after a wait it is touched only while the screen lives.
    auto guard = screen->aliveGuard();
    auto cooldowns = screen->read(otpCooldownsProvider.notifier());
    std::exception_ptr other;
    try {
        const auto answer = co_await send();
        cooldowns->sent(key, answer.data.resendAfterSeconds);
        if (guard && sent) sent(answer);
    } catch (const ApiException& e) {
        const bool cooldown = CodeEntryModel::isCooldown(e);
        if (cooldown) cooldowns->refused(key, e);
        if (guard && !(refused && refused(e)) && !cooldown) Toast::failure(screen, std::current_exception());
    } catch (...) { other = std::current_exception(); }
    if (guard) entry.endSend();
    if (other) std::rethrow_exception(other);
}
