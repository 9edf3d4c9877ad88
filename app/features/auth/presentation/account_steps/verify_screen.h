#pragma once
// The verification gate: a six-digit code sent to the account's e-mail address or phone number (or to a corrected
// address, through the profile's change calls), the switch between the two when the account has both, and a
// sign-out to use another account. A success shows the verified view for a moment, then hands the fresh user to
// the session; the route gates move on.
//   VerifyScreen { model: VerifyScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/account_type.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/user.h"
#include "app/core/widgets/code_entry.h"
#include "framework/platform/app_timer.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class VerifyScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "email" or "sms".
    Q_PROPERTY(QString channel READ channelText NOTIFY changed FINAL)
    Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
    Q_PROPERTY(QString headerGlyph READ headerGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed FINAL)
    // The code, its error, its deadline and the phone channel CodeEntry shows (none for e-mail).
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool verified READ verified NOTIFY changed FINAL)
    Q_PROPERTY(bool bothContacts READ bothContacts NOTIFY changed FINAL)
public:
    explicit VerifyScreenState(QObject* parent = nullptr);

    OtpChannel channel() const { return channel_; }
    QString channelText() const { return channel_.wire(); }
    bool byEmail() const { return channel_ == OtpChannel::email; }
    PhoneChannel phoneChannel() const { return phoneChannel_; }
    QString phoneChannelText() const { return entry_->channelText(); }
    CodeEntryModel* entry() const { return entry_; }
    QString headerGlyph() const;
    // Where the codes go: the corrected address while one is pending, else the account's own.
    QString destination() const;
    const std::optional<QString>& pendingAddress() const { return pending_; }
    QString sentence() const;
    // "verify:" or, for a corrected address, "change:", then "email" or "sms".
    QString cooldownKey() const;
    QString code() const { return entry_->text(); }
    QString codeError() const { return entry_->error(); }
    QVariant resendDeadline() const { return entry_->resendDeadline(); }
    bool sending() const { return entry_->resending(); }
    bool busy() const { return busy_; }
    bool verified() const { return verified_; }
    bool bothContacts() const;

    // After the first frame: a code goes out unless its deadline still runs.
    Q_INVOKABLE void start();
    // A user edit of the code: a shown code error goes.
    Q_INVOKABLE void editCode(const QString& code);
    Q_INVOKABLE QCoro::QmlTask verify();
    // Without a channel (the server's choice or e-mail).
    Q_INVOKABLE QCoro::QmlTask resend();
    // "whatsapp" or "sms".
    Q_INVOKABLE QCoro::QmlTask resendVia(const QString& channel);
    Q_INVOKABLE void switchChannel();
    Q_INVOKABLE QCoro::QmlTask fixAddress();
    // "Use a different account": signs out whatever runs.
    Q_INVOKABLE void signOut();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    // Sends a code; the automatic send on arrival shows no success toast.
    QCoro::Task<void> send(bool automatic, std::optional<PhoneChannel> via = std::nullopt);
    QCoro::Task<void> runVerify();
    QCoro::Task<void> runFixAddress();
    std::optional<User> user() const;
    void handOver();
    // The channel CodeEntry shows follows the code's channel and the phone channel last used.
    void channelMoved();

    OtpChannel channel_ = OtpChannel::email;
    std::optional<QString> pending_;
    PhoneChannel phoneChannel_ = PhoneChannel::whatsapp;
    // Sends are not serialised: the entry counts the running ones.
    CodeEntryModel* entry_;
    bool busy_ = false;
    bool verified_ = false;
    std::optional<User> verifiedUser_;
    fw::AppTimer handOver_;
};
