#pragma once
// The deletion screen: the request (a code, or a fresh Google sign-in for an account without a password) while
// nothing is pending, the scheduled deletion with its cancel button once the session's user has one.
//   DeleteAccountScreen { model: DeleteAccountScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/owner_proof.h"
#include "app/core/records/phone_channel.h"
#include "app/core/records/user.h"
#include "app/core/widgets/code_entry.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class DeleteAccountScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY changed FINAL)
    Q_PROPERTY(QString scheduledTitle READ scheduledTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool useCode READ useCode NOTIFY changed FINAL)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY changed FINAL)
    Q_PROPERTY(QString intro READ intro NOTIFY changed FINAL)
    Q_PROPERTY(QString sentSentence READ sentSentence NOTIFY changed FINAL)
    // The code, its error (the refusal's message for it), its deadline and the phone channel it went by.
    Q_PROPERTY(CodeEntryModel* entry READ entry CONSTANT FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(bool sending READ sending NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool cancelling READ cancelling NOTIFY changed FINAL)
    Q_PROPERTY(Action action READ action NOTIFY changed FINAL)
public:
    enum View { Empty, Request, Scheduled };
    Q_ENUM(View)
    // The bottom button: send the first code, delete with the code, or confirm with Google.
    enum Action { SendCode, DeleteWithCode, ConfirmWithGoogle };
    Q_ENUM(Action)
    explicit DeleteAccountScreenModel(QObject* parent = nullptr);

    View view() const;
    QString scheduledTitle() const;
    bool useCode() const;
    bool codeSent() const { return codeSent_; }
    QString intro() const;
    QString sentSentence() const;
    CodeEntryModel* entry() const { return entry_; }
    QString code() const { return entry_->text(); }
    QString codeError() const;
    QString generalError() const;
    QVariant resendDeadline() const;
    std::optional<PhoneChannel> phoneChannel() const { return entry_->channel(); }
    QString phoneChannelText() const { return entry_->channelText(); }
    bool sending() const { return entry_->resending(); }
    bool busy() const { return submit_.busy(); }
    bool cancelling() const { return cancelling_; }
    Action action() const;

    // Typing keeps the server's code error: the next submission clears it.
    Q_INVOKABLE void editCode(const QString& code);
    // Without a word the plain send; "whatsapp" or "sms" asks for that phone channel.
    Q_INVOKABLE QCoro::QmlTask sendCode(const QString& via = QString());
    // The bottom button.
    Q_INVOKABLE QCoro::QmlTask proceed();
    Q_INVOKABLE void useCodeInstead();
    Q_INVOKABLE QCoro::QmlTask cancelDeletion();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    std::optional<User> user() const;
    QCoro::Task<void> runSend(std::optional<PhoneChannel> via);
    QCoro::Task<void> runGoogle();
    QCoro::Task<void> request(OwnerProof proof);
    QCoro::Task<void> runCancel();

    CodeEntryModel* entry_;
    bool codeSent_ = false;
    bool useCodeFlag_ = false;
    bool googleRunning_ = false;
    bool cancelling_ = false;
    FormSubmit submit_{this};
};
